/*
 * Checks plane geometry on 64-bit coordinates with figures small enough to verify by hand, then
 * repeats the critical formulas near 10^9, where products no longer fit 64 bits. Many functions
 * return a bool and write their results through reference parameters. Those outputs are often
 * preset to -1, which shows whether a refused call left them alone, a point on which the functions
 * differ. Arc tests chain two functions: the centre, radius, start and sweep found from three
 * points feed the hit test. Most angles are radians, but some functions take or return degrees.
 */
#include "core/kzv_utils_draw2d.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

TEST(Draw2D, DistanceOfAxisAndSlopedSegments) {
    struct Case {
        int64_t x1, y1, x2, y2;
        int32_t d;
    } cases[] = {{0, 0, 3, 4, 5}, {5, 5, 5, -2, 7}, {1, 1, 1, 1, 0}, {0, 0, -7, 0, 7}, {0, 0, 1, 1, 1}};
    for (const auto& c : cases) EXPECT_EQ(TDraw2D::Distance(c.x1, c.y1, c.x2, c.y2), c.d) << c.x2 << "," << c.y2;
}

// The value is the cross product of the line's direction and the vector to the point: 10 * 5 - 0 *
// 5 = 50. The last point lies beyond the segment's end and still gives 0, so the line counts as
// endless.
TEST(Draw2D, PointSideSignTellsTheSide) {
    EXPECT_EQ(TDraw2D::PointSide(0, 0, 10, 0, 5, 5), 50);
    EXPECT_EQ(TDraw2D::PointSide(0, 0, 10, 0, 5, -5), -50);
    EXPECT_EQ(TDraw2D::PointSide(0, 0, 10, 0, 20, 0), 0);
}

// The last value is one below 10^18. As a double it rounds up to 10^18, whose root is 10^9, so a
// floating-point root alone would come out one too high.
TEST(Draw2D, IntegerSquareRootTruncates) {
    struct Case {
        int64_t v, r;
    } cases[] = {{0, 0}, {1, 1}, {15, 3}, {16, 4}, {1000000000000000000, 1000000000}, {999999999999999999, 999999999}};
    for (const auto& c : cases) EXPECT_EQ(TDraw2D::Int64Sqrt(c.v), c.r) << c.v;
}

TEST(Draw2D, DistanceAndAngleOfPointToLine) {
    EXPECT_EQ(TDraw2D::DistancePointToLine(0, 5, 0, 0, 10, 0), 5);
    // A line of zero length has no direction and gives 0, not the distance 5 to its point.
    EXPECT_EQ(TDraw2D::DistancePointToLine(3, 4, 0, 0, 0, 0), 0);
    // The angle is measured at the line's first end, between the line and the ray to the point,
    // and is in degrees.
    EXPECT_DOUBLE_EQ(TDraw2D::AnglePointToLine(0, 10, 0, 0, 10, 0), 90);
    EXPECT_NEAR(TDraw2D::AnglePointToLine(10, 10, 0, 0, 10, 0), 45, 1e-9);
}

TEST(Draw2D, NormalizeAngleKeepsZeroToFullTurn) {
    // The range is closed at both ends: a full turn stays 2 pi and is not folded to 0. Going past
    // it takes a turn off, so 7 becomes about 0.717.
    struct Case {
        double in, out;
    } cases[] = {{-kPi / 2, 3 * kPi / 2}, {2 * kPi, 2 * kPi}, {7, 7 - 2 * kPi}, {0, 0}, {1, 1}};
    for (const auto& c : cases) EXPECT_NEAR(TDraw2D::NormalizeAngle(c.in), c.out, 1e-12) << c.in;
}

TEST(Draw2D, AngleRangesAcrossPlusMinusPi) {
    // The angle comes first, then the two ends. A range whose start is greater than its end runs
    // across pi, so 3/4 pi to -3/4 pi holds pi and not 0.
    EXPECT_TRUE(TDraw2D::IsAngleWithinArc(kPi, 3 * kPi / 4, -3 * kPi / 4));
    EXPECT_FALSE(TDraw2D::IsAngleWithinArc(0, 3 * kPi / 4, -3 * kPi / 4));
    EXPECT_TRUE(TDraw2D::IsAngleWithinArc(0, -1, 1));
    // Here the two ends come first and the flag gives the direction. With true the range rises
    // from start to end, so 2 to 0 passes 3 on its way to the full turn. With false, 0 to 2 runs
    // the other way round and misses 1.
    EXPECT_TRUE(TDraw2D::ArcContainsAngle(0, 2, 1, true));
    EXPECT_FALSE(TDraw2D::ArcContainsAngle(0, 2, 1, false));
    EXPECT_TRUE(TDraw2D::ArcContainsAngle(2, 0, 3, true));
}

