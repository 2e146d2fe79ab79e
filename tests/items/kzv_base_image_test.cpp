/*
 * Drives an image item on a throwaway label and compares what its setters, loaders and writers
 * leave behind: file name and bytes, the binary record, JSON, SVG lines and undo steps. Item
 * coordinates are in thousandths of a millimetre, while the SVG numbers are in millimetres.
 * Assigning a new file name drops bytes loaded earlier, so a test that needs both sets the name
 * first. CalcSize comes before SVG output wherever an image line is expected.
 */
#include "platform/exceptions.h"
#include "tests/items/contracts_marks.h"
#include "tests/items/marks_data.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// With the default sizes the box runs from (10000, 10000) to (50000, 30000), that is 10 to 50 mm
// across and 10 to 30 mm down.
TFakeImage& MakeImage(TBenchLabel& aLabel, int64_t aWidth = 40000, int64_t aHeight = 20000) {
    return ImageContract::Make(aLabel, {{10000, 10000}, {10000 + aWidth, 10000 + aHeight}});
}

// A failed assertion leaves only this function, and the calling test runs on. Opening for writing
// truncates, so a second call replaces the content.
void WriteFile(const QString& aPath, const QByteArray& aBytes) {
    QFile file(aPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(aBytes);
}

QByteArray ReadFile(const QString& aPath) {
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A label whose images folder lies in a temporary folder, and a picture elsewhere.
struct ImageFolders {
    // Must stay the first member, because the two paths below are initialised from it. Its
    // destructor removes the folder.
    QTemporaryDir root;
    // Only a path: the constructor does not create this folder, so a copy can land in it only if
    // the code under test makes it.
    QString images = root.filePath(QStringLiteral("images"));
    QString source = root.filePath(QStringLiteral("photos/Logo.PNG"));
    ImageFolders() {
        QDir().mkpath(root.filePath(QStringLiteral("photos")));
        WriteFile(source, "logo bytes");
    }
};

TEST(BaseImage, AssignedFilesAreCopiedIntoTheImagesFolderUnderTheirBareName) {
    ImageFolders folders;
    TBenchLabel label;
    label.SetImageFolder(folders.images);
    TFakeImage& image = MakeImage(label);
    image.LoadStream("old");
    image.SetFileName(folders.source);
    EXPECT_EQ(image.FileName(), "Logo.PNG");
    EXPECT_EQ(image.ImageType(), TKZVImgType::itPng);
    EXPECT_TRUE(image.Bytes().isEmpty());
    EXPECT_TRUE(image.NeedRead());
    EXPECT_EQ(ReadFile(QDir(folders.images).filePath(QStringLiteral("Logo.PNG"))), "logo bytes");

    // The same name again, or an empty one, changes nothing.
    image.LoadStream("kept");
    image.SetFileName(QStringLiteral("Logo.PNG"));
    image.SetFileName(QString());
    EXPECT_EQ(image.Bytes(), "kept");

    // A file of that name in the images folder is not overwritten.
    WriteFile(folders.source, "newer logo");
    image.SetFileName(folders.source);
    EXPECT_EQ(ReadFile(QDir(folders.images).filePath(QStringLiteral("Logo.PNG"))), "logo bytes");
}

TEST(BaseImage, AFailedCopyKeepsThePicture) {
    ImageFolders folders;
    TBenchLabel label;
    label.SetImageFolder(folders.images);
    TFakeImage& image = MakeImage(label);
    image.LoadStream("picture");
    // The source is missing, and the item must look untouched afterwards. Had the name been taken
    // over, the type would read itJpeg.
    EXPECT_THROW(image.SetFileName(folders.root.filePath(QStringLiteral("photos/Missing.jpg"))), EInOutError);
    EXPECT_EQ(image.Bytes(), "picture");
    EXPECT_TRUE(image.FileName().isEmpty());
    EXPECT_EQ(image.ImageType(), TKZVImgType::itNone);
}

TEST(BaseImage, TypesFollowTheExtensionInAnyCase) {
    struct Case {
        const char* name;
        TKZVImgType type;
    };
    using enum TKZVImgType;
    // Only png and gif have a type of their own here; bmp falls to itJpeg. The last name has no
    // dot and so no extension, which gives itJpeg too.
    for (const Case& c : {Case{"a.png", itPng}, Case{"b.PNG", itPng}, Case{"c.Gif", itGif}, Case{"d.jpg", itJpeg},
                          Case{"e.bmp", itJpeg}, Case{"png", itJpeg}})
        EXPECT_EQ(KZVImageTypeOf(QString::fromUtf8(c.name)), c.type) << c.name;
}

TEST(BaseImage, RelativeNamesAreStoredAsTheyStand) {
    TBenchLabel label;
    TFakeImage& image = MakeImage(label);
    image.SetFileName(QStringLiteral("sub\\Photo.gif"));
    EXPECT_EQ(image.FileName(), "sub\\Photo.gif");
    EXPECT_EQ(image.ImageType(), TKZVImgType::itGif);
}

TEST(BaseImage, PaddingAndRadiusAreHeldByTheHeight) {
    TBenchLabel label;
    TFakeImage& image = MakeImage(label, 40000, 20000);
    // The box is 20 mm high: a padding of 10 stops at 5 and a radius of 30 stops at 20. The
    // negative padding passes through unchanged.
    ExpectClamps([&](float v) { image.SetPadding(v); }, [&] { return image.Padding(); }, {{10, 5}, {3, 3}, {-2, -2}});
    ExpectClamps([&](float v) { image.SetRadio(v); }, [&] { return image.Radio(); }, {{30, 20}, {4, 4}});
}

TEST(BaseImage, OnlyEmbeddedBytesAreWritten) {
    TBenchLabel label;
    TFakeImage& image = MakeImage(label);
    image.LoadStream("abc");
    EXPECT_TRUE(
        BinaryOfItem(image).endsWith(QByteArray::fromHex("03000000"
                                                         "616263")));
    image.SetEmbeded(false);
    EXPECT_TRUE(
        BinaryOfItem(image).endsWith(QByteArray::fromHex("0000"
                                                         "00000000")));  // ftNone, no bytes
}

// A negative count or one past the end is the reader's error.
TEST(BaseImage, ByteCountsAreCheckedAgainstTheRecord) {
    TBenchLabel source;
    TFakeImage& image = MakeImage(source);
    image.LoadStream("abc");
    const QByteArray good = BinaryOfItem(image);
    // As signed numbers, low byte first, these are -1, 4 and 2147483647: a negative count, one
    // more than the three bytes present, and the largest possible.
    for (const char* count : {"ffffffff", "04000000", "ffffff7f"}) {
        QByteArray bad = good;
        // The count starts seven bytes before the end, four for itself and three for abc, so this
        // offset must change with the picture bytes.
        bad.replace(bad.size() - 7, 4, QByteArray::fromHex(count));
        TBenchLabel label;
        EXPECT_THROW(ReadRecord(label, bad), EReadError) << count;
        EXPECT_EQ(label.ItemsCount(), 0);
    }
}

TEST(BaseImage, BindingTakesOnlyThePictureFieldPrefixes) {
    struct Case {
        TKZVFillType type;
        const char* name;
        TKZVFillType fill;
        const char* field;
    };
    using enum TKZVFillType;
    // A leading [ gives ftField, even over the ftCsv passed in, and a leading 6 gives ftImg64;
    // both are cut from the name. The ~ is no prefix for an image and stays.
    for (const Case& c : {Case{ftCsv, "[Photo", ftField, "Photo"}, Case{ftNone, "6Photo", ftImg64, "Photo"},
                          Case{ftField, "~Photo", ftField, "~Photo"}, Case{ftJson, "Photo", ftJson, "Photo"}}) {
        TBenchLabel label;
        TFakeImage image(label);
        image.SetData(c.type, QString::fromUtf8(c.name), QString());
        EXPECT_EQ(image.StoredFillType(), c.fill) << c.name;
        EXPECT_EQ(image.FillName(), QString::fromUtf8(c.field)) << c.name;
    }
}

// A Base64 text field gives the picture's bytes; text that is not Base64 none.
TEST(BaseImage, BoundBase64TextIsDecoded) {
    for (const auto& [text, bytes] : {std::pair{"aGVsbG8=", "hello"}, std::pair{"not base64!", ""}}) {
        TBenchLabel label;
        TKZVData& data = *label.Data();
        data.SetJson(QStringLiteral(R"({"rows": [{"pic": "%1"}]})").arg(QString::fromUtf8(text)).toUtf8());
        data.SetDataSel(QStringLiteral("rows"));
        data.SetLinkData(true);
        data.PrepareData();
        TFakeImage& image = MakeImage(label);
        // Old bytes, so that undecodable text is seen to empty the picture rather than leave it as
        // it was.
        image.LoadStream("before");
        image.SetData(TKZVFillType::ftNone, QStringLiteral("6pic"), QString());
        image.UpdateData(true);
        EXPECT_EQ(image.Bytes(), QByteArray(bytes)) << text;
        EXPECT_TRUE(image.NeedRead()) << text;
    }
}

TEST(BaseImage, ConnectionPointsRunClockwiseFromTheTopLeft) {
    TBenchLabel label;
    TFakeImage& image = MakeImage(label, 40000, 20000);  // 10..50 x 10..30
    // Points sit a quarter side apart and sides share their corners: 1 to 5 along the top, 5 to 9
    // down the right, 9 to 13 back along the bottom, then 14 to 16 up the left. Point 7 is thus
    // the middle of the right side, at Y 20000.
    EXPECT_EQ(image.LinkPoint(1).X, 10000);
    EXPECT_EQ(image.LinkPoint(7).Y, 20000);
    EXPECT_EQ(image.LinkPoint(12).X, 20000);
    EXPECT_EQ(image.LinkPoint(16).Y, 15000);
    TKZLink link;
    // The probe lies 900 right of and 1000 above point 4, and the link gets the exact point, not
    // the probe. Passing the same link again fills PosTo, here with the bottom-left corner.
    EXPECT_TRUE(image.CheckLink(40000 + 900, 10000 - 1000, link));
    EXPECT_EQ(link.PosFrom, 4);
    EXPECT_EQ(link.bX, 40000);
    EXPECT_EQ(link.bY, 10000);
    EXPECT_EQ(link.ID, image.InID());
    EXPECT_TRUE(image.CheckLink(10500, 29500, link));
    EXPECT_EQ(link.PosTo, 13);
    TKZLink none;
    EXPECT_FALSE(image.CheckLink(30000, 15000, none));
    // On the left edge itself, but 2000 from the nearest point, 16 at Y 15000, which is out of
    // reach.
    EXPECT_FALSE(image.CheckLink(10000, 17000, none));
}

TEST(BaseImage, FrameAndFilterRecordUndo) {
    TBenchLabel label;
    TFakeImage& image = MakeImage(label);
    image.SetFrame(TKZVFrame::pfCircle);
    image.SetFilter(TKZVImgFilter::ifBlackWhite);
    label.Undo();
    EXPECT_EQ(image.Filter(), TKZVImgFilter::ifNone);
    label.Undo();
    EXPECT_EQ(image.Frame(), TKZVFrame::pfNone);
    label.Redo();
    label.Redo();
    EXPECT_EQ(image.Frame(), TKZVFrame::pfCircle);
    EXPECT_EQ(image.Filter(), TKZVImgFilter::ifBlackWhite);
}

TEST(BaseImage, FiltersAreDefinedOncePerDocument) {
    TBenchLabel label;
    TFakeImage& first = MakeImage(label);
    TFakeImage& second = MakeImage(label);
    QStringList svg, defs;
    // Both images append to the same two lists, so a filter written twice would leave six
    // definition lines instead of three.
    for (TFakeImage* image : {&first, &second}) {
        image->SetFilter(TKZVImgFilter::ifGrayScale);
        image->SetFileName(QStringLiteral("a.jpg"));
        image->CalcSize(0);
        image->WriteSVG(svg, defs, TKZVExportSVG::svCurUnitNoMed, 1, false);
    }
    EXPECT_TRUE(IsWellFormedXml(SvgDocument(svg, defs)));
    EXPECT_EQ(defs.count(QStringLiteral(" <filter id=\"grayFilter\">")), 1);
    EXPECT_EQ(defs.size(), 3);
    ASSERT_EQ(svg.size(), 2);
    for (const QString& line : svg) EXPECT_TRUE(line.endsWith(QStringLiteral(" filter=\"url(#grayFilter)\" />")));
}

// A control character of a file name is left out of the reference.
TEST(BaseImage, AControlCharacterOfTheFileNameStaysOutOfTheSvg) {
    TBenchLabel label;
    label.SetImageFolder(QStringLiteral("/img"));
    TFakeImage& image = MakeImage(label);
    // XML 1.0 cannot express U+0001, not even as a character reference, so it can only be dropped.
    image.SetFileName(QString::fromUtf16(u"a\u0001b.png"));
    image.CalcSize(0);
    const QStringList lines = SvgLines(image);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(QStringLiteral(R"( href="/img/ab.png")"))) << lines[0].toStdString();
}

TEST(BaseImage, AnUndecodedPictureWritesOnlyItsFilter) {
    TBenchLabel label;
    TFakeImage& image = MakeImage(label);
    image.SetFilter(TKZVImgFilter::ifBlackWhite);
    QStringList defs;
    EXPECT_TRUE(SvgLines(image, &defs).isEmpty());
    EXPECT_EQ(defs.size(), 3);
}

// 400 x 200 pixels in a 40 x 20 mm box, pen 0.1: a circle of radius 10 centred, the crop circle inside
// the padding and half the pen, the picture in proportion at the top-left of the cropped square.
TEST(BaseImage, CropCircleClipsThePicture) {
    TBenchLabel label;
    TFakeImage& image = MakeImage(label);
    image.SetFrame(TKZVFrame::pfCropCircle);
    // Together with half of the 0.1 pen this takes 1 mm off the radius: 10 - 0.95 - 0.05 = 9, the
    // clip radius below.
    image.SetPadding(0.95f);
    image.SetImageAlign(TKZVImgAlign::iaLeftTop);
    image.SetFileName(QStringLiteral("pics/a&b.jpg"));
    image.CalcSize(0);
    label.SetImageFolder(QStringLiteral("/img"));
    QStringList defs;
    const QStringList lines = SvgLines(image, &defs);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].toStdString(),
              R"(<circle cx="30" cy="20" r="10"  fill="#FFFFFF"  stroke="#000000" stroke-width="0.1"/>)");
    EXPECT_EQ(defs,
              QStringList({QStringLiteral("<clipPath id=\"circle%1\">").arg(image.InID()),
                           QStringLiteral(" <circle cx=\"30\" cy=\"20\" r=\"9\" />"), QStringLiteral("</clipPath>")}));
    // The clipped square starts at 30 - 9 = 21 and 20 - 9 = 11 and is 18 wide, so a picture twice
    // as wide as high becomes 18 by 9. The second raw string needs its x delimiter because a
    // bracket followed by a quote would end a plain one.
    EXPECT_EQ(lines[1].toStdString(),
              QStringLiteral(R"(<image href="/img/pics/a&amp;b.jpg" x="21" y="11" width="18" height="9")"
                             R"x( clip-path="url(#circle%1)"/>)x")
                  .arg(image.InID())
                  .toStdString());
}

// Frame, padding and pen are millimetres of the drawing in every unit.
TEST(BaseImage, AnInchLabelWritesTheNumbersOfAMillimetreOne) {
    for (TKZVFrame frame : {TKZVFrame::pfRectangle, TKZVFrame::pfCircle, TKZVFrame::pfCropCircle}) {
        QStringList written[2], defs[2];
        int k = 0;
        for (TKZVUnits unit : {TKZVUnits::unMM, TKZVUnits::unINCH}) {
            // A new label for each unit: the clip path's id contains InID, so the definitions
            // match only if both images get the same one.
            TBenchLabel label(unit);
            TFakeImage& image = MakeImage(label);
            image.SetFrame(frame);
            // 0.05 inch is 1.27 mm and 0.1 inch is 2.54 mm, while the pen width is the same
            // millimetre figure for both.
            image.SetPadding(unit == TKZVUnits::unMM ? 1.27f : 0.05f);
            image.SetRadio(unit == TKZVUnits::unMM ? 2.54f : 0.1f);
            image.SetPenWidth(0.3f);
            image.SetFileName(QStringLiteral("a.gif"));
            image.CalcSize(0);
            written[k] = SvgLines(image, &defs[k]);
            ++k;
        }
        EXPECT_EQ(written[0], written[1]) << static_cast<int>(frame);
        EXPECT_EQ(defs[0], defs[1]) << static_cast<int>(frame);
    }
}

// Embedded bytes as MIME Base64: CR LF after every 76 characters.
TEST(BaseImage, EmbeddedPicturesAreWrittenAsBase64Lines) {
    TBenchLabel label;
    TFakeImage& image = MakeImage(label);
    image.SetFileName(QStringLiteral("x.png"));
    image.LoadStream(AllByteValues());
    image.CalcSize(0);
    const QString line = SvgLines(image)[0];
    const QString prefix = QStringLiteral("<image href=\"data:image/png;base64,");
    ASSERT_TRUE(line.startsWith(prefix));
    const QString data = line.mid(prefix.size(), line.indexOf(u'"', prefix.size()) - prefix.size());
    const QStringList parts = data.split(QStringLiteral("\r\n"));
    // Four lines of 76 make 304, which leaves 40 for the last; a break after the last line would
    // add an empty sixth part.
    ASSERT_EQ(parts.size(), 5);  // 344 characters
    for (int k = 0; k < 4; ++k) EXPECT_EQ(parts[k].size(), 76);
    EXPECT_EQ(QByteArray::fromBase64(parts.join(QString()).toLatin1()), AllByteValues());
}

TEST(BaseImage, EveryByteValueSurvivesJson) {
    TBenchLabel label;
    TFakeImage& image = MakeImage(label);
    image.LoadStream(AllByteValues());
    TBenchLabel loaded;
    loaded.LoadJson(label.GetJsonString(false).toUtf8());
    ASSERT_EQ(loaded.ItemsCount(), 1);
    EXPECT_EQ(dynamic_cast<TFakeImage&>(*loaded.GetItem(1)).Bytes(), AllByteValues());
}

}  // namespace
