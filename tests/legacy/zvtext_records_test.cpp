/*
 * Builds lab documents byte by byte with the fixture writer, loads them into a test lab and checks
 * the elements that come out, then often saves and loads again to compare bytes. A fixture is
 * always written in the same order: the document header, the element count, then one record per
 * element. LoadError turns a reading failure into its message, so an empty string means the load
 * went through. Element then fetches a loaded element by number and kind. The default UI services
 * keep one message list across tests, so a test that inspects it clears it first.
 */
#include "legacy/zvimage.h"
#include "legacy/zvparagraph.h"
#include "legacy/zvrect.h"
#include "legacy/zvtext.h"
#include "platform/binary_stream.h"
#include "platform/text_measurer.h"
#include "platform/ui_services.h"
#include "tests/legacy/lab_loading.h"
#include "tests/legacy/legacy_fixture_text.h"
#include "tests/legacy/test_lab.h"
#include "tests/platform/qstring_printer.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives the whole saved document as bytes, so that two saves can be compared for exact equality.
QByteArray Save(TZVCustomLab& aLab) {
    TBinaryWriter writer;
    aLab.SaveToStream(writer);
    return writer.Data();
}

// Loads for the migration (or the designer), measuring with the fixed metrics.
QString LoadError(TZVCustomLab& aLab, const QByteArray& aBytes, bool aMigrate = true) {
    // The lab is handed a pointer and lives on after this call, so the measurer must outlive the
    // function.
    static TFixedTextMeasurer measurer;
    aLab.SetTextMeasurer(&measurer);
    QBuffer buffer;
    buffer.setData(aBytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        aLab.LoadLabStream(buffer, false, aMigrate);
    } catch (const EZvError& e) {
        // Only EZvError becomes a message; an exception of another type passes through and fails
        // the test by itself.
        return e.Message();
    }
    return {};
}

QByteArray Encoded(const QImage& aImage, const char* aFormat) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    aImage.save(&buffer, aFormat);
    return bytes;
}

// Red grows by 40 per column and green by 30 per row, so each pixel of the small images used here
// has its own colour and a swapped or shifted pixel shows. Beyond 7 columns or 9 rows the channels
// pass 255 and wrap.
QImage Pattern(int aWidth, int aHeight) {
    QImage image(aWidth, aHeight, QImage::Format_RGB32);
    for (int y = 0; y < aHeight; ++y)
        for (int x = 0; x < aWidth; ++x) image.setPixel(x, y, qRgb(40 * x, 30 * y, 200));
    return image;
}

// A picture file of aImage as PNG in aDir; its path.
QString PngFile(const QTemporaryDir& aDir, const QString& aName, const QImage& aImage) {
    const QString path = aDir.filePath(aName);
    QFile file(path);
    // An ASSERT returns without a value, which a function returning a QString cannot do, so this
    // is an EXPECT.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is flushed and closed when it goes out of scope on return, before a caller gives
    // the path to a load.
    file.write(Encoded(aImage, "png"));
    return path;
}

// A PNG padded to aSize bytes after its end chunk.
QByteArray PngOf(qsizetype aSize) {
    // aSize has to be at least the length of the encoded PNG; the rest is filled with zeros, which
    // a decoder does not reach because it stops at the end chunk.
    QByteArray png = Encoded(Pattern(3, 2), "png");
    png.append(QByteArray(aSize - png.size(), '\0'));
    return png;
}

// P1 is (1000, 2000) and P2 (3000, 2500), in hundredths. Tests rely on these numbers when they
// check P1 or a P2 that the load has measured anew.
fixture::Common Box(const char* aID) {
    fixture::Common c = fixture::Points(1000, 2000, 3000, 2500);
    c.ID = aID;
    return c;
}

// Elements are numbered from 1. The cast also accepts a base class, which lets one loop read all
// five text kinds as TZVDataText.
template <typename T>
T& Element(TZVCustomLab& aLab, int32_t aNo) {
    T* element = dynamic_cast<T*>(aLab.GetElement(aNo));
    EXPECT_NE(element, nullptr) << aNo;
    return *element;
}

