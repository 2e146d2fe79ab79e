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