TEST(Draw2D, IntersectLinesOfCrossingParallelAndTouchingSegments) {
    struct Case {
        int64_t x1, y1, x2, y2, x3, y3, x4, y4;
        // With cross set, the meeting point must lie on both segments, and endLine decides whether
        // a shared end is enough. Without cross the segments count as endless lines: the last pair
        // meets at (10, 10), outside the second segment, and is accepted.
        bool cross, endLine, result;
        int64_t xi, yi;
    } cases[] = {
        {0, 0, 10, 10, 0, 10, 10, 0, false, false, true, 5, 5},
        {0, 0, 10, 10, 0, 10, 10, 0, true, false, true, 5, 5},
        {0, 0, 10, 0, 0, 5, 10, 5, false, false, false, -1, -1},
        {0, 0, 10, 10, 10, 10, 20, 0, true, false, false, 10, 10},
        {0, 0, 10, 10, 10, 10, 20, 0, true, true, true, 10, 10},
        {0, 0, 10, 10, 20, 0, 30, -10, true, true, false, 10, 10},
        {0, 0, 10, 10, 20, 0, 30, -10, false, false, true, 10, 10},
    };
    for (const auto& c : cases) {
        // Only the parallel pair leaves these presets in place. A crossing that is refused is
        // still written, so the outputs alone do not tell success.
        int64_t xi = -1, yi = -1;
        EXPECT_EQ(TDraw2D::IntersectLines(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, c.cross, c.endLine, xi, yi),
                  c.result);
        EXPECT_EQ(xi, c.xi);
        EXPECT_EQ(yi, c.yi);
    }
}

// The segment is lengthened until it reaches the vertical line x = 0. Its nearer end (10, 10)
// moves to (0, 10) and is returned first, whichever way round the segment was given. A segment
// that already lies across the line is refused and the outputs stay untouched.
TEST(Draw2D, ExtendLinesMovesTheNearerEndToTheLine) {
    struct Case {
        int64_t x3, y3, x4, y4;
        bool result;
        int64_t ax1, ay1, ax2, ay2;
    } cases[] = {
        {50, 10, 10, 10, true, 0, 10, 50, 10},
        {10, 10, 50, 10, true, 0, 10, 50, 10},
        {-10, 10, 10, 10, false, -1, -1, -1, -1},
    };
    for (const auto& c : cases) {
        int64_t a1 = -1, b1 = -1, a2 = -1, b2 = -1;
        EXPECT_EQ(TDraw2D::ExtendLines(0, 0, 0, 100, c.x3, c.y3, c.x4, c.y4, 0, 0, a1, b1, a2, b2), c.result);
        EXPECT_EQ((std::array{a1, b1, a2, b2}), (std::array{c.ax1, c.ay1, c.ax2, c.ay2}));
    }
    int64_t a1 = 0, b1 = 0, a2 = 0, b2 = 0;
    // A parallel segment is refused too, but here the outputs receive the unchanged segment.
    EXPECT_FALSE(TDraw2D::ExtendLines(0, 0, 0, 100, 10, 0, 10, 50, 0, 0, a1, b1, a2, b2));
    EXPECT_EQ((std::array{a1, b1, a2, b2}), (std::array<int64_t, 4>{10, 0, 10, 50}));
}

