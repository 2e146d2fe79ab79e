/*
 * Checks a gauge item that shows a value as a share of its maximum, either as liquid in a disc or
 * as an arc. The gauge from MakeLevel starts at value 50 of 100, and the numbers expected below
 * build on that. Value and maximum are held to ranges and feed the display text, and the SVG
 * writer turns their ratio into a segment or a sweep. Two corner points carry the position, so the
 * centre and radius setters move them.
 */
#include "core/kzv_base_cmd.h"
#include "tests/items/contracts_marks.h"
#include "tests/items/marks_data.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// A gauge of radius 20 mm centred at (40, 40).
TFakeLevel& MakeLevel(TBenchLabel& aLabel) { return static_cast<TFakeLevel&>(LevelContract::New(aLabel)); }

TEST(BaseLevel, MaximumValueAndGapAreHeldToTheirRanges) {
    TBenchLabel label;
    TFakeLevel& level = MakeLevel(label);
    level.SetMaximum(1200);
    EXPECT_FLOAT_EQ(level.Maximum(), 1000);
    level.SetValue(150);
    // Lowering the maximum pulls a larger value down with it, here 150 to 100; the lower limit of
    // the value stays at -1000.
    level.SetMaximum(100);
    EXPECT_FLOAT_EQ(level.Value(), 100);
    level.SetValue(150);
    EXPECT_FLOAT_EQ(level.Value(), 100);
    level.SetValue(-2000);
    EXPECT_FLOAT_EQ(level.Value(), -1000);
    level.SetValue(NAN);
    EXPECT_FLOAT_EQ(level.Value(), -1000);
    level.SetValue(30);
    level.SetMaximum(-5);
    EXPECT_FLOAT_EQ(level.Maximum(), 0);
    EXPECT_FLOAT_EQ(level.Value(), 0);
    ExpectClamps([&](float v) { level.SetAngleGap(v); }, [&] { return level.AngleGap(); },
                 {{-3, 0}, {300, 270}, {90, 90}, {NAN, 0}});
}

// The value in percent of the maximum, by the format; a caption shows itself.
TEST(BaseLevel, DisplayTextFollowsValueMaximumFormatAndText) {
    TBenchLabel label;
    TFakeLevel& level = MakeLevel(label);
    EXPECT_EQ(level.DisplayText(), "50");
    level.SetData(TKZVFillType::ftNone, QString(), QStringLiteral("0.0"));
    level.SetMaximum(80);
    level.SetValue(20);
    EXPECT_EQ(level.DisplayText(), "25.0");
    level.SetValue(60);  // the value setter refreshes it too
    EXPECT_EQ(level.DisplayText(), "75.0");
    level.SetText(QStringLiteral("Tank"));
    EXPECT_EQ(level.DisplayText(), "Tank");
    level.SetText(QString());
    // A maximum of 0 gives 0 percent, where a plain division would not yield a number to print.
    level.SetMaximum(0);
    EXPECT_EQ(level.DisplayText(), "0.0");
}

TEST(BaseLevel, BoundValuesGiveThePrintText) {
    TBenchLabel label;
    TKZVData& data = *label.Data();
    data.SetJson(R"({"rows": [{"fill": "30"}]})");
    data.SetDataSel(QStringLiteral("rows"));
    data.SetLinkData(true);
    data.PrepareData();
    TFakeLevel& level = MakeLevel(label);
    level.SetMaximum(40);
    level.SetData(TKZVFillType::ftNone, QStringLiteral("~fill"), QStringLiteral("0.0"));
    EXPECT_EQ(level.StoredFillType(), TKZVFillType::ftField);
    EXPECT_TRUE(level.IsData());
    level.UpdateData(true);
    // The bound 30 of a maximum of 40 prints as 75.0, but the item's own value is not replaced: it
    // is the initial 50, cut to 40 by SetMaximum.
    EXPECT_EQ(level.PrintText(), "75.0");
    EXPECT_FLOAT_EQ(level.Value(), 40);
    level.SetData(TKZVFillType::ftCsv, QStringLiteral("=List"), QString());
    EXPECT_EQ(level.StoredFillType(), TKZVFillType::ftCsv);
    EXPECT_EQ(level.FillName(), "=List");
}

TEST(BaseLevel, CentreAndRadiusAreTheCirclesOnTheScaledLabel) {
    TBenchLabel label;
    label.SetEditorMode(TKZVEditorMode::emDrawing);
    label.Measure().SetLabelSizeMM(100, 80);
    label.Measure().SetDrawScale(2);
    auto& level = *label.NewItem<TFakeLevel>();
    SetPoints(level, {{0, 0}, {20000, 20000}});
    // The label spans 200 by 160 mm of the drawing.
    for (const auto& [set, centre] : {std::pair{5.0f, 10000}, std::pair{150.0f, 150000}, std::pair{195.0f, 190000}}) {
        // The whole disc is kept on the label: with a radius of 10 mm the centre is held between
        // 10 and 190 mm across, so 5 becomes 10 and 195 becomes 190.
        level.SetCenterX(set);
        EXPECT_EQ(level.Disc().X, centre) << set;
        EXPECT_EQ(level.GetPoint(1).bX, centre - 10000) << set;
        EXPECT_EQ(level.GetPoint(2).bX, centre + 10000) << set;
    }
    level.SetCenterY(170);
    EXPECT_EQ(level.BoundsRect(), TKZVRect::Create(180000, 140000, 200000, 160000));
    // The radius changes about the centre (190, 150), where the 170 set above was held.
    level.SetRadio(5);
    EXPECT_EQ(level.BoundsRect(), TKZVRect::Create(185000, 145000, 195000, 155000));
    EXPECT_EQ(level.GetBaseRadio(), 5000);
}

