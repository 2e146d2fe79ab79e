/*
 * Tests an arc item that can be set in two ways: by three points it passes through, or by two
 * angles and the corners of the box of its full circle. Two helpers build the item on a bench
 * label, and the tests then read back centre, radius, angles, sweep, points, bounds and SVG.
 * Coordinates are micrometres with Y growing downward, angles are radians, and a positive sweep
 * goes with ClockWise() being true.
 */
#include "tests/items/item_bench.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

TFakeArc& ArcThrough(TBenchLabel& aLabel, std::pair<int64_t, int64_t> a, std::pair<int64_t, int64_t> b,
                     std::pair<int64_t, int64_t> c) {
    // The label creates the item, so the returned reference is used while the caller's label is
    // alive.
    auto& arc = *aLabel.NewItem<TFakeArc>();
    arc.MoveBasePoint(1, a.first, a.second);
    arc.MoveBasePoint(2, b.first, b.second);
    arc.MoveBasePoint(3, c.first, c.second);
    return arc;
}

// An arc about (100, 100) mm of radius 50 mm, set by its angles (degrees).
TFakeArc& ArcByAngles(TBenchLabel& aLabel, double aStart, double aEnd) {
    aLabel.Measure().SetLabelSizeMM(300, 300);
    auto& arc = *aLabel.NewItem<TFakeArc>();
    arc.SetStartAngle(aStart * kPi / 180);
    arc.SetEndAngle(aEnd * kPi / 180);
    // The corners are those of the full circle, not of the visible part: 50 to 150 mm on both axes
    // gives centre 100 mm and radius 50 mm.
    SetPoints(arc, {{50000, 50000}, {150000, 150000}});
    return arc;
}

TEST(BaseArc, ThreePointsEitherWay) {
    struct Case {
        const char* name;
        std::pair<int64_t, int64_t> a, b, c;
        double start, end, sweep;
        bool clockWise;
    };
    // Both cases lie on one circle, centre (1000, 0) and radius 1000. Swapping the end points
    // swaps the angles and flips the sign of the sweep, as the arc still has to pass through
    // (1000, 1000), which is at angle pi/2.
    const Case cases[] = {
        {"left to right over the bottom", {0, 0}, {1000, 1000}, {2000, 0}, kPi, 0, -kPi, false},
        {"right to left over the bottom", {2000, 0}, {1000, 1000}, {0, 0}, 0, kPi, kPi, true},
    };
    for (const Case& c : cases) {
        TBenchLabel label;
        auto& arc = ArcThrough(label, c.a, c.b, c.c);
        EXPECT_EQ(arc.BaseCenterX(), 1000) << c.name;
        EXPECT_EQ(arc.BaseCenterY(), 0) << c.name;
        EXPECT_EQ(arc.BaseRadio(), 1000) << c.name;
        EXPECT_NEAR(arc.StartAngle(), c.start, 1e-9) << c.name;
        EXPECT_NEAR(arc.EndAngle(), c.end, 1e-9) << c.name;
        EXPECT_NEAR(arc.SweepAngle(), c.sweep, 1e-9) << c.name;
        EXPECT_EQ(arc.ClockWise(), c.clockWise) << c.name;
        EXPECT_EQ(arc.GetPto(4), (TKZVPto{1000, 1000})) << c.name;
        EXPECT_EQ(arc.GetPoint(1), (TKZVPto{0, -1000})) << c.name;
        EXPECT_EQ(arc.GetPoint(2), (TKZVPto{2000, 1000})) << c.name;
    }
}

TEST(BaseArc, CollinearPointsKeepTheCircle) {
    TBenchLabel label;
    auto& arc = ArcThrough(label, {0, 0}, {1000, 1000}, {2000, 0});
    // All three points now have Y = 0, so no circle passes through them. The old radius stays
    // while point 2 itself still takes the new place.
    arc.MoveBasePoint(2, 1000, 0);
    EXPECT_EQ(arc.BaseRadio(), 1000);
    EXPECT_EQ(arc.GetPto(2), (TKZVPto{1000, 0}));
}

TEST(BaseArc, AnArcOverZeroDegreesHasItsMiddleThereAndGrowsTheBoxRight) {
    TBenchLabel label;
    auto& arc = ArcByAngles(label, 350, 10);
    EXPECT_TRUE(arc.ClockWise());
    // The end angle is smaller than the start, so the sweep has to wrap: 10 - 350 + 360 = 20
    // degrees, not -340.
    EXPECT_NEAR(arc.SweepAngle(), 20 * kPi / 180, 1e-9);
    EXPECT_EQ(arc.GetPto(4), (TKZVPto{150000, 100000}));
    // -1 stands for a bound not set yet; otherwise minX would stay at -1 rather than become
    // 149240.
    int64_t minX = -1, maxX = -1, minY = -1, maxY = -1;
    arc.UnionBounds(minX, maxX, minY, maxY);
    EXPECT_EQ(maxX, 150000);
    EXPECT_EQ(minX, 149240);  // cos 10 degrees
    EXPECT_EQ(minY, 91318);
    EXPECT_EQ(maxY, 108682);
}