TEST(Draw2D, JoinLinesTrimsThePickedSideOrGrowsToTheCorner) {
    std::array<int64_t, 8> out{};
    // The names are references to the elements of out, so each call writes straight into the array
    // that is compared afterwards.
    auto& [a1, b1, a2, b2, a3, b3, a4, b4] = out;
    // After the two segments come one picked point for each. The lines cross at (5, 5): picking
    // (8, 8) keeps the half up to (10, 10), picking (2, 8) keeps the half from (0, 10). The corner
    // replaces the end that is cut off, and the order of the ends stays.
    EXPECT_TRUE(TDraw2D::JoinLines(0, 0, 10, 10, 0, 10, 10, 0, 8, 8, 2, 8, a1, b1, a2, b2, a3, b3, a4, b4));
    EXPECT_EQ(out, (std::array<int64_t, 8>{5, 5, 10, 10, 0, 10, 5, 5}));
    // a vertical segment keeps the pressed side as a horizontal one does
    for (int64_t py : {20, 80}) {
        // The second segment stops at x = 10, short of the first, so its nearer end is carried on
        // to (0, 50) and its far end stays.
        EXPECT_TRUE(TDraw2D::JoinLines(0, 0, 0, 100, 60, 50, 10, 50, 0, py, 30, 50, a1, b1, a2, b2, a3, b3, a4, b4));
        const auto kept = py < 50 ? std::array<int64_t, 4>{0, 0, 0, 50} : std::array<int64_t, 4>{0, 50, 0, 100};
        EXPECT_EQ((std::array{a1, b1, a2, b2}), kept) << py;
        EXPECT_EQ((std::array{a3, b3, a4, b4}), (std::array<int64_t, 4>{60, 50, 0, 50})) << "grows to the corner";
    }
    // The second picked point is the corner (20, 0) itself, so it favours neither side, and the
    // half towards the segment's second end is kept.
    EXPECT_TRUE(TDraw2D::JoinLines(0, 0, 10, 0, 20, -5, 20, 5, 0, 0, 20, 0, a1, b1, a2, b2, a3, b3, a4, b4));
    EXPECT_EQ(out, (std::array<int64_t, 8>{0, 0, 20, 0, 20, 0, 20, 5}));
    // Parallel lines have no corner: the call fails and hands both segments back unchanged.
    EXPECT_FALSE(TDraw2D::JoinLines(0, 0, 10, 0, 0, 5, 10, 5, 0, 0, 0, 0, a1, b1, a2, b2, a3, b3, a4, b4));
    EXPECT_EQ(out, (std::array<int64_t, 8>{0, 0, 10, 0, 0, 5, 10, 5}));
}

TEST(Draw2D, PerpendicularFootOnAxisAndObliqueLines) {
    struct Case {
        int64_t x1, y1, x2, y2, px, py;
        // With cross set, the foot must fall within the segment: for the point (5, 20) the foot
        // (0, 20) is refused with it and accepted without it. A point already on the line is
        // refused, and a refusal leaves the outputs untouched.
        bool cross, result;
        // The foot is returned in 32 bits although the inputs have 64.
        int32_t xi, yi;
    } cases[] = {
        {0, 0, 0, 10, 5, 4, true, true, 0, 4},      {0, 0, 0, 10, 0, 4, false, false, -1, -1},
        {0, 0, 0, 10, 5, 20, true, false, -1, -1},  {0, 0, 0, 10, 5, 20, false, true, 0, 20},
        {0, 0, 10, 0, 4, 5, true, true, 4, 0},      {0, 0, 10, 10, 10, 0, true, true, 5, 5},
        {0, 0, 10, 10, 30, 0, true, false, -1, -1}, {0, 0, 10, 10, 3, 3, false, false, -1, -1},
    };
    for (const auto& c : cases) {
        int32_t xi = -1, yi = -1;
        EXPECT_EQ(TDraw2D::LinePerpenFromPoint(c.x1, c.y1, c.x2, c.y2, c.px, c.py, c.cross, xi, yi), c.result);
        EXPECT_EQ(xi, c.xi);
        EXPECT_EQ(yi, c.yi);
    }
}

TEST(Draw2D, CirclesThroughTwoAndThreePoints) {
    int64_t cx = 0, cy = 0, r = 0;
    // The two points are the ends of a diameter, so the centre is their midpoint.
    EXPECT_TRUE(TDraw2D::CircleTwoPoints(0, 0, 20, 0, cx, cy, r));
    EXPECT_EQ((std::array{cx, cy, r}), (std::array<int64_t, 3>{10, 0, 10}));
    EXPECT_TRUE(TDraw2D::CircleThreePoints(0, 0, 10, 10, 20, 0, cx, cy, r));
    EXPECT_EQ((std::array{cx, cy, r}), (std::array<int64_t, 3>{10, 0, 10}));
    // Three points on one line have no common circle.
    EXPECT_FALSE(TDraw2D::CircleThreePoints(0, 0, 10, 10, 20, 20, cx, cy, r));
}

TEST(Draw2D, ArcThroughThreePoints) {
    int64_t cx = 0, cy = 0, r = 0;
    double start = 0, end = 0, sweep = 0;
    bool clockWise = true;
    // Seen from the centre (10, 0) the points lie at pi, pi/2 and 0. The angle falls, so the sweep
    // is -pi and clockWise is false. The reversed points rise and give +pi and true, which matches
    // a Y axis pointing down. ASSERT is used because the following checks read the outputs.
    ASSERT_TRUE(TDraw2D::ArcThreePoints(0, 0, 10, 10, 20, 0, cx, cy, r, start, end, sweep, clockWise));
    EXPECT_EQ((std::array{cx, cy, r}), (std::array<int64_t, 3>{10, 0, 10}));
    EXPECT_DOUBLE_EQ(start, kPi);
    EXPECT_DOUBLE_EQ(end, 0);
    EXPECT_FALSE(clockWise);
    EXPECT_DOUBLE_EQ(sweep, -kPi);
    ASSERT_TRUE(TDraw2D::ArcThreePoints(20, 0, 10, 10, 0, 0, cx, cy, r, start, end, sweep, clockWise));
    EXPECT_TRUE(clockWise);
    EXPECT_DOUBLE_EQ(sweep, kPi);
    EXPECT_FALSE(TDraw2D::ArcThreePoints(0, 0, 5, 5, 10, 10, cx, cy, r, start, end, sweep, clockWise));
}

