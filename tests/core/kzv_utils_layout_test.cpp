/*
 * Checks the layout helpers against tables of worked coordinates. In these tables y grows
 * downwards, and text runs right at ag0, up at ag90, left at ag180 and down at ag270, which gives
 * the offsets their signs. The placement helpers write their results through references, so each
 * case starts from fresh variables and reads them back. The tests go from aligned boxes and text
 * origins to the nutri cells and the captions on arrow lines, and end with a median and the keys
 * of a spin editor.
 */
#include "core/kzv_utils_layout.h"

#include <gtest/gtest.h>
#include <limits>

#include <nlohmann/json.hpp>
#include <numbers>

namespace {

using enum TKZVAngle;
using enum TKZVHorzAlign;
using enum TKZVVertAlign;
using enum TKZVNutriType;
using enum TKZVTextPos;

// A point placed for an alignment and a quarter turn.
struct TOriginCase {
    TKZVHorzAlign ha;
    TKZVVertAlign va;
    TKZVAngle a;
    float x, y;
};

// EXPECT_FLOAT_EQ allows a few units in the last place, so float rounding does not fail a case.
void ExpectAt(float x, float y, const TOriginCase& c) {
    EXPECT_FLOAT_EQ(x, c.x) << int(c.ha) << int(c.va) << int(c.a);
    EXPECT_FLOAT_EQ(y, c.y) << int(c.ha) << int(c.va) << int(c.a);
}

std::array<int64_t, 4> Corners(const TKZVRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

TEST(Layout, AlignRectPlacesAndTurnsTheBox) {
    // In the first case the anchor is (1000, 2000). A quarter turn makes the 300 by 100 box 100
    // wide and 300 high, and haCenter then acts along the text, so y runs from 2000 - 150 to 2000
    // + 150 while x starts at the anchor.
    struct Case {
        int64_t w, h;
        TKZVHorzAlign ha;
        TKZVVertAlign va;
        TKZVAngle a;
        std::array<int64_t, 4> box;
    } cases[] = {
        {300, 100, haCenter, vaTop, ag90, {1000, 1850, 1100, 2150}},
        {301, 101, haCenter, vaCenter, ag0, {850, 1950, 1151, 2051}},
        {300, 100, haRight, vaBottom, ag0, {700, 1900, 1000, 2000}},
        {300, 100, haLeft, vaTop, ag180, {700, 1900, 1000, 2000}},
        {300, 100, haLeft, vaTop, ag270, {900, 2000, 1000, 2300}},
        {300, 100, haRight, vaBottom, ag90, {900, 2000, 1000, 2300}},
        {300, 100, haJustify, vaTop, ag90, {1000, 1700, 1100, 2000}},
    };
    for (const auto& c : cases) {
        TKZVRect r{1000, 2000, 1000 + c.w, 2000 + c.h};
        KZVAlignRect(r, c.ha, c.va, c.a);
        EXPECT_EQ(Corners(r), c.box) << int(c.ha) << int(c.va) << int(c.a);

        QRectF f(1000, 2000, c.w, c.h);
        KZVAlignRectF(f, c.ha, c.va, c.a);
        // Just the size is compared for the float version: with 301 by 101 its corner lies at
        // 849.5 and the integer one at 850, so one corner table would not fit both.
        EXPECT_FLOAT_EQ(f.width(), c.box[2] - c.box[0]);
        EXPECT_FLOAT_EQ(f.height(), c.box[3] - c.box[1]);
    }
    TKZVRect reversed{1300, 2100, 1000, 2000};  // normalised first
    KZVAlignRect(reversed, haLeft, vaTop, ag0);
    EXPECT_EQ(Corners(reversed), (std::array<int64_t, 4>{1000, 2000, 1300, 2100}));
}

TEST(Layout, AlignRectFKeepsExactHalves) {
    QRectF f(1000, 2000, 301, 101);
    KZVAlignRectF(f, haCenter, vaCenter, ag0);
    // 1000 - 301 / 2 = 849.5 and 2000 - 101 / 2 = 1949.5; nothing is rounded to whole units.
    EXPECT_EQ(f, QRectF(849.5, 1949.5, 301, 101));
}

TEST(Layout, PaddedPlacementMovesTheTextOrigin) {
    const TOriginCase cases[] = {
        {haLeft, vaTop, ag0, 105, 202},  {haRight, vaBottom, ag0, 5, 198},   {haCenter, vaCenter, ag0, 55, 200},
        {haLeft, vaTop, ag90, 102, 195}, {haLeft, vaBottom, ag180, 95, 202}, {haRight, vaTop, ag270, 98, 105},
    };
    for (const auto& c : cases) {
        QRectF box(100, 200, 100, 20);
        float x = 100, y = 200;
        // The box is 100 by 20 and the padding 5 by 2. haRight at ag0 gives x = 100 - 100 + 5 = 5,
        // whereas the vertical alignment moves y by the padding alone: +2 at the top, 0 in the
        // centre, -2 at the bottom.
        KZVAlignRectFPadded(box, c.ha, c.va, 5, 2, c.a, x, y);
        ExpectAt(x, y, c);
    }
}

TEST(Layout, AnchorOffsetMovesInwardsInTheTextDirections) {
    const TOriginCase cases[] = {
        {haLeft, vaTop, ag0, 5, 2},     {haRight, vaBottom, ag0, -5, -2}, {haLeft, vaTop, ag90, 2, -5},
        {haLeft, vaTop, ag180, -5, -2}, {haLeft, vaTop, ag270, -2, 5},    {haCenter, vaCenter, ag90, 0, 0},
    };
    for (const auto& c : cases) {
        float x = 0, y = 0;
        // An edge alignment moves the point away from its edge, a centred one leaves it. At ag90
        // the 5 along the text becomes -5 in y and the 2 across it becomes +2 in x.
        KZVAnchorOffset(c.ha, c.va, c.a, x, y, 5, 2);
        ExpectAt(x, y, c);
    }
}

TEST(Layout, AlignedOriginAndAlignPosAgree) {
    const TOriginCase cases[] = {
        {haLeft, vaTop, ag0, 1005, 2002},        {haRight, vaBottom, ag0, 895, 1988},
        {haCenter, vaCenter, ag0, 950, 1995},    {haCenter, vaCenter, ag90, 995, 2050},
        {haCenter, vaCenter, ag180, 1050, 2005}, {haCenter, vaCenter, ag270, 1005, 1950},
        {haLeft, vaTop, ag90, 1002, 1995},       {haRight, vaBottom, ag270, 1012, 1895},
    };
    for (const auto& c : cases) {
        float fx = 0, fy = 0;
        // The two functions take the same numbers in a different order: height before width and y
        // before x here, the reverse below. For haRight and vaBottom at ag0 both must give 1000 -
        // 100 - 5 = 895 and 2000 - 10 - 2 = 1988. Centred text takes no padding.
        KZVAlignedOrigin(fx, fy, c.ha, c.a, c.va, 10, 100, 2, 5, 2000, 1000);
        ExpectAt(fx, fy, c);
        int32_t ix = 0, iy = 0;
        KZVAlignPos(ix, iy, 1000, 2000, 5, 2, 100, 10, c.ha, c.va, c.a);
        ExpectAt(float(ix), float(iy), c);
    }
    int32_t ix = 0, iy = 0;
    KZVAlignPos(ix, iy, 1000, 2000, 0, 0, 101, 11, haCenter, vaCenter, ag0);  // integer halves
    // Half of 101 counts as 50 and half of 11 as 5, so the results are 1000 - 50 and 2000 - 5.
    EXPECT_EQ(ix, 950);
    EXPECT_EQ(iy, 1995);
}

TEST(Layout, RotatedOriginAddsPaddingAlongTheText) {
    const TOriginCase cases[] = {
        {haLeft, vaTop, ag0, 105, 202},     {haCenter, vaBottom, ag0, 55, 182}, {haLeft, vaTop, ag90, 102, 195},
        {haRight, vaCenter, ag90, 52, 215}, {haLeft, vaTop, ag180, 95, 198},    {haLeft, vaBottom, ag270, 198, 205},
    };
    for (const auto& c : cases) {
        float x = 100, y = 200;
        // 100 and 20 are the extents on the page after the turn. At ag90 the text length is
        // therefore 20, and haRight gives y = 200 + 20 - 5 = 215 while vaCenter gives x = 100 - 50
        // + 2 = 52.
        KZVRotatedOrigin(x, y, c.ha, c.va, c.a, 5, 2, 100, 20);
        ExpectAt(x, y, c);
    }
}

TEST(Layout, ShiftByAlignIgnoresNegativePadding) {
    struct Case {
        TKZVHorzAlign ha;
        TKZVAngle a;
        float px, py, x, y;
    } cases[] = {
        {haLeft, ag0, 5, 2, 5, 2},       {haRight, ag0, 5, 2, -105, 2}, {haCenter, ag90, 5, 2, 2, 50},
        {haRight, ag180, 5, 2, 105, -2}, {haLeft, ag270, 5, 2, -2, 5},  {haLeft, ag0, -5, -2, 0, 0},
        {haRight, ag90, -5, -2, 0, 100},
    };
    for (const auto& c : cases) {
        float x = 0, y = 0;
        // Shifts by the text length of 100 and the padding: haRight at ag0 gives -(100 + 5) =
        // -105. Negative padding counts as zero, so haRight at ag90 with -5 and -2 moves y by
        // exactly 100 and x not at all.
        KZVShiftByAlign(x, y, c.ha, c.px, c.py, 100, c.a);
        EXPECT_FLOAT_EQ(x, c.x) << int(c.ha) << int(c.a);
        EXPECT_FLOAT_EQ(y, c.y) << int(c.ha) << int(c.a);
    }
}

TEST(Layout, NutriTitleCornerByStyleAndAngle) {
    struct Case {
        TKZVNutriType style;
        TKZVAngle a;
        int32_t x, y;
    } cases[] = {
        {ntStyle1, ag0, 10, 20}, {ntStyle1, ag90, 10, 70},  {ntStyle1, ag180, 110, 70}, {ntStyle1, ag270, 110, 20},
        {ntStyle2, ag0, 10, 70}, {ntStyle2, ag90, 110, 70}, {ntStyle2, ag180, 110, 20}, {ntStyle2, ag270, 10, 20},
    };
    for (const auto& c : cases) {
        int32_t x = 0, y = 0;
        // The box has its corner at (10, 20) and is 100 wide and 50 high, so the results combine
        // 10 or 110 with 20 or 70. ntStyle2 uses the corner that ntStyle1 uses one quarter turn
        // later.
        KZVShiftByAngle(x, y, c.a, c.style, 50, 100, 20, 10);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        float fx = 0, fy = 0;
        KZVShiftByAngleF(fx, fy, c.a, c.style, 50, 100, 20, 10);
        EXPECT_FLOAT_EQ(fx, c.x);
        EXPECT_FLOAT_EQ(fy, c.y);
    }
}

TEST(Layout, NutriFirstCellAtTheRowStartOrCentred) {
    const QRectF rect(QPointF(1000, 2000), QPointF(1500, 2130));
    struct Case {
        TKZVNutriType style;
        TKZVAngle a;
        // The size goes in as the wanted cell size and comes back limited to the side across the
        // row: 1000 becomes 130 in the 500 by 130 rectangle.
        float size, sizeOut;
        QRectF cell;
    } cases[] = {
        {ntStyle1, ag0, 20, 20, QRectF(QPointF(1000, 2055), QPointF(1020, 2075))},
        {ntStyle1, ag0, 1000, 130, QRectF(QPointF(925, 2000), QPointF(1055, 2130))},
        {ntStyle1, ag0, 130, 130, QRectF(QPointF(925, 2000), QPointF(1055, 2130))},
        {ntStyle1, ag180, 20, 20, QRectF(QPointF(1480, 2055), QPointF(1500, 2075))},
        {ntStyle2, ag90, 20, 20, QRectF(QPointF(1000, 2055), QPointF(1020, 2075))},
        {ntStyle2, ag0, 20, 20, QRectF(QPointF(1240, 2000), QPointF(1260, 2020))},
        {ntStyle1, ag90, 20, 20, QRectF(QPointF(1240, 2110), QPointF(1260, 2130))},
        {ntStyle1, ag90, 600, 500, QRectF(QPointF(1000, 2815), QPointF(1500, 3315))},
    };
    for (const auto& c : cases) {
        QRectF cell;
        float size = c.size;
        // Five cells of 20 fit along 500, so the first one sits at the row start, centred across
        // the row. Five of 130 take 650, so the whole row is centred instead: 1250 - 325 = 925. A
        // row that runs upwards begins at the bottom, as in the last case with 2065 + 1250 = 3315.
        KZVNutriCells(rect, cell, size, c.style, c.a);
        EXPECT_FLOAT_EQ(size, c.sizeOut);
        EXPECT_EQ(cell, c.cell) << int(c.style) << int(c.a) << " " << c.size;
    }
}

TEST(Layout, NutriCellSizeShiftAndHighlight) {
    const QRectF rect(0, 0, 300, 90);
    // The side along the row less four times the 5: 300 - 20 = 280 and 90 - 20 = 70. ntStyle2
    // turns the row by a quarter, so at ag90 it uses the width again.
    EXPECT_FLOAT_EQ(KZVNutriCellSize(rect, ag0, ntStyle1, 5), 280);
    EXPECT_FLOAT_EQ(KZVNutriCellSize(rect, ag90, ntStyle1, 5), 70);
    EXPECT_FLOAT_EQ(KZVNutriCellSize(rect, ag90, ntStyle2, 5), 280);

    struct Shift {
        TKZVNutriType style;
        TKZVAngle a;
        bool back;
        QPointF topLeft;
    } shifts[] = {{ntStyle1, ag0, false, {15, 0}},
                  {ntStyle1, ag90, false, {0, -15}},
                  {ntStyle2, ag0, false, {0, 15}},
                  {ntStyle2, ag270, true, {15, 0}}};
    for (const auto& s : shifts) {
        QRectF cell(0, 0, 10, 10);
        // The cell moves 15 along the row, and back reverses the direction: ntStyle2 at ag270 runs
        // left, so going back means +15 in x.
        KZVNutriShift(cell, s.a, s.style, s.back, 15);
        EXPECT_EQ(cell.topLeft(), s.topLeft);
    }

    struct Cut {
        TKZVNutriType style;
        TKZVAngle a;
        QRectF out;
    } cuts[] = {{ntStyle1, ag0, QRectF(0, 30, 300, 60)},  {ntStyle1, ag90, QRectF(100, 0, 200, 90)},
                {ntStyle1, ag180, QRectF(0, 0, 300, 60)}, {ntStyle1, ag270, QRectF(0, 0, 200, 90)},
                {ntStyle2, ag0, QRectF(100, 0, 200, 90)}, {ntStyle2, ag90, QRectF(0, 0, 300, 60)},
                {ntStyle2, ag180, QRectF(0, 0, 200, 90)}, {ntStyle2, ag270, QRectF(0, 30, 300, 60)}};
    for (const auto& c : cuts) {
        QRectF r = rect;
        // Removes a third of the side across the row, 30 of 90 or 100 of 300. The angle picks the
        // edge, and ntStyle2 again matches ntStyle1 one quarter turn on.
        KZVNutriHighlight(r, c.a, c.style);
        EXPECT_EQ(r, c.out) << int(c.style) << int(c.a);
    }
}

struct TCaptionCase {
    int64_t x1, y1, x2, y2;
    TKZVTextPos pos;
    float angle;
    // Expected text origin, corner of the text box and the two ends of the gap in the line. g3 and
    // g4 are compared with the outputs g1 and g2.
    std::array<int64_t, 2> txt, ptxt, g3, g4;
};

void ExpectCaption(const TCaptionCase& c) {
    // Starting values that no case expects, so an output left unwritten fails, also in the cases
    // whose gap ends are expected as {0, 0}.
    int64_t g1x = -1, g1y = -1, g2x = -1, g2y = -1, tx = -1, ty = -1, px = -1, py = -1;
    float angle = 99;
    // font height 120, text width 200, ascent 90, descent 30
    KZVArrowTextPos(120, 200, 90, c.x1, c.y1, c.x2, c.y2, 30, c.pos, g1x, g1y, g2x, g2y, tx, ty, px, py, angle);
    const auto where = testing::Message()
                       << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ") pos " << int(c.pos);
    EXPECT_NEAR(angle, c.angle, 1e-6) << where;
    EXPECT_EQ((std::array{tx, ty}), c.txt) << where;
    EXPECT_EQ((std::array{px, py}), c.ptxt) << where;
    EXPECT_EQ((std::array{g1x, g1y}), c.g3) << where;
    EXPECT_EQ((std::array{g2x, g2y}), c.g4) << where;
}

// Angle of text that reads upwards, in radians; it is negative because y grows downwards.
constexpr float kUp = static_cast<float>(-std::numbers::pi / 2);

TEST(Layout, ArrowTextOnHorizontalAndVerticalLines) {
    // The middle of the line is 500 in whole units, and half the text width of 200 puts the start
    // at 400. tpAbove keeps the descent of 30 above the line, so the box top is at -30 - 90 =
    // -120. When the line is given from right to left the text stays upright and the ends of the
    // gap swap.
    const TCaptionCase cases[] = {
        {0, 0, 1001, 0, tpAbove, 0, {400, -30}, {400, -120}, {0, 0}, {0, 0}},
        {0, 0, 1001, 0, tpBelow, 0, {400, 90}, {400, 0}, {0, 0}, {0, 0}},
        {0, 0, 1001, 0, tpMiddle, 0, {400, 30}, {400, -60}, {400, 0}, {600, 0}},
        {1001, 0, 0, 0, tpMiddleRemove, 0, {400, 30}, {400, -60}, {600, 0}, {400, 0}},
        {0, 0, 1001, 0, tpHorz, 0, {400, 30}, {400, -60}, {400, 0}, {600, 0}},
        {0, 0, 1001, 0, tpVert, kUp, {500, 100}, {440, 100}, {440, 0}, {560, 0}},
        {0, 0, 0, 1000, tpAbove, kUp, {-30, 600}, {-120, 600}, {0, 0}, {0, 0}},
        {0, 0, 0, 1000, tpBelow, kUp, {90, 600}, {0, 600}, {0, 0}, {0, 0}},
        {0, 0, 0, 1000, tpMiddle, kUp, {30, 600}, {-60, 600}, {0, 400}, {0, 600}},
        {0, 1000, 0, 0, tpVert, kUp, {30, 600}, {-60, 600}, {0, 600}, {0, 400}},
        {0, 0, 0, 1000, tpHorz, 0, {-100, 500}, {-100, 440}, {0, 440}, {0, 560}},
        {10, 10, 10, 10, tpAbove, 0, {-90, -20}, {-90, -110}, {0, 0}, {0, 0}},  // equal points: horizontal
    };
    for (const auto& c : cases) ExpectCaption(c);
}

// The largest ascent and descent add up beyond 32 bits: the text box still stands half their sum above
// the line and the baseline the descent below it, as for any font.
TEST(Layout, ArrowTextOfTheLargestFontOnAHorizontalLine) {
    int64_t g1x, g1y, g2x, g2y, tx, ty, px, py;
    float angle = 99;
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // (2147483647 + 2147483647) / 2 is 2147483647, so the box offset fits int32_t although the sum
    // does not. The font height stays at 120, so a box computed from it would fail here.
    KZVArrowTextPos(120, 200, kMax, 0, 0, 1001, 0, kMax, tpMiddle, g1x, g1y, g2x, g2y, tx, ty, px, py, angle);
    EXPECT_EQ((std::array{tx, ty}), (std::array<int64_t, 2>{400, kMax}));
    EXPECT_EQ((std::array{px, py}), (std::array<int64_t, 2>{400, -int64_t{kMax}}));
}

TEST(Layout, ArrowTextOnSlopedLines) {
    int64_t g1x, g1y, g2x, g2y, tx, ty, px, py;
    float angle = 0;
    // The line is 100000 long with its middle at (40000, 30000). Half the text width is 10000
    // along (0.8, 0.6), which gives the gap start (32000, 24000). The box top lies 1000 + 300 from
    // there along the normal (0.6, -0.8), hence (32780, 22960), and the baseline 300 along it,
    // hence (32180, 23760).
    KZVArrowTextPos(1300, 20000, 1000, 0, 0, 80000, 60000, 300, tpAbove, g1x, g1y, g2x, g2y, tx, ty, px, py, angle);
    EXPECT_NEAR(angle, 0.6435, 1e-4);
    EXPECT_EQ((std::array{px, py}), (std::array<int64_t, 2>{32780, 22960}));
    EXPECT_EQ((std::array{tx, ty}), (std::array<int64_t, 2>{32180, 23760}));
    EXPECT_EQ((std::array{g1x, g1y, g2x, g2y}), (std::array<int64_t, 4>{32000, 24000, 48000, 36000}));

    const float slope = std::atan(0.75f);
    // In the first tpHorz case the 200 by 120 box round (500, 50) spans x from 400 to 600, where
    // the line has y 40 and 60. For the steep line the box spans y from 440 to 560 instead, which
    // gives x 44 and 56.
    const TCaptionCase cases[] = {
        {0, 0, 800, 600, tpBelow, slope, {266, 312}, {320, 240}, {320, 240}, {480, 360}},
        {800, 600, 0, 0, tpMiddle, slope, {302, 264}, {356, 192}, {480, 360}, {320, 240}},
        // shallow line leaves the horizontal box through its sides, a steep one through top and bottom
        {0, 0, 1000, 100, tpHorz, 0, {400, 50}, {400, -10}, {400, 40}, {600, 60}},
        {0, 0, 100, 1000, tpHorz, 0, {-50, 500}, {-50, 440}, {44, 440}, {56, 560}},
        {1000, 100, 0, 0, tpVert, kUp, {500, 150}, {440, 150}, {560, 56}, {440, 44}},
    };
    for (const auto& c : cases) ExpectCaption(c);
}

TEST(Layout, MedianSortsInPlaceAndEmptyGivesZero) {
    std::vector<double> odd{3, 1, 2};
    EXPECT_EQ(KZVMedian(odd), 2);
    // The caller's vector is reordered, so a caller that needs the original order must pass a
    // copy. With an even count the two middle values are averaged, as below: (2 + 3) / 2 = 2.5.
    EXPECT_EQ(odd, (std::vector<double>{1, 2, 3}));
    std::vector<double> even{4, 1, 3, 2};
    EXPECT_EQ(KZVMedian(even), 2.5);
    std::vector<double> none;
    EXPECT_EQ(KZVMedian(none), 0);
    std::vector<double> one{7};
    EXPECT_EQ(KZVMedian(one), 7);
}

TEST(Layout, SpinFloatKeysAndStepsByUnitAndScale) {
    TJson row = TJson::object();
    // The editor number 1 ends each key. Limits are passed in thousandths of a millimetre, so
    // 15000 becomes 15 in X1.
    KZVSetPropSpinFloat(row, 1, TKZVUnits::unMM, 0, 15000, 1);
    EXPECT_EQ(KZVJson::Str(row, "F1"), "0.00 mm");
    EXPECT_EQ(KZVJson::Str(row, "FE1"), "0.00");
    EXPECT_EQ(KZVJson::Float(row, "M1"), 0);
    EXPECT_EQ(KZVJson::Float(row, "X1"), 15);
    EXPECT_FLOAT_EQ(KZVJson::Float(row, "I1"), 0.1f);

    // The step depends on unit and scale. For unDM the scales 9 and 10 lie on either side of a
    // change from 0.1 to 0.2, and 49 and 50 on either side of one from 0.5 to 1.
    struct Case {
        TKZVUnits unit;
        int32_t scale;
        float step;
    } cases[] = {
        {TKZVUnits::unINCH, 1, 0.05f}, {TKZVUnits::unCM, 500, 0.1f}, {TKZVUnits::unDM, 9, 0.1f},
        {TKZVUnits::unDM, 10, 0.2f},   {TKZVUnits::unDM, 49, 0.5f},  {TKZVUnits::unDM, 50, 1},
        {TKZVUnits::unM, 49, 0.1f},    {TKZVUnits::unM, 100, 0.5f},  {TKZVUnits::unM, 500, 1},
        {TKZVUnits::unFt, 99, 0.2f},   {TKZVUnits::unYd, 20, 0.1f},
    };
    for (const auto& c : cases) {
        TJson r = TJson::object();
        KZVSetPropSpinFloat(r, 3, c.unit, 0, 0, c.scale);
        EXPECT_FLOAT_EQ(KZVJson::Float(r, "I3"), c.step) << int(c.unit) << " 1:" << c.scale;
    }
    TJson ft = TJson::object();
    // One foot is 304800 thousandths of a millimetre, so the limits become -304800 / 304800 = -1
    // and 914400 / 304800 = 3.
    KZVSetPropSpinFloat(ft, 2, TKZVUnits::unFt, -304800, 914400, 1);
    EXPECT_EQ(KZVJson::Str(ft, "F2"), "0.00 ft");
    EXPECT_EQ(KZVJson::Float(ft, "M2"), -1);
    EXPECT_EQ(KZVJson::Float(ft, "X2"), 3);
}

}  // namespace
