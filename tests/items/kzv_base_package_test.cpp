/*
 * Tests an item that shows the dimensions of a box as a list beside a drawing of the box, mainly
 * by comparing its SVG. The lines come in the order frame, list, drawing, captions at the
 * drawing's edges, and the tests pick lines by index from that order. Height decides the form:
 * without it the box is a flat rectangle and the list has two pairs, with it the box is projected
 * and the list has three. The list lines spread out only after CalcSize, so a test that reads
 * their positions has to measure first.
 */
#include "platform/binary_stream.h"
#include "tests/items/contracts_marks.h"
#include "tests/items/marks_data.h"

#include <gtest/gtest.h>

namespace {

// The contract returns a more general reference; the cast is valid only as long as it creates a
// TFakePackage.
TFakePackage& NewPackage(TBenchLabel& aLabel) { return static_cast<TFakePackage&>(PackageContract::New(aLabel)); }

std::string Joined(std::initializer_list<const char*> aLines) {
    std::string text;
    // The line break goes before a line once there is text, so none follows the last one and the
    // result can be compared with the SVG as a whole.
    for (const char* line : aLines) text += std::string(text.empty() ? "" : "\n") + line;
    return text;
}

// 100 x 50 mm at (10, 10), not measured: the list in the left 35 mm on the
// middle line; the drawing area from x 45 + 2 to 110 - 2 and y 12 to 58;
// the flat box 50 : 40 fills its height (46) and is centred across (57.5).
TEST(BasePackage, DefaultPackageSvg) {
    TBenchLabel label;
    // The scale is the smaller fit, 46 / 40 = 1.15, so the width becomes 50 x 1.15 = 57.5. The
    // area is 61 mm wide, and half of the 3.5 mm left over puts the box at 47 + 1.75 = 48.75. The
    // list lines share y 35 because no line height has been measured yet. The comparison is by
    // character, so double spaces and the order of attributes count.
    EXPECT_EQ(
        SvgOf(NewPackage(label)).toStdString(),
        Joined(
            {R"x(<rect x="10" y="10" width="100" height="50"  fill="#FFFFFF"  stroke="#000000" stroke-width="0.1"/>)x",
             R"x(<text x="12" y="35" font-family="Arial" font-size="4"  fill="#000000" alignment-baseline="text-before-edge" xml:space="preserve">lenght</text>)x",
             R"x(<text x="45" y="35" font-family="Arial" font-size="4"  fill="#000000" text-anchor="end" alignment-baseline="text-before-edge" xml:space="preserve">40 mm</text>)x",
             R"x(<text x="12" y="35" font-family="Arial" font-size="4"  fill="#000000" alignment-baseline="text-before-edge" xml:space="preserve">width</text>)x",
             R"x(<text x="45" y="35" font-family="Arial" font-size="4"  fill="#000000" text-anchor="end" alignment-baseline="text-before-edge" xml:space="preserve">50 mm</text>)x",
             R"x(<rect x="48.75" y="12" width="57.50" height="46"  fill="#808080"  stroke="#808080" stroke-width="0.1"/>)x",
             R"x(<text x="77.50" y="58" font-family="Arial" font-size="2.50"  fill="#000000" alignment-baseline="text-before-edge" text-anchor="middle" xml:space="preserve">50 mm</text>)x",
             R"x(<text x="48.75" y="35" font-family="Arial" font-size="2.50"  fill="#000000" transform="rotate(-90 48.75 35)" alignment-baseline="text-after-edge" text-anchor="middle" xml:space="preserve">40 mm</text>)x"}));
}

// Height 30: the projection (0.866 (w - l), 0.5 (w + l) - h) spans 77.9 x 75
// units, so k = 46 mm / 75; its middle is moved onto the area's (77.5, 35).
TEST(BasePackage, SolidBoxSvg) {
    TBenchLabel label;
    TFakePackage& package = NewPackage(label);
    package.SetSizeHeight(30);
    // With k = 0.6133 the width runs 26.56 mm to the right of the near corner at x 74.84, the
    // length 21.24 mm to the left, and the height of 30 becomes 18.4 mm, from y 39.60 to 58. The
    // faces are written top, left, right. Each caption sits at the middle of its edge: "30 mm" at
    // y 33.47 is halfway between 24.27 and 42.67.
    EXPECT_EQ(
        SvgOf(package).toStdString(),
        Joined(
            {R"x(<rect x="10" y="10" width="100" height="50"  fill="#FFFFFF"  stroke="#000000" stroke-width="0.1"/>)x",
             R"x(<text x="45" y="35" font-family="Arial" font-size="4"  fill="#000000" text-anchor="end" alignment-baseline="text-before-edge" xml:space="preserve">40 mm</text>)x",
             R"x(<text x="12" y="35" font-family="Arial" font-size="4"  fill="#000000" alignment-baseline="text-before-edge" xml:space="preserve">lenght</text>)x",
             R"x(<text x="45" y="35" font-family="Arial" font-size="4"  fill="#000000" alignment-baseline="text-before-edge" text-anchor="end" xml:space="preserve">50 mm</text>)x",
             R"x(<text x="12" y="35" font-family="Arial" font-size="4"  fill="#000000" alignment-baseline="text-before-edge" xml:space="preserve">width</text>)x",
             R"x(<text x="12" y="35" font-family="Arial" font-size="4"  fill="#000000" alignment-baseline="text-before-edge" xml:space="preserve">height</text>)x",
             R"x(<text x="45" y="35" font-family="Arial" font-size="4"  fill="#000000" alignment-baseline="text-before-edge" text-anchor="end" xml:space="preserve">30 mm</text>)x",
             R"x(<polygon points="74.84,39.60 101.40,24.27 80.16,12 53.60,27.33"  fill="#808080"  stroke="#000000" stroke-width="0.1"/>)x",
             R"x(<polygon points="53.60,27.33 74.84,39.60 74.84,58 53.60,45.73"  fill="#808080"  stroke="#000000" stroke-width="0.1"/>)x",
             R"x(<polygon points="74.84,39.60 74.84,58 101.40,42.67 101.40,24.27"  fill="#808080"  stroke="#000000" stroke-width="0.1"/>)x",
             R"x(<text x="101.40" y="33.47" font-family="Arial" font-size="2.50"  fill="#000000" transform="rotate(-90 101.40 33.47)" alignment-baseline="text-before-edge" text-anchor="middle" xml:space="preserve">30 mm</text>)x",
             R"x(<text x="64.22" y="51.87" font-family="Arial" font-size="2.50"  fill="#000000" alignment-baseline="text-before-edge" text-anchor="end" xml:space="preserve">40 mm</text>)x",
             R"x(<text x="88.12" y="50.33" font-family="Arial" font-size="2.50"  fill="#000000" alignment-baseline="text-before-edge" xml:space="preserve">50 mm</text>)x"}));
}

// Without the list the area is the whole item less the margin: centred 17.5 mm further left.
TEST(BasePackage, WireFrameBoxSvg) {
    TBenchLabel label;
    TFakePackage& package = NewPackage(label);
    package.SetSizeHeight(30);
    package.SetStyle(TKZVPackageStyle::psWireFrameNoDim);
    // Nine edges are written: four of the top, three uprights and two of the bottom. The three
    // that meet in the hidden rear corner are left out. The style drops the list, but the three
    // captions at the edges stay. The scale is unchanged, because the height still limits it, so
    // the x values are those of the solid box less 17.5, as in 74.84 - 17.5 = 57.34.
    EXPECT_EQ(
        SvgOf(package).toStdString(),
        Joined(
            {R"x(<rect x="10" y="10" width="100" height="50"  fill="#FFFFFF"  stroke="#000000" stroke-width="0.1"/>)x",
             R"x(<line x1="57.34" y1="39.60" x2="83.90" y2="24.27"  stroke="#808080" stroke-width="0.1"/>)x",
             R"x(<line x1="83.90" y1="24.27" x2="62.66" y2="12"  stroke="#808080" stroke-width="0.1"/>)x",
             R"x(<line x1="62.66" y1="12" x2="36.10" y2="27.33"  stroke="#808080" stroke-width="0.1"/>)x",
             R"x(<line x1="36.10" y1="27.33" x2="36.10" y2="45.73"  stroke="#808080" stroke-width="0.1"/>)x",
             R"x(<line x1="36.10" y1="27.33" x2="57.34" y2="39.60"  stroke="#808080" stroke-width="0.1"/>)x",
             R"x(<line x1="57.34" y1="39.60" x2="57.34" y2="58"  stroke="#808080" stroke-width="0.1"/>)x",
             R"x(<line x1="57.34" y1="58" x2="83.90" y2="42.67"  stroke="#808080" stroke-width="0.1"/>)x",
             R"x(<line x1="83.90" y1="24.27" x2="83.90" y2="42.67"  stroke="#808080" stroke-width="0.1"/>)x",
             R"x(<line x1="36.10" y1="45.73" x2="57.34" y2="58"  stroke="#808080" stroke-width="0.1"/>)x",
             R"x(<text x="83.90" y="33.47" font-family="Arial" font-size="2.50"  fill="#000000" transform="rotate(-90 83.90 33.47)" alignment-baseline="text-before-edge" text-anchor="middle" xml:space="preserve">30 mm</text>)x",
             R"x(<text x="46.72" y="51.87" font-family="Arial" font-size="2.50"  fill="#000000" alignment-baseline="text-before-edge" text-anchor="end" xml:space="preserve">40 mm</text>)x",
             R"x(<text x="70.62" y="50.33" font-family="Arial" font-size="2.50"  fill="#000000" alignment-baseline="text-before-edge" xml:space="preserve">50 mm</text>)x"}));
}

// Measured: the list steps by ascent + descent (3.2 + 0.8 mm) from the middle line.
TEST(BasePackage, MeasuredListReadsFromTopToBottom) {
    TBenchLabel label;
    TFakePackage& package = NewPackage(label);
    package.SetSizeHeight(30);
    package.CalcSize(0);
    const QStringList lines = SvgLines(package);
    ASSERT_EQ(lines.size(), 13);
    // The lines are not written in reading order. Sorted by y they run 23, 27, 31, 35, 39, 43,
    // which is the width's name and value, then the length's, then the height's, with names at x
    // 12 and values at x 45.
    const char* expected[] = {R"(<text x="45" y="35" )", R"(<text x="12" y="31" )", R"(<text x="45" y="27" )",
                              R"(<text x="12" y="23" )", R"(<text x="12" y="39" )", R"(<text x="45" y="43" )"};
    for (int k = 0; k < 6; ++k)
        EXPECT_TRUE(lines[k + 1].startsWith(QString::fromUtf8(expected[k]))) << lines[k + 1].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("font-size=\"3\"")));  // 4 mm times 0.75
}

TEST(BasePackage, CaptionsAndFormatAreEscaped) {
    TBenchLabel label;
    TFakePackage& package = NewPackage(label);
    package.SetNameWidth(QStringLiteral("<&"));
    package.SetFormat(QStringLiteral("0.0 \"in\""));
    const QStringList lines = SvgLines(package);
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral(">&lt;&amp;</text>"))) << lines[3].toStdString();
    // Quotes in a format enclose literal text and are not written themselves; "0.0" gives one
    // decimal.
    EXPECT_TRUE(lines[4].endsWith(QStringLiteral(">50.0 in</text>"))) << lines[4].toStdString();
    package.SetFormat(QStringLiteral("0.0 '\"'"));
    // Single quotes enclose literal text too, here a double quote, which then has to be escaped in
    // the SVG.
    EXPECT_TRUE(SvgLines(package)[4].endsWith(QStringLiteral(">50.0 &quot;</text>")));
    package.SetFormat(QString());
    // An empty format writes the bare number, without decimals or unit.
    EXPECT_TRUE(SvgLines(package)[4].endsWith(QStringLiteral(">50</text>")));
}

// A box without extent, or no room to draw it, leaves the frame and the list.
TEST(BasePackage, NothingToFitWritesTheFrameAndTheListOnly) {
    struct Case {
        float width, length, height;
        int64_t itemWidth;
        int lines;
    };
    // Five lines are the frame and two list pairs, seven the frame and three pairs, since a height
    // above zero adds its own. Thirteen is the control case, with three faces and three captions
    // more. An item 6 mm wide has nothing left for the drawing once the list and the margins of 2
    // mm are taken off.
    for (const Case& c : {Case{0, 0, 30, 100000, 7}, Case{0, 0, 0, 100000, 5}, Case{50, 40, 30, 6000, 7},
                          Case{50, 40, 0, 6000, 5}, Case{50, 40, 30, 100000, 13}}) {
        TBenchLabel label;
        TFakePackage& package = PackageContract::Make(label, {{10000, 10000}, {10000 + c.itemWidth, 60000}});
        package.SetSizeWidth(c.width);
        package.SetSizeLength(c.length);
        package.SetSizeHeight(c.height);
        const QStringList lines = SvgLines(package);
        EXPECT_EQ(lines.size(), c.lines) << c.width << " " << c.height << " " << c.itemWidth;
        // A scale worked out from an extent of zero could turn coordinates into "nan" without
        // changing the number of lines, so the text is searched as well.
        for (const QString& line : lines) EXPECT_FALSE(line.contains(QStringLiteral("nan"))) << line.toStdString();
    }
}

TEST(BasePackage, AnInchLabelWritesTheNumbersOfAMillimetreOne) {
    QStringList written[2];
    int k = 0;
    // The radius is given in the label's unit, so 2.54 mm and 0.1 inch are the same length. The
    // box height of 12 is only a number to be shown and drawn to scale, and goes to both labels
    // unchanged.
    for (TKZVUnits unit : {TKZVUnits::unMM, TKZVUnits::unINCH}) {
        TBenchLabel label(unit);
        TFakePackage& package = NewPackage(label);
        package.SetSizeHeight(12);
        package.SetRadio(unit == TKZVUnits::unMM ? 2.54f : 0.1f);
        package.CalcSize(0);
        written[k++] = SvgLines(package);
    }
    // Equal lists mean that the drawing is in millimetres on both labels, the measured line
    // positions included.
    EXPECT_EQ(written[0], written[1]);
    EXPECT_TRUE(written[0][0].contains(QStringLiteral(" rx=\"2.54\" ")));
}

TEST(BasePackage, TheCornerRadiusFollowsTheHeight) {
    TBenchLabel label;
    TFakePackage& package = PackageContract::Make(label, {{10000, 10000}, {110000, 50000}});
    // The item is 40 mm high, so 30 is cut to half of that, 20. There is no lower limit, and -5 is
    // kept. The pair with 4 comes last because the frame checked next is drawn with the radius it
    // leaves.
    ExpectClamps([&](float v) { package.SetRadio(v); }, [&] { return package.Radio(); }, {{30, 20}, {-5, -5}, {4, 4}});
    EXPECT_TRUE(SvgLines(package)[0].startsWith(
        QStringLiteral(R"(<rect x="10" y="10" width="100" height="40"  rx="4"  fill)")));
}

TEST(BasePackage, FontHeightsAreAtLeastOneMillimetre) {
    TBenchLabel label;
    TFakePackage& package = NewPackage(label);
    // The first number of a pair is set and the second is read back: 0.5 is raised to 1, while 3
    // stays as it is.
    ExpectClamps([&](float v) { package.SetFontHeightSize(v); }, [&] { return package.FontHeightSize(); },
                 {{0.5f, 1}, {3, 3}});
    ExpectClamps([&](float v) { package.SetFontHeightBox(v); }, [&] { return package.FontHeightBox(); },
                 {{0, 1}, {2.25f, 2.25f}});

    // Both readers keep the setters' range.
    QByteArray record = PackageContract::Record();
    // The list's font height is the four bytes that start 12 before the record's end. 500, low
    // byte first, is 0.5 mm, so the reader has to raise it to 1.
    record.replace(record.size() - 12, 4, QByteArray::fromHex("f4010000"));  // 500
    TBenchLabel binary;
    EXPECT_FLOAT_EQ(static_cast<TFakePackage&>(ReadRecord(binary, record)).FontHeightSize(), 1);
    std::string json = PackageContract::kJson;
    const size_t font = json.find(R"(,"Font")");
    // Everything from the "Font" key on is removed except the last character, the closing brace,
    // so the text stays valid JSON but has no font values.
    json.erase(font, json.size() - font - 1);
    TBenchLabel fromJson;
    auto& read = static_cast<TFakePackage&>(ReadJsonRecord(fromJson, json.c_str()));
    // Missing heights do not stay at zero: they end at the least height of 1 mm, and a missing
    // colour reads as 0.
    EXPECT_FLOAT_EQ(read.FontHeightSize(), 1);
    EXPECT_FLOAT_EQ(read.FontHeightBox(), 1);
    EXPECT_EQ(read.FontColor(), 0u);
}

// Unfilled, pen 0.5 mm, tolerance 1 mm: only the band within 1.5 mm of the frame hits.
TEST(BasePackage, AnUnfilledPackageIsHitOnItsFrame) {
    TBenchLabel label;
    TFakePackage& package = NewPackage(label);
    package.SetPenWidth(0.5f);
    package.SetFilled(false);
    // The left side of the frame is at x 10000, so 11200 is 1.2 mm inside it and within the band,
    // while 12000 is 2 mm inside and misses. The first argument is the tolerance.
    EXPECT_TRUE(package.IsPointIn(1000, 11200, 35000));
    EXPECT_FALSE(package.IsPointIn(1000, 12000, 35000));
    EXPECT_FALSE(package.IsPointIn(1000, 60000, 35000));
    package.SetFilled(true);
    // The same middle point hits once the item is filled, as the inside then counts as well as the
    // frame.
    EXPECT_TRUE(package.IsPointIn(1000, 60000, 35000));
}

TEST(BasePackage, LineTypeRecordsUndo) {
    TBenchLabel label;
    TFakePackage& package = NewPackage(label);
    package.SetLineType(TKZLineType::ii33);
    EXPECT_TRUE(SvgLines(package)[0].endsWith(QStringLiteral("stroke-dasharray=\"3 3\" />")))
        << SvgLines(package)[0].toStdString();
    // The setter has recorded its own undo step, so the test opens none. Undo and redo change the
    // item in place, and the reference taken before them can still be read.
    label.Undo();
    EXPECT_EQ(package.LineType(), TKZLineType::iiSolid);
    label.Redo();
    EXPECT_EQ(package.LineType(), TKZLineType::ii33);
}

}  // namespace