TEST(Draw2D, LineCrossCircleCountsMeetingPoints) {
    struct Case {
        int64_t y;
        int16_t count;
        std::array<int64_t, 4> points;
    } cases[] = {{0, 2, {10, 0, -10, 0}}, {10, 1, {0, 10, -1, -1}}, {11, 0, {-1, -1, -1, -1}}};
    // The segment starts at x = 0, yet for y = 0 the point (-10, 0) is reported as well, so the
    // line counts as endless. A tangent writes one point and leaves the second pair alone.
    for (const auto& c : cases) {
        std::array<int64_t, 4> p{-1, -1, -1, -1};
        EXPECT_EQ(TDraw2D::LineCrossCircle(0, c.y, 20, c.y, 0, 0, 10, p[0], p[1], p[2], p[3]), c.count);
        EXPECT_EQ(p, c.points);
    }
}

TEST(Draw2D, ArrowHeadsAndTicks) {
    int64_t a = 0, b = 0, c = 0, d = 0;
    // The cast selects the integer overload, as a plain 0 would convert to float just as well. The
    // barbs lie 30 degrees either side of the shaft: 10 * cos 30 = 8.66 back from the tip gives
    // 91, and 10 * sin 30 gives 5 to each side.
    EXPECT_TRUE(TDraw2D::DrawArrow(int64_t(0), 0, 100, 0, 10, a, b, c, d, 6));
    EXPECT_EQ((std::array{a, b, c, d}), (std::array<int64_t, 4>{91, 5, 91, -5}));
    EXPECT_FALSE(TDraw2D::DrawArrow(int64_t(0), 0, 100, 0, 0, a, b, c, d, 6));
    // This overload takes the tip, the size and then a quarter-turn direction. ag0 matches a line
    // running towards +X, and ag90 points towards -Y, which puts the barbs at positive Y.
    EXPECT_TRUE(TDraw2D::DrawArrow(int64_t(100), 0, 10, TKZVAngle::ag0, a, b, c, d, 6));
    EXPECT_EQ((std::array{a, b, c, d}), (std::array<int64_t, 4>{91, 5, 91, -5}));
    EXPECT_TRUE(TDraw2D::DrawArrow(int64_t(0), 0, 10, TKZVAngle::ag90, a, b, c, d, 6));
    EXPECT_EQ((std::array{a, b, c, d}), (std::array<int64_t, 4>{5, 9, -5, 9}));
    // A counter-clockwise arc ending at (100, 0) about the origin arrives heading -Y.
    EXPECT_TRUE(TDraw2D::DrawArrowArc(0, 0, 100, 0, 10, a, b, c, d, false, 6));
    EXPECT_EQ((std::array{a, b, c, d}), (std::array<int64_t, 4>{105, 9, 95, 9}));

    float fa = 0, fb = 0, fc = 0, fd = 0;
    EXPECT_TRUE(TDraw2D::DrawArrow(0.0f, 0.0f, 100.0f, 0.0f, 10, fa, fb, fc, fd, 6));
    EXPECT_NEAR(fa, 91.3397f, 1e-3);
    EXPECT_NEAR(fb, 5.0f, 1e-4);
    // The float overload takes the angle before the size, the reverse of the integer one with a
    // TKZVAngle.
    EXPECT_TRUE(TDraw2D::DrawArrow(100.0f, 0.0f, 0.0f, 10, fa, fb, fc, fd, 6));
    EXPECT_NEAR(fd, -5.0f, 1e-4);

    // The tick is centred on the line's end and slants at 45 degrees: 10 * 0.707 gives 7 in each
    // direction. DrawRight is its mirror image, and a size of 0 draws nothing.
    EXPECT_TRUE(TDraw2D::DrawLeft(int64_t(0), 0, 100, 0, 10, a, b, c, d));
    EXPECT_EQ((std::array{a, b, c, d}), (std::array<int64_t, 4>{93, -7, 107, 7}));
    EXPECT_TRUE(TDraw2D::DrawRight(int64_t(0), 0, 100, 0, 10, a, b, c, d));
    EXPECT_EQ((std::array{a, b, c, d}), (std::array<int64_t, 4>{93, 7, 107, -7}));
    EXPECT_FALSE(TDraw2D::DrawLeft(0.0f, 0.0f, 100.0f, 0.0f, 0, fa, fb, fc, fd));
}

