#include "platform/picture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString WriteFile(const QTemporaryDir& aDir, const QString& aName, const QByteArray& aBytes) {
    const QString path = aDir.filePath(aName);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(aBytes);
    return path;
}

QByteArray ImageBytes(const char* aFormat, int aWidth, int aHeight) {
    QImage image(aWidth, aHeight, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, aFormat);
    return bytes;
}

}  // namespace

TEST(Picture, LoadsByExtensionAndKeepsTheBytes) {
    QTemporaryDir dir;
    struct Case {
        const char* Name;
        const char* Format;
        TPictureKind Kind;
    };
    const Case cases[] = {
        {"a.png", "png", TPictureKind::pkPng},
        {"b.BMP", "bmp", TPictureKind::pkBitmap},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = ImageBytes(c.Format, 7, 3);
        TPicture picture;
        picture.LoadFromFile(WriteFile(dir, QString::fromLatin1(c.Name), bytes));
        EXPECT_EQ(picture.Kind(), c.Kind) << c.Name;
        EXPECT_EQ(picture.Data(), bytes) << c.Name;
        EXPECT_EQ(picture.PixelSize(), QSize(7, 3)) << c.Name;
    }
}

TEST(Picture, MetafileLoadsAsBytesWithoutPixels) {
    QTemporaryDir dir;
    const QByteArray bytes("\x01\x00\x00\x00 not decoded", 17);
    TPicture picture;
    picture.LoadFromFile(WriteFile(dir, QStringLiteral("logo.emf"), bytes));
    EXPECT_EQ(picture.Kind(), TPictureKind::pkEnhMetafile);
    EXPECT_EQ(picture.Data(), bytes);
    EXPECT_TRUE(picture.PixelSize().isEmpty());
}

TEST(Picture, FailedLoadKeepsThePicture) {
    QTemporaryDir dir;
    TPicture picture;
    picture.LoadFromFile(WriteFile(dir, QStringLiteral("good.png"), ImageBytes("png", 2, 2)));
    const QString bad[] = {
        WriteFile(dir, QStringLiteral("bad.png"), QByteArray("not a png")),
        WriteFile(dir, QStringLiteral("note.txt"), QByteArray("text")),
        dir.filePath(QStringLiteral("missing.png")),
    };
    for (const QString& path : bad) {
        EXPECT_THROW(picture.LoadFromFile(path), EInvalidGraphic) << path.toStdString();
        EXPECT_EQ(picture.PixelSize(), QSize(2, 2));
    }
}

TEST(Picture, AssignCopiesTheContents) {
    TPicture source;
    source.LoadFromData(ImageBytes("png", 4, 5), TPictureKind::pkPng);
    TPicture target;
    {
        TPicture temporary;
        temporary.Assign(source);
        target.Assign(temporary);
    }
    EXPECT_EQ(target.Data(), source.Data());
    EXPECT_EQ(target.PixelSize(), QSize(4, 5));
}

TEST(Picture, KindFromTheFirstBytes) {
    const auto padded = [](QByteArray aHead) {
        aHead.append(QByteArray(44 - aHead.size(), '\0'));
        return aHead;
    };
    QByteArray emf = padded(QByteArray("\x01\x00\x00\x00", 4));
    emf.replace(40, 4, QByteArray(" EMF", 4));
    struct Case {
        const char* Name;
        QByteArray Bytes;
        TPictureKind Kind;
    };
    const Case cases[] = {
        {"43 bytes", QByteArray("BM").append(QByteArray(41, '\0')), TPictureKind::pkNone},
        {"BM", padded("BM"), TPictureKind::pkBitmap},
        {"II 42", padded(QByteArray("II\x2A\x00", 4)), TPictureKind::pkNone},
        {"MM 42", padded(QByteArray("MM\x00\x2A", 4)), TPictureKind::pkNone},
        {"JPEG", padded(QByteArray("\xFF\xD8\xFF", 3)), TPictureKind::pkJpeg},
        {"PNG", padded(QByteArray("\x89PNG\r\n\x1A\n", 8)), TPictureKind::pkPng},
        {"placeable", padded(QByteArray("\xD7\xCD\xC6\x9A", 4)), TPictureKind::pkMetafile},
        {"EMF", emf, TPictureKind::pkEnhMetafile},
        {"GIF", padded("GIF89a"), TPictureKind::pkGif},
        {"icon", padded(QByteArray("\x00\x00\x01\x00", 4)), TPictureKind::pkIcon},
        {"text", padded("hello"), TPictureKind::pkNone},
    };
    for (const Case& c : cases) EXPECT_EQ(TPicture::GraphicClassOf(c.Bytes), c.Kind) << c.Name;
}