TEST(BaseLevel, HitsAndSnapsAsACircle) {
    TBenchLabel label;
    TFakeLevel& level = MakeLevel(label);
    EXPECT_TRUE(level.IsPointIn(100, 45000, 45000));
    EXPECT_FALSE(level.IsPointIn(100, 22000, 22000));  // a corner of the square
    level.SetFilled(false);
    EXPECT_FALSE(level.IsPointIn(100, 45000, 45000));
    // Without a fill only the rim counts: this point is 50 inside it, within the tolerance of 100.
    EXPECT_TRUE(level.IsPointIn(100, 59950, 40000));
    TKZVRef ref;
    EXPECT_TRUE(level.SnapPoint(500, TKZVSnap::snCenter, 40300, 39700, ref));
    EXPECT_EQ(ref.bX, 40000);
    EXPECT_FALSE(level.SnapPoint(500, TKZVSnap::snEnd, 40000, 40000, ref));
    EXPECT_FALSE(level.IsInRect(TKZVRect::Create(0, 0, 22000, 22000), true));
    // Partly inside is enough here: the rectangle's corner (30, 30) is about 14.1 mm from the
    // centre, while (22, 22) above is about 25.5 away and misses the disc, though it overlaps its
    // square.
    EXPECT_TRUE(level.IsInRect(TKZVRect::Create(0, 0, 30000, 30000), true));
}

TEST(BaseLevel, TurnsSwapTheDirection) {
    TBenchLabel label;
    TFakeLevel& level = MakeLevel(label);
    level.RotateLeft();
    EXPECT_EQ(level.LevelType(), TKZVLevelType::ltFluidHorz);
    level.SetLevelType(TKZVLevelType::ltRadialHorz);
    level.RotateRight();
    EXPECT_EQ(level.LevelType(), TKZVLevelType::ltRadialVert);
}