TEST(Draw2D, ParallelLines) {
    int64_t a = 0, b = 0, c = 0, d = 0;
    EXPECT_TRUE(TDraw2D::DrawParallelLine(0, 0, 10, 0, 5, a, b, c, d));
    EXPECT_EQ((std::array{a, b, c, d}), (std::array<int64_t, 4>{0, 5, 10, 5}));
    EXPECT_FALSE(TDraw2D::DrawParallelLine(0, 0, 10, 0, 0, a, b, c, d));

    // The point (5, -3) only chooses the side. The distance is the 4 after it, so the line lands
    // at -4 and not at -3.
    TDraw2D::DrawParalLine(0, 0, 10, 0, 5, -3, 4, a, b, c, d);
    EXPECT_EQ((std::array{a, b, c, d}), (std::array<int64_t, 4>{0, -4, 10, -4}));
    TDraw2D::DrawParalLine(0, 0, 10, 0, 5, 3, 4, a, b, c, d);
    EXPECT_EQ((std::array{a, b, c, d}), (std::array<int64_t, 4>{0, 4, 10, 4}));

    // The midpoint (5, 0) is shifted by 4 at a right angle to the line. The cast again selects the
    // integer overload.
    TDraw2D::PosMidParal(int64_t(0), 0, 10, 0, 4, a, b);
    EXPECT_EQ((std::array{a, b}), (std::array<int64_t, 2>{5, 4}));
    float fx = 0, fy = 0;
    TDraw2D::PosMidParal(0.0f, 0.0f, 10.0f, 0.0f, 2.5f, fx, fy);
    EXPECT_FLOAT_EQ(fx, 5);
    EXPECT_FLOAT_EQ(fy, 2.5f);

    const TKZVPtoA square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const TKZVPtoA out = TDraw2D::PoligonParalel(square, 2, false);
    const TKZVPtoA in = TDraw2D::PoligonParalel(square, 2, true);
    EXPECT_EQ(out, (TKZVPtoA{{0, 2}, {8, 0}, {10, 8}, {2, 10}}));
    EXPECT_EQ(in, (TKZVPtoA{{0, -2}, {12, 0}, {10, 12}, {-2, 10}}));
}

TEST(Draw2D, LinkBendPointsBySplit) {
    // The height 51 is odd on purpose: its half, 25.5, comes out as 25.
    const TKZVBase p1{0, 0}, p2{100, 51};
    struct Case {
        uint16_t pos1, pos2;
        TKZVBase pt1, pt2;
    } cases[] = {
        {0, 13, {50, 0}, {50, 51}},  {14, 7, {50, 0}, {50, 51}},  {60, 2, {50, 0}, {50, 51}},
        {3, 10, {0, 25}, {100, 25}}, {11, 5, {0, 25}, {100, 25}}, {2, 3, {-1, -1}, {-1, -1}},
    };
    // The first three pairs split the link at half its width, the next two at half its height. The
    // pair 2 and 3 writes neither point, so a caller has to set them beforehand.
    for (const auto& c : cases) {
        TKZVBase pt1{-1, -1}, pt2{-1, -1};
        TDraw2D::CurvePoints(p1, p2, c.pos1, c.pos2, pt1, pt2);
        EXPECT_EQ((std::array{pt1.X, pt1.Y, pt2.X, pt2.Y}), (std::array{c.pt1.X, c.pt1.Y, c.pt2.X, c.pt2.Y}))
            << c.pos1 << "-" << c.pos2;
    }
}

