/*
 * Compares the SVG text of lines and shapes with fixed strings, down to blanks and line ends.
 * Maker functions build one configured item in the label they are given, and the table pairs them
 * with the expected text. Two tests run the whole table, once in a default label and once in an
 * inch label, where only a measured caption may differ. A last test counts line elements to see
 * when a caption splits its line.
 */
#include "core/kzv_base_dimstyle.h"
#include "tests/items/item_bench.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>

// SVG of the lines and shapes, character for character; an inch label writes the same numbers.

namespace {

struct SvgCase {
    const char* name;
    std::function<TKZVBaseItem&(TBenchLabel&)> make;
    // The complete expected output, not an excerpt, so a changed order of elements or number of
    // decimals fails the case.
    const char* svg;
};

TKZVBaseItem& TwoArrowPolyline(TBenchLabel& l) {
    auto& line = *l.NewItem<TFakePolyLine>(3, false);
    SetPoints(line, {{10 * mm, 10 * mm}, {30 * mm, 10 * mm}, {30 * mm, 40 * mm}});
    line.SetFromType(TKZVTermType::ttArrow);
    line.SetToType(TKZVTermType::ttFillArrow);
    // Colours only the filling of the end arrow, whose stroke stays black; the leading FF does not
    // appear in the SVG.
    line.SetToColor(0xFFFF0000);
    // The size is the length of an arrow's side in millimetres. From (10, 10) to (11.85, 9.23) is
    // 1.85 along and 0.77 across, which is 2 long.
    line.SetSizeFrom(2);
    line.SetSizeTo(2);
    // Gives the dash pattern "2 2" to the polyline alone; the arrows are drawn with solid strokes.
    line.SetLineType(TKZLineType::ii22);
    return line;
}

TKZVBaseItem& ArcWithTerminators(TBenchLabel& l) {
    auto& arc = *l.NewItem<TFakeArc>();
    // In radians; the arc therefore ends at (100, 150) mm, where the square is drawn.
    arc.SetEndAngle(std::numbers::pi / 2);
    SetPoints(arc, {{50 * mm, 50 * mm}, {150 * mm, 150 * mm}});
    arc.SetFromType(TKZVTermType::ttFillCircle);
    arc.SetToType(TKZVTermType::ttSquare);
    // For these terminators the size is the full width: the circle gets r = 1, and the square runs
    // from 99 to 101.
    arc.SetSizeFrom(2);
    arc.SetSizeTo(2);
    return arc;
}

TKZVBaseItem& InterruptedArrowLine(TBenchLabel& l) {
    auto& arrow = *l.NewItem<TFakeArrowLine>();
    SetPoints(arrow, {{10 * mm, 20 * mm}, {60 * mm, 20 * mm}});
    // The ampersand here and the quotes in the font name must come out escaped, as &amp; and
    // &quot;.
    arrow.SetText(QStringLiteral("A&B"));
    arrow.SetTextPos(TKZVTextPos::tpMiddleRemove);
    arrow.SetFontName(QStringLiteral("Sans \"Mono\""));
    arrow.SetBold(true);
    // Comes last, after text, position and font are set. The caption then opens a gap from x = 30
    // to 40 about the middle of the line at 35.
    arrow.CalcSize(0);
    return arrow;
}

// Between (0, 0) and (30, 40) mm: 50.0 with the prefix R.
TKZVBaseItem& RadiusDimension(TBenchLabel& l) {
    // Changes the label's active style, which the dimension below uses without being given it;
    // another item in the same label would meet these settings too.
    TKZVDimStyle& style = l.ActiveDimStyle();
    style.SetPrefix(QStringLiteral("R"));
    // Without heads the output is just two extension lines, the dimension line and the text.
    style.SetHeadType(TKZVTermType::ttNone);
    auto& dim = *l.NewItem<TFakeDim>();
    // Sides of 30 and 40 mm give a length of 50. The extension lines run at right angles to that
    // direction, as (4, -3) does to (30, 40).
    SetPoints(dim, {{0, 0}, {30 * mm, 40 * mm}});
    dim.SetBase(8, 60 * mm, 0);
    dim.CalcSize(0);
    return dim;
}

TKZVBaseItem& SectorOf(TBenchLabel& l, float aSweep) {
    auto& sector = *l.NewItem<TFakeSector>();
    SetPoints(sector, {{50 * mm, 50 * mm}, {150 * mm, 150 * mm}});
    // Up to 180 degrees the large-arc flag is 0, from 181 it is 1. At 360 start and end coincide,
    // and an SVG arc between equal points draws nothing, so a circle is expected instead.
    sector.SetSweepAngle(aSweep);
    return sector;
}

TKZVBaseItem& ReversedRectangle(TBenchLabel& l) {
    auto& rect = *l.NewItem<TFakeRectangle>();
    // The corners are given in reverse; x, y, width and height must still come out as 20, 20, 60
    // and 40.
    SetPoints(rect, {{80 * mm, 60 * mm}, {20 * mm, 20 * mm}});
    // In thousandths of a millimetre, written as rx="2.50".
    rect.SetBaseRadio(2500);
    rect.SetFilled(false);
    return rect;
}

TKZVBaseItem& TwoPointBezier(TBenchLabel& l) {
    auto& curve = *l.NewItem<TFakeBezier>(2, false);
    // Too few points for a whole cubic segment: the path gets M with the first point and C with
    // the second alone.
    SetPoints(curve, {{10 * mm, 10 * mm}, {40 * mm, 25 * mm}});
    curve.SetFilled(false);
    return curve;
}

// The double blanks are those of the stroke and fill fragments, which begin with one.
const SvgCase kCases[] = {
    {"polyline with two arrows", TwoArrowPolyline,
     R"s(<polyline points="10,10 30,10 30,40"  stroke="#000000" fill="none" stroke-width="0.1" )s"
     R"s(stroke-dasharray="2 2" />)s"
     "\n"
     R"s(<line x1="10" y1="10" x2="11.85" y2="9.23"  stroke="#000000" stroke-width="0.1"/>)s"
     "\r\n"
     R"s(<line x1="10" y1="10" x2="11.85" y2="10.77"  stroke="#000000" stroke-width="0.1"/>)s"
     "\n"
     R"s(<polygon points="30,40 29.23,38.15 30.77,38.15"  fill="#FF0000"  stroke="#000000" stroke-width="0.1"/>)s"},
    {"arc with terminators", ArcWithTerminators,
     R"s(<path d="M 150,100 A 50,50 0 0,1 100,150"  stroke="#000000" fill="none" stroke-width="0.1"/>)s"
     "\n"
     R"s(<circle cx="150" cy="100" r="1"  fill="#FFFFFF"  stroke="#000000" stroke-width="0.1"/>)s"
     "\n"
     R"s(<rect x="99" y="149" width="2" height="2"  fill="none"  stroke="#000000" stroke-width="0.1"/>)s"},
    {"arrow line across its caption", InterruptedArrowLine,
     R"s(<line x1="10" y1="20" x2="30" y2="20"  stroke="#000000" stroke-width="0.1"/>)s"
     "\n"
     R"s(<line x1="40" y1="20" x2="60" y2="20"  stroke="#000000" stroke-width="0.1"/>)s"
     "\n"
     // centred on the line at (35, 20): the baseline (0.905 - 0.212) / 2 em below it
     R"s(<text x="35" y="21.21" font-family="Sans &quot;Mono&quot;" font-weight="bold" font-size="3.50" )s"
     R"s( fill="#000000" xml:space="preserve" text-anchor="middle")s"
     R"s( transform="rotate(0.0 35 20)">A&amp;B</text>)s"},
    {"dimension R50.0", RadiusDimension,
     R"s(<line x1="0" y1="0" x2="4" y2="-3"  stroke="#808080" stroke-width="0.1"/>)s"
     "\n"
     R"s(<line x1="30" y1="40" x2="34" y2="37"  stroke="#808080" stroke-width="0.1"/>)s"
     "\n"
     R"s(<line x1="2.80" y1="-2.10" x2="32.80" y2="37.90"  stroke="#808080" stroke-width="0.1"/>)s"
     "\n"
     // standing on the line at (17.80, 17.90): the baseline one descent (0.212 em) above it
     R"s(<text x="17.80" y="17.05" font-family="Arial" font-size="4"  fill="#000000" xml:space="preserve")s"
     R"s( text-anchor="middle" transform="rotate(0.0 17.80 17.90)">R50.0</text>)s"},
    {"sector of 180", [](auto& l) -> TKZVBaseItem& { return SectorOf(l, 180); },
     R"s(<path d="M100,100 L150,100 A50,50 0 0,1 50,100.00 Z"  fill="#FFFFFF"  stroke="#000000" stroke-width="0.1" />)s"},
    {"sector of 181", [](auto& l) -> TKZVBaseItem& { return SectorOf(l, 181); },
     R"s(<path d="M100,100 L150,100 A50,50 0 1,1 50.01,99.13 Z"  fill="#FFFFFF"  stroke="#000000" stroke-width="0.1" />)s"},
    {"sector of 360", [](auto& l) -> TKZVBaseItem& { return SectorOf(l, 360); },
     R"s(<circle cx="100" cy="100" r="50"  fill="#FFFFFF"  stroke="#000000" stroke-width="0.1" />)s"},
    {"reversed rectangle", ReversedRectangle,
     R"s(<rect x="20" y="20" width="60" height="40"  rx="2.50"  fill="none"  stroke="#000000" stroke-width="0.1"/>)s"},
    {"two-point Bezier curve", TwoPointBezier,
     R"s(<path d="M 10,10 C 40,25"  stroke="#000000" fill="none" stroke-width="0.1" stroke-linecap="round" />)s"},
};

TEST(ShapeSvg, EachShapeWritesItsElements) {
    for (const SvgCase& c : kCases) {
        // A new label for each case, since a maker may change the label's style.
        TBenchLabel label;
        label.Measure().SetLabelSizeMM(300, 300);
        EXPECT_EQ(SvgOf(c.make(label)).toStdString(), c.svg) << c.name;
    }
}

// Only the measured text is in the label unit: 50 mm are 2.0 inches.
TEST(ShapeSvg, AnInchLabelWritesTheSameNumbers) {
    for (const SvgCase& c : kCases) {
        TBenchLabel label(TKZVUnits::unINCH);
        label.Measure().SetLabelSizeMM(300, 300);
        // The angle brackets limit the replacement to the caption; the other cases have no such
        // text and are compared unchanged. 50 / 25.4 is 1.97, shown as 2.0.
        const QString svg = QString::fromUtf8(c.svg).replace(QStringLiteral(">R50.0<"), QStringLiteral(">R2.0<"));
        EXPECT_EQ(SvgOf(c.make(label)), svg) << c.name;
    }
}

}  // namespace

namespace {

// Lines interrupted for a caption only while there is one to show.
TEST(ShapeSvg, CaptionsInterruptTheirLineOnlyWhenShown) {
    TBenchLabel label;
    label.ActiveDimStyle().SetTextPos(TKZVTextPos::tpMiddleRemove);
    // An open arrow head is itself made of line elements and would upset the counts below.
    label.ActiveDimStyle().SetHeadType(TKZVTermType::ttNone);
    auto& dim = *label.NewItem<TFakeDim>();
    SetPoints(dim, {{0, 0}, {50 * mm, 0}});
    dim.CalcSize(0);
    EXPECT_EQ(SvgOf(dim).count(QStringLiteral("<line")), 4);  // two extension lines, the dimension line in two
    // Without the measured text there is no caption, so the dimension line stays whole: two
    // extension lines and one line make three.
    dim.SetTextMeasure(false);
    dim.CalcSize(0);
    EXPECT_EQ(SvgOf(dim).count(QStringLiteral("<line")), 3);
    EXPECT_FALSE(SvgOf(dim).contains(QStringLiteral("<text")));

    auto& arrow = *label.NewItem<TFakeArrowLine>();
    SetPoints(arrow, {{0, 0}, {50 * mm, 0}});
    arrow.SetTextPos(TKZVTextPos::tpMiddleRemove);
    arrow.CalcSize(0);
    // tpMiddleRemove alone does not split the line; this arrow line has no text yet.
    EXPECT_EQ(SvgOf(arrow).count(QStringLiteral("<line")), 1);
    // Any text splits the line in two, and its angle brackets must be escaped in the output.
    arrow.SetText(QStringLiteral("<5>"));
    arrow.CalcSize(0);
    EXPECT_EQ(SvgOf(arrow).count(QStringLiteral("<line")), 2);
    EXPECT_TRUE(SvgOf(arrow).contains(QStringLiteral(">&lt;5&gt;</text>")));
}

}  // namespace