// The liquid's surface ends on the circle, not rounded: at 30 % upright,
// s = asin(0.4), the surface is the chord at x = 40 + 20 sin s = 48.
TEST(BaseLevel, FluidGaugesWriteTheLiquidSegment) {
    TBenchLabel label;
    TFakeLevel& level = MakeLevel(label);
    level.SetValue(30);
    const QStringList lines = SvgLines(level);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].toStdString(),
              R"(<circle cx="40" cy="40" r="20"  fill="#FFFFFF"  stroke="#000000" stroke-width="0.1"/>)");
    // The liquid takes 30 % of the 40 mm diameter, so 12 mm from x = 60 back to 48. Its ends lie
    // 20 cos s = 18.33 either side of y = 40, and the large-arc flag is 0 because the arc spans
    // less than half the circle.
    EXPECT_EQ(lines[1].toStdString(), R"(<path d="M 48,58.33 A 20 20 0 0,0  48,21.67"  fill="#FFD700"/>)");
    level.SetValue(70);
    EXPECT_TRUE(SvgLines(level)[1].contains(QStringLiteral(" 1 1,0 ")));
    level.SetLevelType(TKZVLevelType::ltFluidHorz);
    // Here the liquid stands at the bottom: 70 % of 40 mm is 28, up from y = 60 to 32.
    EXPECT_EQ(SvgLines(level)[1].toStdString(), R"(<path d="M 21.67,32 A 20 20 1 1,0  58.33,32"  fill="#FFD700"/>)");
}

TEST(BaseLevel, AFullGaugeIsTheDiscInTheValueColour) {
    TBenchLabel label;
    TFakeLevel& level = MakeLevel(label);
    // Held to 100. A segment would start and end at the same point, and SVG draws no arc between
    // equal points, so a full gauge is written as a circle.
    level.SetValue(150);
    EXPECT_EQ(SvgLines(level),
              QStringList{QStringLiteral(
                  R"(<circle cx="40" cy="40" r="20"  fill="#FFD700"  stroke="#000000" stroke-width="0.1"/>)")});
    level.SetLevelType(TKZVLevelType::ltRadialVert);
    EXPECT_EQ(
        SvgLines(level),
        QStringList(
            {QStringLiteral(R"(<circle cx="40" cy="40" r="20"  fill="#FFD700" stroke-width="0"/>)"),
             QStringLiteral(R"(<circle cx="40" cy="40" r="20" fill="none"  stroke="#000000" stroke-width="0.1"/>)")}));
}

// Gap 90 at half value: from 45 + 90 degrees, sweeping 135 degrees.
TEST(BaseLevel, RadialGaugesSweepTheValue) {
    TBenchLabel label;
    TFakeLevel& level = MakeLevel(label);
    level.SetLevelType(TKZVLevelType::ltRadialHorz);
    level.SetAngleGap(90);
    const QStringList lines = SvgLines(level);
    ASSERT_EQ(lines.size(), 2);
    // With y pointing down, 135 degrees is at the lower left and 270 at the top, so the arc ends
    // at (40, 20). The sweep is half of the 270 degrees that the gap leaves.
    const double a0 = 135 * M_PI / 180, a1 = 270 * M_PI / 180;
    const QString expected =
        QStringLiteral(R"(<path d="M %1,%2 A 20,20 0 0 1 %3,%4" fill="none"  stroke="#000000" stroke-width="0.1"/>)")
            .arg(40 + 20 * std::cos(a0), 0, 'f', 2)
            .arg(40 + 20 * std::sin(a0), 0, 'f', 2)
            .arg(QStringLiteral("40"), QStringLiteral("20"));
    EXPECT_EQ(lines[1].toStdString(), expected.toStdString());
    EXPECT_NEAR(40 + 20 * std::cos(a1), 40, 1e-9);
    // 90 % of 270 is 243 degrees, over a half turn, so the large-arc flag becomes 1.
    level.SetValue(90);
    EXPECT_TRUE(SvgLines(level)[1].contains(QStringLiteral(" 0 1 1 ")));
}

// No maximum, or a negative liquid: the gauge is drawn empty, never with NaN.
TEST(BaseLevel, UndefinedLevelsDrawAnEmptyGauge) {
    for (TKZVLevelType type : {TKZVLevelType::ltFluidVert, TKZVLevelType::ltRadialHorz}) {
        TBenchLabel label;
        TFakeLevel& level = MakeLevel(label);
        level.SetLevelType(type);
        // For the liquid at -5 of 100 the sine would be 1 + 2 * 0.05 = 1.1, beyond what asin
        // accepts, hence the search for nan.
        level.SetValue(-5);
        const QStringList negative = SvgLines(level);
        level.SetMaximum(0);
        level.SetValue(-5);
        const QStringList unbounded = SvgLines(level);
        for (const QStringList& lines : {negative, unbounded})
            for (const QString& line : lines) EXPECT_FALSE(line.contains(QStringLiteral("nan"))) << line.toStdString();
        EXPECT_EQ(unbounded.size(), 1) << static_cast<int>(type);
    }
}

TEST(BaseLevel, CaptionsAreEscapedAndTurned) {
    TBenchLabel label;
    TFakeLevel& level = MakeLevel(label);
    level.SetText(QStringLiteral("A<&\"B"));
    level.SetFontName(QStringLiteral("X&Y"));
    // The turn is written negated because a positive SVG angle turns clockwise. The caption is the
    // last line, so it is painted over the gauge.
    level.SetAngle(TKZVAngle::ag270);
    level.CalcSize(0);
    // Centred on (40, 40): the baseline (0.905 - 0.212) / 2 em of 3.75 mm below the centre.
    EXPECT_EQ(SvgLines(level).back().toStdString(),
              R"(<text x="40" y="41.30" font-family="X&amp;Y" font-size="3.75"  fill="#000000" xml:space="preserve")"
              R"( text-anchor="middle" transform="rotate(-270 40 40) ">A&lt;&amp;&quot;B</text>)");
}

// An inch label writes the numbers of a millimetre one.
TEST(BaseLevel, SvgIsInMillimetresOfTheDrawing) {
    QStringList written[2];
    int k = 0;
    for (TKZVUnits unit : {TKZVUnits::unMM, TKZVUnits::unINCH}) {
        TBenchLabel label(unit);
        TFakeLevel& level = MakeLevel(label);
        level.SetValue(30);
        level.SetText(QStringLiteral("30"));
        written[k++] = SvgLines(level);
    }
    EXPECT_EQ(written[0], written[1]);
}

TEST(BaseLevel, ValueColourAndCaptionAreUndone) {
    TBenchLabel label;
    TFakeLevel& level = MakeLevel(label);
    level.SetValueColor(0xFF112233);
    EXPECT_EQ(label.UndoTop()->Kind(), TKZVColorCmd::kKind);
    // The index tells which property the command restores: 5 for the value colour, 3 for the text.
    EXPECT_EQ(label.UndoTop()->Idx(), 5);
    level.SetText(QStringLiteral("one"));
    EXPECT_EQ(label.UndoTop()->Idx(), 3);
    level.SetBold(true);
    label.Undo();
    EXPECT_FALSE(level.Bold());
    label.Undo();
    EXPECT_TRUE(level.Text().isEmpty());
    // Undoing the caption must also rebuild the display text, back to the percent of the starting
    // value.
    EXPECT_TRUE(level.DisplayText() == "50");
    label.Undo();
    EXPECT_EQ(level.ValueColor(), 0xFFFFD700u);
    label.Redo();
    EXPECT_EQ(level.ValueColor(), 0xFF112233u);
}

}  // namespace