TEST(Draw2D, HitTestsOfLinesCirclesAndEllipses) {
    // The limit is strict: a difference of 2 is within 3, a difference of 3 is not.
    EXPECT_TRUE(TDraw2D::CursorOnPos(10, 10, 12, 8, 3));
    EXPECT_FALSE(TDraw2D::CursorOnPos(10, 10, 13, 10, 3));
    EXPECT_TRUE(TDraw2D::PointInLine(0, 0, 0, 100, 500, 50, 1));  // vertical: X is not tested
    EXPECT_FALSE(TDraw2D::PointInLine(0, 0, 0, 100, 0, 101, 1));
    // At x = 50 the line is at y = 50, so the point is 3 off vertically and a tolerance of 3 still
    // accepts it.
    EXPECT_TRUE(TDraw2D::PointInLine(0, 0, 100, 100, 50, 53, 3));
    EXPECT_FALSE(TDraw2D::PointInLine(0, 0, 100, 100, 50, 57, 2));
    // The tolerance widens the disc and its edge counts: 12 is within 10 + 2, 13 is not.
    // PointOnCircle applies the tolerance to the outline, so a point halfway to the centre misses.
    EXPECT_TRUE(TDraw2D::PointInCircle(0, 0, 10, 12, 0, 2));
    EXPECT_FALSE(TDraw2D::PointInCircle(0, 0, 10, 13, 0, 2));
    EXPECT_TRUE(TDraw2D::PointOnCircle(0, 0, 10, 0, 9, 1));
    EXPECT_FALSE(TDraw2D::PointOnCircle(0, 0, 10, 0, 5, 1));
    // 20 and 10 are half-axes, and a point on the edge counts as inside.
    EXPECT_TRUE(TDraw2D::PointInEllipse(0, 0, 20, 10, 20, 0));
    EXPECT_FALSE(TDraw2D::PointInEllipse(0, 0, 20, 10, 0, 11));
    EXPECT_TRUE(TDraw2D::PointOnEllipse(0, 0, 20, 10, 0, 10, 4));
    EXPECT_FALSE(TDraw2D::PointOnEllipse(0, 0, 20, 10, 0, 5, 4));
    // The result is true on the side where PointSide is negative: for (5, 4) against the diagonal
    // it would be 10 * 4 - 10 * 5 = -10.
    EXPECT_TRUE(TDraw2D::PosPoint(0, 0, 10, 0, 5, -1));
    EXPECT_TRUE(TDraw2D::PosPoint(0, 0, 0, 10, 1, 5));
    EXPECT_TRUE(TDraw2D::PosPoint(0, 0, 10, 10, 5, 4));
    EXPECT_FALSE(TDraw2D::PosPoint(0, 0, 10, 10, 5, 6));
}

TEST(Draw2D, PointInBezierSamplesBothEnds) {
    // Both ends must be sampled, so a loop that stops short of the last parameter value would miss
    // (100, 0). The point (50, 0) lies on the chord, far below the curve, and is refused.
    EXPECT_TRUE(TDraw2D::PointInBezier(0, 0, 10, 50, 90, 50, 100, 0, 0, 0, 1));
    EXPECT_TRUE(TDraw2D::PointInBezier(0, 0, 10, 50, 90, 50, 100, 0, 100, 0, 1));
    EXPECT_TRUE(TDraw2D::PointInBezier(0, 0, 10, 50, 90, 50, 100, 0, 50, 37, 2));  // B(0.5) = (50, 37.5)
    EXPECT_FALSE(TDraw2D::PointInBezier(0, 0, 10, 50, 90, 50, 100, 0, 50, 0, 5));
}

// A hit needs both the radius and the angle to fit. (70, 70) is 98.99 from the centre, within 5 of
// 100, while (50, 50) has the right angle but is only 70.7 away. A sweep of pi/2 from 7/4 pi ends
// at pi/4 after passing 0, so (100, 0) is hit and (0, 100) is not.
TEST(Draw2D, PointInArcAcceptsTheSweptAnglesOfEitherSign) {
    struct Case {
        int64_t x, y;
        double start, sweep;
        bool hit;
    } cases[] = {
        {70, 70, 0, kPi / 2, true},  // positive sweep: 0 .. pi/2
        {-100, 0, 0, kPi / 2, false},
        {70, 70, kPi / 2, -kPi / 2, true},  // negative sweep: 0 .. pi/2
        {-100, 0, kPi / 2, -kPi / 2, false},
        {100, 0, 7 * kPi / 4, kPi / 2, true},  // positive sweep across 0
        {0, 100, 7 * kPi / 4, kPi / 2, false},
        {-70, 70, 0, 2 * kPi, true},  // a full turn
        {50, 50, 0, kPi / 2, false},  // inside the ring
        {100, -10, 0.2, -0.4, true},  // negative sweep across 0: -0.2 .. 0.2
        {97, 25, 0.2, -0.4, false},   // 0.25 rad, past the start
        {97, -25, 0.2, -0.4, false},  // -0.25 rad, past the end
    };
    for (const auto& c : cases)
        EXPECT_EQ(TDraw2D::PointInArc(0, 0, 100, c.x, c.y, 5, c.start, c.sweep), c.hit)
            << c.x << "," << c.y << " start " << c.start << " sweep " << c.sweep;
}