// One element of each kind, the text fields alike.
QByteArray KindsFile(int32_t aVersion) {
    fixture::Writer w = fixture::Document(aVersion);
    fixture::Data data;
    data.FontName = "Courier";
    data.FontHeight = 420;
    fixture::TextFields text;
    text.Text = QStringLiteral("Café €");
    text.DisplayFormat = "0.00";
    // Chosen because its reading depends on the version: out of range before 20, taCeCe from 20
    // on.
    text.TextAlign = 7;
    text.Bold = text.Underline = text.Shadow = true;
    text.ShadowColor = 0x123456;
    text.GapX = 60;
    text.GapY = 70;
    fixture::ImageFields image;
    image.FileImage = QStringLiteral("C:\\pictures\\logo.png");
    image.Aspect = false;
    image.AutoSize = true;
    image.GrayScale = true;
    // Differs from iaCenter, the value read for versions below 2810, so the test can tell a stored
    // alignment from the fallback.
    image.ImgAlign = 2;
    // The count goes ahead of the records and must equal the number written below; change both
    // together.
    w.I32(6);
    fixture::Text(w, Box("Text1"), data, text);
    fixture::AddText(w, Box("AddText1"), data, text, QStringLiteral("Pré"), QStringLiteral("Post"));
    fixture::AskText(w, Box("AskText1"), data, text, QStringLiteral("Name?"), QString());
    fixture::ListText(w, Box("ListText1"), data, text, "Colours", QStringLiteral("Red"));
    fixture::Paragraph(w, Box("Paragraph1"), data, text, 6);
    fixture::Image(w, Box("Image1"), data, image);
    return w.Bytes();
}

}  // namespace

// Loads the six kinds in every fixture version, checks each field against KindsFile, and then
// checks that saving is stable.
TEST(ZVTextRecords, EveryVersionReadsAndWritesTheSameBytesAgain) {
    DefaultUIServices().ClearMessages();
    for (int32_t version : fixture::Versions) {
        SCOPED_TRACE(version);
        TTestLab lab;
        ASSERT_EQ(LoadError(lab, KindsFile(version)), QString());
        ASSERT_EQ(lab.ElementCount(), 6);
        // In the order KindsFile writes them; element i is compared with kinds[i - 1].
        const std::vector<TZVEle> kinds{TZVEle::deText,     TZVEle::deAddText,   TZVEle::deAskText,
                                        TZVEle::deListText, TZVEle::deParagraph, TZVEle::deImage};
        for (int32_t i = 1; i <= 6; ++i) EXPECT_EQ(lab.GetElement(i)->ElementType(), kinds[size_t(i - 1)]);
        for (int32_t i = 1; i <= 5; ++i) {
            const TZVDataText& t = Element<TZVDataText>(lab, i);
            EXPECT_EQ(t.Text(), QStringLiteral("Café €"));
            // The caret stands behind the last character: "Café €" has six, counted as characters
            // and not as bytes.
            EXPECT_EQ(t.CaretPos(), 6);
            EXPECT_EQ(t.DisplayFormat(), "0.00");
            // Byte 7 was out of range before version 20.
            EXPECT_EQ(t.TextAlign(), version < 20 ? TTextAlign::taLeTo : TTextAlign::taCeCe);
            EXPECT_TRUE(t.Bold() && t.Underline() && t.Shadow());
            EXPECT_FALSE(t.Italic());
            EXPECT_EQ(t.ShadowColor(), 0x123456u);
            EXPECT_EQ(t.ShadowGap(), (TZVIntPoint{60, 70}));
            EXPECT_EQ(t.FontName(), "Courier");
            EXPECT_EQ(t.FontHeightHundredths(), 420);
            EXPECT_EQ(t.P1, (TZVIntPoint{1000, 2000}));
        }
        EXPECT_EQ(Element<TZVText>(lab, 1).ID(), "Text1");
        EXPECT_EQ(Element<TZVText>(lab, 1).SelType(), TZVSelType::stPoint);
        EXPECT_EQ(Element<TZVAddText>(lab, 2).Before(), QStringLiteral("Pré"));
        EXPECT_EQ(Element<TZVAddText>(lab, 2).After(), QStringLiteral("Post"));
        EXPECT_EQ(Element<TZVAskText>(lab, 3).Question(), QStringLiteral("Name?"));
        EXPECT_EQ(Element<TZVAskText>(lab, 3).Answer(), QString());
        EXPECT_EQ(Element<TZVListText>(lab, 4).NameList(), "Colours");
        EXPECT_EQ(Element<TZVListText>(lab, 4).ValueList(), QStringLiteral("Red"));
        EXPECT_EQ(Element<TZVParagraph>(lab, 5).Alignment(), TZVTextFormat::tfCenterCenter);
        const TZVImage& image = Element<TZVImage>(lab, 6);
        EXPECT_EQ(image.FileImage(), QStringLiteral("C:\\pictures\\logo.png"));
        EXPECT_FALSE(image.Aspect());
        EXPECT_TRUE(image.AutoSize());
        // The fixture sets the flag for every version, but below 20 it reads as false.
        EXPECT_EQ(image.GrayScale(), version >= 20);
        EXPECT_EQ(image.ImageAlign(), version >= 2810 ? TZVImageAlign::iaRightBottom : TZVImageAlign::iaCenter);
        EXPECT_FALSE(image.Valid());
        EXPECT_TRUE(image.Picture().Empty());

        // The comparison is between two saves, not with the fixture's bytes: what the first save
        // wrote must load and produce the same bytes again.
        const QByteArray first = Save(lab);
        TTestLab again;
        ASSERT_EQ(LoadError(again, first), QString());
        EXPECT_EQ(Save(again), first);
    }
    // A migration shows no box for the missing picture.
    EXPECT_FALSE(DefaultUIServices().Messages().contains(QStringLiteral("INVALID FILE : C:\\pictures\\logo.png")));
}