TEST(BaseArc, SetByItsCentreFromZeroToAQuarterSweepsAQuarter) {
    TBenchLabel label;
    auto& arc = ArcByAngles(label, 0, 90);
    EXPECT_NEAR(arc.SweepAngle(), kPi / 2, 1e-9);
    EXPECT_TRUE(arc.ClockWise());
    EXPECT_EQ(arc.GetPto(1), (TKZVPto{150000, 100000}));
    EXPECT_EQ(arc.GetPto(3), (TKZVPto{100000, 150000}));
    // The middle lies at 45 degrees: 100000 + 50000 x cos 45 = 135355.
    EXPECT_EQ(arc.GetPto(4), (TKZVPto{135355, 135355}));
    EXPECT_EQ(SvgOf(arc).toStdString(),
              R"(<path d="M 150,100 A 50,50 0 0,1 100,150"  stroke="#000000" fill="none" stroke-width="0.1"/>)");
}

TEST(BaseArc, LargeArcFlagFollowsTheSweep) {
    TBenchLabel quarter;
    EXPECT_TRUE(SvgOf(ArcByAngles(quarter, 0, 90)).contains(QStringLiteral(" 0 0,1 ")));
    TBenchLabel threeQuarters;
    // 270 degrees is more than half a turn, so the first flag becomes 1 while the direction flag
    // stays 1.
    EXPECT_TRUE(SvgOf(ArcByAngles(threeQuarters, 0, 270)).contains(QStringLiteral(" 0 1,1 ")));
}

TEST(BaseArc, ALeftTurnTurnsItsAngles) {
    TBenchLabel label;
    auto& arc = ArcByAngles(label, 0, 90);
    arc.RotateLeft();
    // A left turn takes 90 degrees off both angles: 0 wraps to 270 and 90 becomes 0, which leaves
    // the sweep unchanged.
    EXPECT_NEAR(arc.StartAngle(), 3 * kPi / 2, 1e-9);
    EXPECT_NEAR(arc.EndAngle(), 0, 1e-9);
    EXPECT_NEAR(arc.SweepAngle(), kPi / 2, 1e-9);
    // The centre (100, 100) mm goes to (100, 300 - 100) mm on the turned label.
    EXPECT_EQ(arc.BaseCenterX(), 100000);
    EXPECT_EQ(arc.BaseCenterY(), 200000);
    EXPECT_EQ(arc.GetPto(1), (TKZVPto{100000, 150000}));
}

TEST(BaseArc, AMoveStopsAtTheLabelEdgeItsArcReaches) {
    TBenchLabel label;
    auto& arc = ArcByAngles(label, 350, 10);
    SetPoints(arc, {{200000, 50000}, {300000, 150000}});  // the rightmost point on the right edge
    int64_t dX = 5000, dY = 0;
    // The box reaches 300 mm, the label's width, so nothing is left of the 5 mm to the right.
    arc.CheckMove(dX, dY, TKZVMoveOpt::moAll);
    EXPECT_EQ(dX, 0);
    dX = -5000;
    arc.CheckMove(dX, dY, TKZVMoveOpt::moAll);
    EXPECT_EQ(dX, -5000);
}

TEST(BaseArc, PasteMovesTheArcPointsWithIt) {
    TBenchLabel label;
    // These points lie on a circle about (30000, 30000) of radius 20000.
    auto& arc = ArcThrough(label, {10000, 30000}, {30000, 10000}, {50000, 30000});
    label.AddToSelection(&arc);
    label.CopySelection();
    label.PasteFromMemCopy();
    auto& pasted = static_cast<TFakeArc&>(*label.GetItem(2));
    for (int32_t i = 1; i <= 4; ++i) {
        // The paste is shifted by 2 mm on both axes; one micrometre is allowed for rounding of the
        // recomputed points.
        EXPECT_NEAR(pasted.GetPto(i).bX, arc.GetPto(i).bX + 2000, 1) << i;
        EXPECT_NEAR(pasted.GetPto(i).bY, arc.GetPto(i).bY + 2000, 1) << i;
    }
}

}  // namespace