// The arcs through three points on a circle about the origin; each must hit
// its own middle point, whichever way it turns and across angle 0.
TEST(Draw2D, PointInArcHitsTheMiddleOfEveryThreePointArc) {
    struct Case {
        double a1, a2, a3;
    } cases[] = {{0.5, 0, -0.5}, {-0.5, 0, 0.5}, {3, kPi, -3}, {-3, kPi, 3}, {1, 2, 3}, {3, 2, 1}};
    // The large radius keeps the rounding to whole coordinates tiny, so the tolerance of 5 below
    // easily absorbs it.
    const auto at = [](double a, int64_t& x, int64_t& y) {
        x = std::llround(1000000 * std::cos(a));
        y = std::llround(1000000 * std::sin(a));
    };
    for (const auto& c : cases) {
        int64_t x1, y1, x2, y2, x3, y3, cx, cy, r;
        at(c.a1, x1, y1), at(c.a2, x2, y2), at(c.a3, x3, y3);
        double start = 0, end = 0, sweep = 0;
        bool clockWise = false;
        // The outputs start without values, so the test must stop here if no arc is found.
        ASSERT_TRUE(TDraw2D::ArcThreePoints(x1, y1, x2, y2, x3, y3, cx, cy, r, start, end, sweep, clockWise));
        EXPECT_TRUE(TDraw2D::PointInArc(cx, cy, r, x2, y2, 5, start, sweep)) << c.a1 << " " << c.a2 << " " << c.a3;
        int64_t ox, oy;  // opposite the middle point: outside the arc
        // The widest of these arcs sweeps 2 radians, so the point half a turn from the middle is
        // never on it.
        at(c.a2 + kPi, ox, oy);
        EXPECT_FALSE(TDraw2D::PointInArc(cx, cy, r, ox, oy, 5, start, sweep)) << c.a1 << " " << c.a2 << " " << c.a3;
    }
}

// Coordinates of a few 10^9 micrometres (a few km: a large drawing at a big
// scale) whose products pass the 64-bit range.
TEST(Draw2D, ProductsOfLargeCoordinatesDoNotOverflow) {
    constexpr int64_t G = 1000000000;
    // Each product is 1.6e19 and past 64 bits, although they cancel to 0. The sum has to be formed
    // in a wider type before it is narrowed.
    EXPECT_EQ(TDraw2D::DotProduct(4 * G, 4 * G, 4 * G, -4 * G), 0);
    EXPECT_EQ(TDraw2D::DotProduct(4 * G, 4 * G, 4 * G, 4 * G), INT64_MAX);  // saturates, sign kept
    EXPECT_GT(TDraw2D::PointSide(0, 0, 4 * G, 4 * G, 0, 4 * G), 0);
    EXPECT_LT(TDraw2D::PointSide(0, 0, 4 * G, 4 * G, 4 * G, 0), 0);
    EXPECT_EQ(TDraw2D::DistancePointToLine(0, 4 * G, 0, 0, 8 * G, 0), 4 * G);
    // The point is 2 * 10^9 above the diagonal, and divided by sqrt(2) that is 1414213562.
    EXPECT_EQ(TDraw2D::DistancePointToLine(3 * G, 5 * G, 0, 0, 8 * G, 8 * G), 1414213562);
    EXPECT_NEAR(TDraw2D::AnglePointToLine(0, 4 * G, 0, 0, 4 * G, 4 * G), 45, 1e-9);
    EXPECT_TRUE(TDraw2D::PointInLine(-10 * G, -5 * G, 10 * G, 5 * G, 2 * G, G, 1));
    // An offset of 100 must still be noticed beside coordinates of 10^10, so precision matters
    // here as much as range.
    EXPECT_FALSE(TDraw2D::PointInLine(-10 * G, -5 * G, 10 * G, 5 * G, 2 * G, G + 100, 10));

    std::array<int64_t, 4> p{};
    EXPECT_EQ(TDraw2D::LineCrossCircle(-10 * G, 0, 10 * G, 0, 0, 0, 5 * G, p[0], p[1], p[2], p[3]), 2);
    EXPECT_EQ(p, (std::array<int64_t, 4>{5 * G, 0, -5 * G, 0}));

    // The foot (10^9, 10^9) fits the 32-bit outputs, while the line's ends at 4 * 10^9 do not.
    int32_t xi = 0, yi = 0;
    ASSERT_TRUE(TDraw2D::LinePerpenFromPoint(-4 * G, -4 * G, 4 * G, 4 * G, 0, 2 * G, false, xi, yi));
    EXPECT_EQ(xi, G);
    EXPECT_EQ(yi, G);
}