TEST(ZVTextRecords, EightBitTextsGoThroughTheCodePage) {
    const QByteArray bytes = KindsFile(18);
    // In Windows-1252 é is the byte E9 and € the byte 80, so six characters take six bytes. This
    // proves that the fixture really holds 8-bit text before the load is tested. The space after
    // \xE9 also ends that escape.
    EXPECT_TRUE(bytes.contains(QByteArray("Caf\xE9 \x80", 6)));
    TTestLab lab;
    ASSERT_EQ(LoadError(lab, bytes), QString());
    EXPECT_EQ(Element<TZVText>(lab, 1).Text(), QStringLiteral("Café €"));
}

TEST(ZVTextRecords, TextAlignOutOfRangeReadsLeftTop) {
    struct Case {
        int32_t Version;
        uint8_t Stored;
        TTextAlign Read;
    };
    // The same byte 7 falls back in version 19 and is valid in 20, which pins the change of range.
    // 5 is still valid in 19 and 8 is valid in 2810, while 12 is too large in both versions tried.
    // A value out of range gives taLeTo and no reading error.
    const Case cases[] = {
        {19, 7, TTextAlign::taLeTo},    {20, 7, TTextAlign::taCeCe}, {17, 12, TTextAlign::taLeTo},
        {2810, 12, TTextAlign::taLeTo}, {19, 5, TTextAlign::taRiTo}, {2810, 8, TTextAlign::taRiCe},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Version << " " << int(c.Stored));
        fixture::Writer w = fixture::Document(c.Version);
        fixture::TextFields text;
        text.TextAlign = c.Stored;
        w.I32(1);
        fixture::Text(w, Box("T"), {}, text);
        TTestLab lab;
        ASSERT_EQ(LoadError(lab, w.Bytes()), QString());
        EXPECT_EQ(lab.GetElement(1)->TextAlign(), c.Read);
    }
}

