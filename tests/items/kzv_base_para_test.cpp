/*
 * Checks how a paragraph item keeps its settings, breaks its text into lines and writes itself as
 * SVG. NewPara puts a sized 50 x 30 mm paragraph on a bench label; the tests then change it and
 * look at its getters, its saved record or its SVG text. Corners and layout offsets are in
 * micrometres, while the SVG numbers are millimetres. A test that needs its own line table calls
 * SetLines after NewPara, because the helper has already run CalcSize.
 */
#include "core/kzv_base_label.h"
#include "platform/exceptions.h"
#include "tests/items/item_bench.h"

#include <gtest/gtest.h>

namespace {

// Box and text are set before CalcSize, so that the line table the tests read matches both.
TFakePara& NewPara(TBenchLabel& aLabel, const QString& aText) {
    auto& para = *aLabel.NewItem<TFakePara>();
    SetPoints(para, {{10000, 10000}, {60000, 40000}});
    para.SetText(aText);
    para.CalcSize(0);
    return para;
}

TEST(BasePara, NewParagraphDefaults) {
    TBenchLabel label;
    TFakePara para(label);
    EXPECT_EQ(para.BasePenWidth(), 0);
    EXPECT_TRUE(para.Resize());
    EXPECT_TRUE(para.Filled());
    EXPECT_EQ(para.BackColor(), 0xFFFFFFFFu);
    EXPECT_EQ(para.BaseFontHeight(), 10000);
    EXPECT_FLOAT_EQ(para.Interline(), 1.0f);
    EXPECT_TRUE(para.Lines().empty());
}

TEST(BasePara, RadiusInTheLabelUnitReadsBackToTheMicrometre) {
    // In inches 1.234 mm is about 0.0486, so the number in the JSON text must keep enough digits
    // to come back as 1234.
    for (TKZVUnits unit : {TKZVUnits::unMM, TKZVUnits::unINCH, TKZVUnits::unCM}) {
        TBenchLabel label(unit);
        auto& para = NewPara(label, QStringLiteral("r"));
        para.SetRadioBase(1234);
        TBenchLabel other(unit);
        auto& read = ReadItemJsonText<TFakePara>(other, JsonOfItem(para));
        EXPECT_EQ(read.GetBaseRadio(), 1234) << static_cast<int>(unit);
    }
}

TEST(BasePara, LayoutIsWrittenAndReadWithTheItem) {
    TBenchLabel label;
    auto& para = NewPara(label, QStringLiteral("0123456789abcdefghij!"));
    ASSERT_EQ(para.Lines().size(), 3u);
    TBenchLabel other;
    auto& read = ReadItemBinary<TFakePara>(other, BinaryOfItem(para));
    ASSERT_EQ(read.Lines().size(), 3u);
    // At a font height of 10 mm the box takes ten characters a line, so the 21 characters break as
    // 10, 10 and 1. txF counts from 1, which puts the last line at 21, and bY lies two line
    // pitches of 10000 down.
    EXPECT_EQ(read.Lines()[2].txF, 21);
    EXPECT_EQ(read.Lines()[2].txT, 1);
    EXPECT_EQ(read.Lines()[2].bY, 20000);
}

TEST(BasePara, InterlineIsClampedToAFifthAndFour) {
    TBenchLabel label;
    TFakePara para(label);
    ExpectClamps([&](float v) { para.SetInterline(v); }, [&] { return para.Interline(); },
                 {{5, 4}, {0.1f, 0.2f}, {0.2f, 0.2f}, {4, 4}});
}

TEST(BasePara, MissingJsonKeysReadAsTheirClampedZeros) {
    TBenchLabel label;
    auto& para = ReadItemJsonText<TFakePara>(
        label, R"({"Type":11,"Points":[{"X":1,"Y":2},{"X":30,"Y":20}],"BackColor":{"R":9,"G":9,"B":9,"A":255}})");
    // The BackColor at the top level of the record does not reach BackColor(), which reads 0.
    // Interline and font height read as 0 too, but their lower limits raise them to 0.2 and 1000.
    EXPECT_EQ(para.BackColor(), 0x00000000u);
    EXPECT_FLOAT_EQ(para.Interline(), 0.2f);
    EXPECT_EQ(para.BaseFontHeight(), 1000);
    EXPECT_TRUE(para.Lines().empty());
}

TEST(BasePara, SvgOfAListingAtHalfTurnHighlightsCommentsAndKeyWords) {
    TBenchLabel label;
    auto& para = NewPara(label, QStringLiteral("constructor Create;\n// done"));
    para.SetID(QStringLiteral("pascal1"));
    para.SetFilled(false);
    para.SetAngle(TKZVAngle::ag180);
    // The first entry covers 20 characters, the 19 of the statement and its line break; the second
    // starts at 21 and takes the 7 of the comment. At a half turn the text hangs from the far
    // corner (60, 40): the first baseline lies 8 mm, 4/5 of the font height, above it at 32, and
    // the offset of 5000 moves the second to 27.
    para.SetLines({{1, 20, 0, 0}, {21, 7, 0, 5000}});
    EXPECT_EQ(SvgOf(para, true).toStdString(),
              "<text id=\"pascal1\"  x=\"60\" y=\"32\" font-family=\"Arial\" font-size=\"7.50\"  fill=\"#000000\" "
              "transform=\"rotate(-180 60 32)\" xml:space=\"preserve\">"
              "<tspan font-weight=\"bold\"><tspan font-weight=\"bold\">const</tspan>ruc"
              "<tspan font-weight=\"bold\">to</tspan>r</tspan> Create;</text>\n"
              "<text x=\"60\" y=\"27\" font-family=\"Arial\" font-size=\"7.50\"  fill=\"#008000\" "
              "transform=\"rotate(-180 60 27)\" xml:space=\"preserve\">"
              "// <tspan font-weight=\"bold\">do</tspan>ne</text>");
}

TEST(BasePara, SvgNamesTheItemOnItsFirstLineOnly) {
    TBenchLabel label;
    auto& para = NewPara(label, QStringLiteral("0123456789abcdefghij"));
    para.SetFilled(false);
    // Twenty characters fill two lines and give two text elements. An id may occur once in an XML
    // document, so the second element goes without.
    const QString svg = SvgOf(para, true);
    EXPECT_EQ(svg.count(QStringLiteral(" id=")), 1) << svg.toStdString();
    EXPECT_EQ(svg.count(QStringLiteral("<text")), 2);
}

TEST(BasePara, LayoutPastTheEndOfTheTextStaysInsideIt) {
    TBenchLabel label;
    auto& para = NewPara(label, QStringLiteral("Hello world"));
    para.SetFilled(false);
    // {8, 50} starts at the o of "world" and is cut at the end of the text. {100, 5} lies past the
    // end and still gives an element, an empty one. {-3, 2} is moved to the first character and
    // keeps its length, giving "He".
    para.SetLines({{8, 50, 0, 0}, {100, 5, 0, 0}, {-3, 2, 0, 0}});
    const QStringList lines = SvgOf(para).split(u'\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(">orld</text>"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("\"preserve\"></text>"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("\"preserve\">He</text>"))) << lines[2].toStdString();
}

TEST(BasePara, WithoutTextOnlyTheFrameIsWritten) {
    TBenchLabel label;
    auto& para = NewPara(label, QString());
    EXPECT_EQ(SvgOf(para).toStdString(),
              "<rect x=\"10\" y=\"10\" width=\"50\" height=\"30\"   fill=\"#FFFFFF\" stroke=\"#000000\" "
              "stroke-width=\"0\"/>");
    para.SetFilled(false);
    EXPECT_TRUE(SvgOf(para).isEmpty());
}

TEST(BasePara, FrameIsTheNormalisedBoxWhicheverCornerComesFirst) {
    TBenchLabel label;
    auto& para = NewPara(label, QString());
    SetPoints(para, {{60000, 40000}, {10000, 10000}});
    // NewPara computed the bounds from the old corners, so they are computed again before the
    // swapped ones count.
    para.CalcBounds();
    EXPECT_EQ(SvgOf(para).toStdString(),
              "<rect x=\"10\" y=\"10\" width=\"50\" height=\"30\"   fill=\"#FFFFFF\" stroke=\"#000000\" "
              "stroke-width=\"0\"/>");
}

}  // namespace