TEST(Draw2D, QuarterTurnsAboutACentre) {
    struct Case {
        TKZVAngle angle;
        QPoint p;
    } cases[] = {{TKZVAngle::ag0, {10, 0}},
                 {TKZVAngle::ag90, {0, -10}},
                 {TKZVAngle::ag180, {-10, 0}},
                 {TKZVAngle::ag270, {0, 10}}};
    for (const auto& c : cases) {
        QPoint p(10, 0);
        // ag90 takes (10, 0) to (0, -10), a counter-clockwise turn where Y points down.
        TDraw2D::RotatePoint(p, QPoint(0, 0), c.angle);
        EXPECT_EQ(p, c.p);
    }
    // QRectF holds a corner and a size. The rectangle spans x 10 to 30 and y 0 to 5. Turned, it
    // spans x 0 to 5 and y -30 to -10, so width and height change places and stay positive.
    QRectF r(10, 0, 20, 5);
    TDraw2D::Rotate(r, QPointF(0, 0), TKZVAngle::ag90);
    EXPECT_EQ(r, QRectF(0, -30, 5, 20));
}

TEST(Draw2D, RotationByDegrees) {
    // Positive degrees turn the opposite way to ag90: (10, 0) goes to (0, 10).
    EXPECT_EQ(TDraw2D::RotatePoint(10, 0, 0, 0, 90.0f), QPoint(0, 10));
    EXPECT_EQ(TDraw2D::RotatePoint(15, 5, 5, 5, 180.0f), QPoint(-5, 5));
    const QPointF p = TDraw2D::RotatePoint(10.0f, 0.0f, 0.0f, 0.0f, 30.0f);
    EXPECT_NEAR(p.x(), 8.660254, 1e-5);
    EXPECT_NEAR(p.y(), 5.0, 1e-5);
}

TEST(Draw2D, CenteredRectKeepsProportions) {
    // 200 by 100 is doubled to fill the width, and the 200 left over in height is split into 100
    // above and below. TKZVRect stores edges instead of a size, so its bottom is 300.
    EXPECT_EQ(TDraw2D::CenteredRect(200, 100, QRectF(0, 0, 400, 400)), QRectF(0, 100, 400, 200));
    const TKZVRect r = TDraw2D::CenteredRect(200, 100, TKZVRect{0, 0, 400, 400});
    EXPECT_EQ((std::array{r.Left, r.Top, r.Right, r.Bottom}), (std::array<int64_t, 4>{0, 100, 400, 300}));
    // 10 wide at 3 to 1 is 3.33 high, which becomes 3. The remaining 8 puts the top at 4 and the
    // bottom at 7.
    const TKZVRect odd = TDraw2D::CenteredRect(3, 1, TKZVRect{0, 0, 10, 11});
    EXPECT_EQ((std::array{odd.Left, odd.Top, odd.Right, odd.Bottom}), (std::array<int64_t, 4>{0, 4, 10, 7}));
}

TEST(Draw2D, OrderPointsSortsThreeByX) {
    std::array<QPoint, 4> pts{QPoint(30, 1), QPoint(10, 2), QPoint(20, 3), QPoint()};
    TDraw2D::OrderPoints(pts);
    EXPECT_EQ(pts[0], QPoint(10, 2));
    EXPECT_EQ(pts[1], QPoint(20, 3));
    EXPECT_EQ(pts[2], QPoint(30, 1));
    // The fourth slot takes no part in the sorting and ends up as a copy of the rightmost point.
    EXPECT_EQ(pts[3], QPoint(30, 1));
}

TEST(Draw2D, FilledSegmentAngles) {
    struct Case {
        float p;
        double from, move, arcFrom, arcTo;
    } cases[] = {
        {0.5f, kPi, -kPi, -kPi, 0},
        {0.75f, -kPi / 6, kPi + kPi / 3, kPi / 6 - kPi, -kPi / 6},
        {0.25f, kPi / 6, kPi - kPi / 3, kPi - kPi / 6, kPi / 6},
    };
    for (const auto& c : cases) {
        float from = 0, move = 0, to = 0;
        TDraw2D::AngleSegment(c.p, true, false, from, move);
        EXPECT_NEAR(from, c.from, 1e-5) << c.p;
        EXPECT_NEAR(move, c.move, 1e-5) << c.p;
        // With the flags swapped, the start comes in degrees and a quarter turn earlier: for 0.5,
        // pi becomes 90. The three calls reuse the same variables, so each must be checked before
        // the next.
        TDraw2D::AngleSegment(c.p, false, true, from, move);
        EXPECT_NEAR(from, (c.from - kPi / 2) * 57.29577951308232, 1e-4) << c.p;
        TDraw2D::ArcSegment(c.p, false, from, to);
        EXPECT_NEAR(from, c.arcFrom, 1e-5) << c.p;
        EXPECT_NEAR(to, c.arcTo, 1e-5) << c.p;
    }
}

}  // namespace