// Pins the bytes of a saved text record, so a changed field order or width fails here even if
// reader and writer were changed alike.
TEST(ZVTextRecords, TextRecordLayout) {
    fixture::TextFields fields;
    TTestLab lab;
    TZVText& text = lab.Add(std::make_unique<TZVText>(lab));
    text.SetText(QStringLiteral("Ab"));
    text.SetDisplayFormat("#");
    text.SetItalic(true);
    TBinaryWriter writer;
    text.SaveToStream(writer);
    // Numbers are stored low byte first. The text has a 4-byte character count, a 1-byte byte
    // count and two bytes per character, while the display format has a 4-byte length and one byte
    // per character. Only these last 31 bytes are compared; the fields common to other elements
    // come before them.
    const QByteArray tail = QByteArray::fromHex(
        "02000000"
        "04"
        "41006200"  // Text: 2 characters, 4 bytes, "Ab"
        "01000000"
        "23"  // DisplayFormat "#"
        "03"  // TextAlign taLeTo
        "00"
        "01"
        "00"
        "00"        // Bold, Italic, Underline, Shadow
        "80808000"  // ShadowColor
        "32000000"
        "32000000");  // ShadowGap 50, 50
    EXPECT_EQ(QString::fromLatin1(writer.Data().right(tail.size()).toHex()), QString::fromLatin1(tail.toHex()));
    // The record opens with the byte for its kind, 2 for a text.
    EXPECT_EQ(uint8_t(writer.Data()[0]), 2);
}

// Both graphics are 1000 bytes long. The reader has to step over exactly that many, whether or not
// it can make a picture of them.
TEST(ZVTextRecords, EmbeddedGraphicIsReadByItsSize) {
    struct Case {
        QByteArray Graphic;
        TPictureKind Kind;
    };
    // The explicit length keeps the zero byte, at which a plain literal would end.
    QByteArray tiff("II\x2A\x00", 4);
    tiff.append(QByteArray(996, '\x11'));
    const Case cases[] = {{PngOf(1000), TPictureKind::pkPng}, {tiff, TPictureKind::pkNone}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Kind));
        fixture::Writer w = fixture::Document(2810);
        fixture::ImageFields image;
        image.Embedded = true;
        image.Graphic = c.Graphic;
        w.I32(2);
        fixture::Image(w, Box("Image1"), {}, image);
        w.Rect(Box("Rectangle1"), 70, false, 0);
        TTestLab lab;
        ASSERT_EQ(LoadError(lab, w.Bytes()), QString());
        const TZVImage& loaded = Element<TZVImage>(lab, 1);
        EXPECT_EQ(loaded.Picture().Kind(), c.Kind);
        EXPECT_EQ(loaded.Valid(), c.Kind != TPictureKind::pkNone);
        if (c.Kind == TPictureKind::pkPng) {
            // The data is kept whole, with the padding after the end chunk, and not encoded anew.
            EXPECT_EQ(loaded.Picture().Data(), c.Graphic);
            EXPECT_EQ(loaded.Picture().PixelSize(), QSize(3, 2));
        }
        // The rectangle follows the graphic directly, so it reads correctly only if the image
        // record was consumed to its exact end.
        EXPECT_EQ(Element<TZVRect>(lab, 2).ID(), "Rectangle1");
        EXPECT_EQ(Element<TZVRect>(lab, 2).RadioHundredths(), 70);
    }
}

// An element stored as embedded whose graphic gives no picture reads as
// stored: embedded, without a picture, and looking for no file, whether the
// file it names is there or not. The file it saves reads as stored too.
TEST(ZVTextRecords, AnEmbeddedElementWithoutAPictureReadsAsStored) {
    QTemporaryDir folder;
    const QString present = PngFile(folder, QStringLiteral("logo.png"), Pattern(3, 2));
    // None, one of no picture class, one that does not decode.
    QByteArray tiff("II\x2A\x00", 4);
    tiff.append(QByteArray(60, '\x11'));
    const QByteArray brokenPng = QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray(56, '\x11');
    // Two file names with three graphics each make six cases. With the present file, a load that
    // fell back to the name would find a valid picture and fail the checks below.
    for (const QString& file : {present, folder.filePath(QStringLiteral("gone.png"))})
        for (const QByteArray& graphic : {QByteArray(), tiff, brokenPng}) {
            SCOPED_TRACE(testing::Message() << file.toStdString() << " " << graphic.size());
            fixture::Writer w = fixture::Document(2810);
            fixture::ImageFields fields;
            fields.FileImage = file;
            fields.Relative = QStringLiteral("logo.png");
            fields.Embedded = true;
            fields.Graphic = graphic;
            w.I32(1);
            fixture::Image(w, Box("Image1"), {}, fields);
            TRecordingUIServices ui;
            // Puts the recorder in place of the UI services for this round only. It is declared
            // after the recorder, so it ends first and the services never point to a destroyed
            // object.
            const TUIServicesScope scope(ui);
            TTestLab lab;
            // Loads as the designer does, since a migration shows no box for a missing file and
            // the empty message list would then prove nothing.
            ASSERT_EQ(LoadError(lab, w.Bytes(), false), QString());
            EXPECT_EQ(ui.Messages(), QStringList());
            const TZVImage& image = Element<TZVImage>(lab, 1);
            EXPECT_TRUE(image.Embeded);
            EXPECT_TRUE(image.Picture().Empty());
            EXPECT_FALSE(image.Valid());
            // The relative name does not replace the stored one here, unlike for an element that
            // is not embedded and whose file is missing.
            EXPECT_EQ(image.FileImage(), file);

            TTestLab again;
            const QByteArray saved = Save(lab);
            ASSERT_EQ(LoadError(again, saved, false), QString());
            const TZVImage& reread = Element<TZVImage>(again, 1);
            EXPECT_TRUE(reread.Embeded);
            EXPECT_TRUE(reread.Picture().Empty());
            EXPECT_EQ(reread.FileImage(), file);
            EXPECT_EQ(Save(again), saved);
        }
}