TEST(Picture, MetafileSizeComesFromItsHeader) {
    // Placeable: bounds 0, 0 to 1440, 720 in 1440 units an inch; EMF: frame 2540 x 1270 hundredths.
    QByteArray wmf = QByteArray::fromHex(
        "D7CDC69A"
        "0000"
        "0000"
        "0000"
        "A005"
        "D002"
        "A005");
    wmf.append(QByteArray(40, '\0'));
    QByteArray emf = QByteArray::fromHex(
        "01000000"
        "6C000000"
        "00000000000000000000000000000000"
        "00000000"
        "00000000"
        "EC090000"
        "F6040000"
        "20454D46");
    const std::pair<QByteArray, TPictureKind> cases[] = {{wmf, TPictureKind::pkMetafile},
                                                         {emf, TPictureKind::pkEnhMetafile}};
    for (const auto& [bytes, kind] : cases) {
        TPicture picture;
        picture.LoadFromData(bytes, kind);
        EXPECT_EQ(picture.PixelSize(), QSize(96, 48)) << int(kind);
        EXPECT_TRUE(picture.Image().isNull());
        TPicture rendered;
        rendered.LoadFromBitmapFile(picture.BitmapFile());
        EXPECT_EQ(rendered.PixelSize(), QSize(96, 48));
    }
}

// A metafile's bitmap form is a white bitmap of the header's size: a header
// claiming 20000 x 20000 pixels would make a 1.2 GB bitmap, and is refused.
TEST(Picture, MetafileHeaderClaimingAnAbsurdSizeIsRefused) {
    struct Case {
        const char* name;
        int16_t right, bottom, inch;
        bool refused;
    };
    const Case cases[] = {
        {"20000 x 20000 at 96 an inch", 20000, 20000, 96, true},
        {"32767 x 1 at 1 an inch", 32767, 1, 1, true},
        {"2048 x 2048 at 96 an inch", 2048, 2048, 96, false},
        {"20000 x 20000 twips", 20000, 20000, 1440, false},
    };
    for (const Case& c : cases) {
        QByteArray wmf = QByteArray::fromHex("D7CDC69A000000000000");
        for (int16_t v : {c.right, c.bottom, c.inch}) wmf.append(reinterpret_cast<const char*>(&v), 2);
        wmf.append(QByteArray(40, '\0'));
        TPicture picture;
        if (c.refused) {
            EXPECT_THROW(picture.LoadFromData(wmf, TPictureKind::pkMetafile), EInvalidGraphic) << c.name;
            EXPECT_TRUE(picture.Empty()) << c.name;
            continue;
        }
        picture.LoadFromData(wmf, TPictureKind::pkMetafile);
        const QSize size(c.right * 96 / c.inch, c.bottom * 96 / c.inch);
        EXPECT_EQ(picture.PixelSize(), size) << c.name;
        TPicture rendered;
        rendered.LoadFromBitmapFile(picture.BitmapFile());
        EXPECT_EQ(rendered.PixelSize(), size) << c.name;
    }
}

TEST(Picture, BitmapFormKeepsThePixelsAndAnEmptyPictureStaysEmpty) {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    image.setPixel(2, 1, qRgb(200, 100, 0));
    TPicture png;
    png.LoadFromData(
        [&] {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "png");
            return bytes;
        }(),
        TPictureKind::pkPng);
    TPicture bitmap;
    bitmap.LoadFromBitmapFile(png.BitmapFile());
    EXPECT_EQ(bitmap.Kind(), TPictureKind::pkBitmap);
    EXPECT_EQ(bitmap.Image().convertToFormat(QImage::Format_RGB32), image);
    EXPECT_EQ(png.Kind(), TPictureKind::pkPng);

    TPicture empty;
    bitmap.LoadFromBitmapFile(empty.BitmapFile());
    EXPECT_TRUE(bitmap.Empty());
}

TEST(Picture, WritesItselfInItsOwnForm) {
    const QByteArray bytes = ImageBytes("jpg", 3, 3);
    TPicture picture;
    picture.LoadFromData(bytes, TPicture::GraphicClassOf(bytes));
    EXPECT_EQ(picture.Kind(), TPictureKind::pkJpeg);
    QByteArray written;
    QBuffer buffer(&written);
    buffer.open(QIODevice::WriteOnly);
    picture.SaveToStream(buffer);
    EXPECT_EQ(written, bytes);
}