TEST(ZVTextRecords, EmbeddedPictureTravelsInTheFile) {
    TTestLab lab;
    TZVImage& image = lab.Add(std::make_unique<TZVImage>(lab));
    TPicture png;
    png.LoadFromData(PngOf(300), TPictureKind::pkPng);
    image.SetPicture(png);
    image.Embeded = true;
    const QByteArray file = Save(lab);
    // The picture's own bytes stand in the document unchanged, so the second lab needs no file.
    EXPECT_TRUE(file.contains(png.Data()));
    TTestLab again;
    ASSERT_EQ(LoadError(again, file), QString());
    EXPECT_EQ(Element<TZVImage>(again, 1).Picture().Data(), png.Data());

    // The undo of another property keeps the picture.
    image.SetImageAlign(TZVImageAlign::iaLeftTop);
    // Takes back only the alignment, from iaLeftTop to the iaCenter it had before.
    lab.UndoRedo(TZVURAction::urUndo);
    EXPECT_EQ(image.ImageAlign(), TZVImageAlign::iaCenter);
    EXPECT_EQ(image.Picture().Data(), png.Data());
}

// With the flag set, the saved document brings back a bitmap, while the element in memory keeps
// its PNG.
TEST(ZVTextRecords, OnlyBitmapKeepsThePictureAndReloadsItsPixels) {
    TTestLab lab;
    lab.SetOnlyBitmap(true);
    TZVImage& image = lab.Add(std::make_unique<TZVImage>(lab));
    TPicture png;
    png.LoadFromData(Encoded(Pattern(4, 3), "png"), TPictureKind::pkPng);
    image.SetPicture(png);
    const QByteArray file = Save(lab);
    // Saving must not convert the picture of the live element, or a save would change the document
    // being edited.
    EXPECT_EQ(image.Picture().Kind(), TPictureKind::pkPng);
    EXPECT_EQ(image.Picture().Data(), png.Data());

    TTestLab again;
    // Set before the load, so that the reading lab works in the same mode as the writing one.
    again.SetOnlyBitmap(true);
    ASSERT_EQ(LoadError(again, file), QString());
    const TPicture& reloaded = Element<TZVImage>(again, 1).Picture();
    EXPECT_EQ(reloaded.Kind(), TPictureKind::pkBitmap);
    // The decoded bitmap may have another pixel format, and images of different formats do not
    // compare equal, so it is brought to the format of Pattern first.
    EXPECT_EQ(reloaded.Image().convertToFormat(QImage::Format_RGB32), Pattern(4, 3));
    EXPECT_TRUE(Element<TZVImage>(again, 1).Valid());
    EXPECT_EQ(Save(again), file);
}

// A metafile whose header claims 8000 x 8000 pixels is refused on reading:
// saved as a bitmap it would take 192 MB.
TEST(ZVTextRecords, OnlyBitmapRefusesAMetafileOfAnAbsurdSize) {
    // Low byte first, 401F is 0x1F40, or 8000. With left and top at 0 that claims 8000 x 8000
    // pixels, and at three bytes each these make the 192 MB.
    QByteArray wmf = QByteArray::fromHex(
        "D7CDC69A"
        "0000"
        "00000000"  // left, top
        "401F401F"  // right, bottom: 8000
        "6000");    // 96 units an inch
    wmf.append(QByteArray(40, '\0'));
    fixture::Writer w = fixture::Document(2810);
    fixture::ImageFields image;
    image.Embedded = true;
    image.Graphic = wmf;
    // A good 2 x 2 bitmap follows the graphic, yet the element is still expected to be invalid: it
    // does not stand in for the refused metafile.
    image.Bitmap = Encoded(Pattern(2, 2), "bmp");
    w.I32(1);
    fixture::Image(w, Box("Image1"), {}, image);
    TTestLab lab;
    lab.SetOnlyBitmap(true);
    ASSERT_EQ(LoadError(lab, w.Bytes()), QString());
    EXPECT_FALSE(Element<TZVImage>(lab, 1).Valid());
    // A small file shows that no raster of the claimed size was written.
    EXPECT_LT(Save(lab).size(), 4096);
}

TEST(ZVTextRecords, OnlyBitmapBlockByVersion) {
    const QByteArray bmp = Encoded(Pattern(2, 2), "bmp");
    for (int32_t version : fixture::Versions) {
        SCOPED_TRACE(version);
        fixture::Writer w = fixture::Document(version);
        fixture::ImageFields image;
        image.Bitmap = bmp;  // version 17 has none
        w.I32(2);
        fixture::Image(w, Box("Image1"), {}, image);
        w.Rect(Box("Rectangle1"), 70, false, 0);
        TTestLab lab;
        lab.SetOnlyBitmap(true);
        ASSERT_EQ(LoadError(lab, w.Bytes()), QString());
        // Version 17 has no bitmap block, so its picture is empty and reports the invalid size of
        // a default QSize. From 18 on the 2 x 2 bitmap is read.
        EXPECT_EQ(Element<TZVImage>(lab, 1).Picture().PixelSize(), version >= 18 ? QSize(2, 2) : QSize());
        // Fails if the reader expects the block in a version without it, or leaves it unread in
        // one that has it, because the next record would then start at the wrong byte.
        EXPECT_EQ(Element<TZVRect>(lab, 2).ID(), "Rectangle1");
    }
}

TEST(ZVTextRecords, MissingFileKeepsItsStoredNameWithoutARelativeOne) {
    struct Case {
        QString Relative;
        QString Kept;
    };
    // Neither name leads to a file. Without a relative name the stored one stays; with one, the
    // relative name takes its place and is also the name shown in the message.
    const Case cases[] = {{QString(), QStringLiteral("D:\\art\\x.png")},
                          {QStringLiteral("art\\x.png"), QStringLiteral("art\\x.png")}};
    for (const Case& c : cases) {
        fixture::Writer w = fixture::Document(2810);
        fixture::ImageFields image;
        image.FileImage = QStringLiteral("D:\\art\\x.png");
        image.Relative = c.Relative;
        w.I32(1);
        fixture::Image(w, Box("Image1"), {}, image);
        // The designer says so in a box; a migration waits for nobody.
        for (const bool migrate : {false, true}) {
            TTestLab lab;
            // The whole list is compared below, so messages from an earlier round or test would
            // break the check.
            DefaultUIServices().ClearMessages();
            ASSERT_EQ(LoadError(lab, w.Bytes(), migrate), QString());
            EXPECT_EQ(Element<TZVImage>(lab, 1).FileImage(), c.Kept);
            EXPECT_FALSE(Element<TZVImage>(lab, 1).Valid());
            EXPECT_EQ(DefaultUIServices().Messages(),
                      migrate ? QStringList() : QStringList{QStringLiteral("INVALID FILE : ") + c.Kept});
        }
    }
}

TEST(ZVTextRecords, DamagedImageRecordsFail) {
    // aSizeField is the length the record claims for the graphic, whatever its real 100 bytes;
    // aBitmap is the block after it.
    const auto file = [](qsizetype aSizeField, const QByteArray& aBitmap) {
        fixture::Writer w = fixture::Document(2810);
        fixture::ImageFields image;
        image.Embedded = true;
        image.Graphic = PngOf(100);
        image.Size = int32_t(aSizeField);
        image.Bitmap = aBitmap;
        w.I32(1);
        fixture::Image(w, Box("Image1"), {}, image);
        return w.Bytes();
    };
    QByteArray hugeBitmap = Encoded(Pattern(2, 2), "bmp");
    // A BMP keeps its file length in bytes 2 to 5, low byte first, so byte 5 is the highest and
    // 0x80 sets its top bit.
    hugeBitmap[5] = char(0x80);  // length 2^31 and more
    // The first claims 1000 bytes where 100 were written, and the second claims the smallest
    // 32-bit number, a negative length. The third has a correct graphic size and fails on the
    // bitmap's length.
    const QByteArray cases[] = {file(1000, {}), file(-1 - 0x7FFFFFFF, {}), file(100, hugeBitmap)};
    for (const QByteArray& bytes : cases) {
        TTestLab lab;
        lab.SetOnlyBitmap(true);
        EXPECT_TRUE(IsReadingError(lab, LoadError(lab, bytes)));
        // A failed load leaves no half-read element behind.
        EXPECT_EQ(lab.ElementCount(), 0);
    }
}

TEST(ZVTextRecords, EveryTruncationFails) {
    for (int32_t version : {18, 2810}) {
        const QByteArray bytes = KindsFile(version);
        // Begins with the bare header, where even the element count is missing, and goes up to one
        // byte short of the full file. Every cut must end in a reading error, never in a shorter
        // document.
        const qsizetype start = fixture::Document(version).Bytes().size();
        for (qsizetype size = start; size < bytes.size(); ++size) {
            TTestLab lab;
            ASSERT_TRUE(IsReadingError(lab, LoadError(lab, fixture::Truncated(bytes, size)))) << version << " " << size;
        }
    }
}

TEST(ZVTextRecords, MigrationLoadMeasuresTheTextBox) {
    // "abcd" in Arial 5 mm: 900 x 500 below and right of P1 (1000, 2000).
    fixture::Writer w = fixture::Document(2810);
    fixture::TextFields text;
    text.Text = QStringLiteral("abcd");
    w.I32(2);
    fixture::Text(w, Box("Text1"), {}, text);
    fixture::AddText(w, Box("AddText1"), {}, text, QStringLiteral("<"), QStringLiteral(">"));
    TTestLab lab;
    ASSERT_EQ(LoadError(lab, w.Bytes()), QString());
    // The record stores P2.X as 3000; the load replaces it with the measured 1000 + 900.
    EXPECT_EQ(lab.GetElement(1)->P2, (TZVIntPoint{1900, 2500}));
    // Before and After count towards the width: "<abcd>" has six characters of 225 each, 1350 in
    // all, so the right edge is at 2350.
    EXPECT_EQ(lab.GetElement(2)->P2, (TZVIntPoint{2350, 2500}));
}

TEST(ZVTextRecords, WindowsFileNameLoadsAndIsKeptAsStored) {
    QTemporaryDir dir;
    const QString path = PngFile(dir, QStringLiteral("logo.png"), Pattern(4, 3));
    QString stored = path;
    // Turns the real path into one with backslashes only, as a document made on Windows would hold
    // it.
    stored.replace(QLatin1Char('/'), QLatin1Char('\\'));
    fixture::Writer w = fixture::Document(2810);
    fixture::ImageFields image;
    image.FileImage = stored;
    w.I32(1);
    fixture::Image(w, Box("Image1"), {}, image);
    TTestLab lab;
    ASSERT_EQ(LoadError(lab, w.Bytes()), QString());
    const TZVImage& loaded = Element<TZVImage>(lab, 1);
    EXPECT_TRUE(loaded.Valid());
    // The separators are converted only to find the file; the name itself stays as stored, so
    // saving does not rewrite it.
    EXPECT_EQ(loaded.FileImage(), stored);
    EXPECT_EQ(loaded.Picture().PixelSize(), QSize(4, 3));
    EXPECT_FALSE(loaded.Relative().contains(QLatin1Char('/')));
}
