/*
 * Pins down the arithmetic behind lengths kept as whole micrometres: rounding, conversion to units
 * and pixels, distances, grid lines and the parsing of unsigned numbers. Tables of cases pair an
 * input with its exact result, and no state passes from one test to the next. Ties deserve the
 * closest look, because the helpers break them in different ways: to even, half up, or towards
 * zero. A change to one rounding helper can therefore be right for one table and break another.
 */
#include "core/kzv_round.h"
#include "core/kzv_units.h"
#include "platform/exceptions.h"

#include <gtest/gtest.h>

#include <cmath>

// A tie goes to the even neighbour on both sides of zero, so 2.5 gives 2 and 3.5 gives 4. The
// values 62.5 and 187.5 return in the unit conversion below as 0.0625 mm and 0.1875 mm.
TEST(KZVRound, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double value;
        int64_t expected;
    };
    const Case cases[] = {{2.5, 2},    {3.5, 4},    {-2.5, -2}, {-3.5, -4}, {62.5, 62}, {187.5, 188},
                          {2.4999, 2}, {2.5001, 3}, {-0.4, 0},  {0.5, 0},   {1.5, 2},   {-1.6, -2}};
    for (const Case& c : cases) EXPECT_EQ(KZVRound(c.value), c.expected) << c.value;
}

// Converting a double outside the int64_t range with a plain cast is undefined in C++, so the
// limits have to be handled before the cast. NaN has no nearest integer and gives 0. The last case
// is exactly -2^63, which is still in range.
TEST(KZVRound, ValuesBeyondTheRangeSaturate) {
    EXPECT_EQ(KZVRound(1e300), INT64_MAX);
    EXPECT_EQ(KZVRound(HUGE_VAL), INT64_MAX);
    EXPECT_EQ(KZVRound(-1e300), INT64_MIN);
    EXPECT_EQ(KZVRound(std::nan("")), 0);
    EXPECT_EQ(KZVRound(-9223372036854775808.0), INT64_MIN);
}

TEST(KZVUnits, UnitValuesConvertToMicrometresRoundingHalvesToEven) {
    struct Case {
        TKZVUnits unit;
        float value;
        int64_t base;
    };
    // 0.0625 and 0.1875 are sixteenths, which a float holds exactly, so times 1000 they are true
    // ties: 62.5 becomes 62 and 187.5 becomes 188. A decimal such as 0.0005 would not test the tie
    // rule reliably.
    const Case cases[] = {
        {TKZVUnits::unINCH, 1, 25400},    {TKZVUnits::unYd, 1, 914400},    {TKZVUnits::unMM, 12.5f, 12500},
        {TKZVUnits::unMM, 0.0625f, 62},   {TKZVUnits::unMM, 0.1875f, 188}, {TKZVUnits::unCM, 1, 10000},
        {TKZVUnits::unDM, 1, 100000},     {TKZVUnits::unM, 1, 1000000},    {TKZVUnits::unFt, 1, 304800},
        {TKZVUnits::unMM, -0.0625f, -62}, {TKZVUnits::unFt, 0.5f, 152400},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KZVUnitToBase(c.unit, c.value), c.base) << c.value;
    }
    // The millimetre shortcut must break the tie as the general conversion does.
    EXPECT_EQ(KZVMMToBase(0.0625f), 62);
}

TEST(KZVUnits, MicrometresReadInUnits) {
    struct Case {
        TKZVUnits unit;
        int64_t base;
        float value;
    };
    // 62 reads back as 0.062 and not as the 0.0625 it may have come from: the half micrometre is
    // lost when a length is stored. The comparison allows a few units in the last place, since
    // 0.062 and 0.000001 have no exact float.
    const Case cases[] = {{TKZVUnits::unINCH, 25400, 1},  {TKZVUnits::unYd, 457200, 0.5f},
                          {TKZVUnits::unMM, 62, 0.062f},  {TKZVUnits::unCM, -15000, -1.5f},
                          {TKZVUnits::unM, 1, 0.000001f}, {TKZVUnits::unFt, 0, 0}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(KZVBaseToUnit(c.unit, c.base), c.value) << c.base;
    EXPECT_FLOAT_EQ(KZVBaseToMM(12500), 12.5f);
}

TEST(KZVUnits, NamesHaveAFullAndAShortForm) {
    struct Case {
        TKZVUnits unit;
        const char* full;
        const char* shortName;
    };
    // The short form is not an abbreviation of the unit: dm, m, ft and yd answer "mm", and mm,
    // inch and cm answer their own name.
    const Case cases[] = {{TKZVUnits::unMM, "mm", "mm"}, {TKZVUnits::unINCH, "inch", "inch"},
                          {TKZVUnits::unCM, "cm", "cm"}, {TKZVUnits::unDM, "dm", "mm"},
                          {TKZVUnits::unM, "m", "mm"},   {TKZVUnits::unFt, "ft", "mm"},
                          {TKZVUnits::unYd, "yd", "mm"}};
    for (const Case& c : cases) {
        EXPECT_EQ(KZVUnitName(c.unit, false), QString::fromLatin1(c.full));
        EXPECT_EQ(KZVUnitName(c.unit, true), QString::fromLatin1(c.shortName));
    }
}

TEST(KZVUnits, RoundHalfUpTruncatesNegativeValues) {
    struct Case {
        float value;
        int32_t expected;
    };
    // The results are those of adding 0.5 and cutting the fraction: -2.7 becomes -2.2 and then -2,
    // where rounding to the nearest would give -3. It also differs from KZVRound on 2.5, which is
    // 3 here and 2 there.
    const Case cases[] = {{2.5f, 3}, {2.49f, 2}, {3.5f, 4}, {-2.7f, -2}, {-2.5f, -2}, {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(KZVRoundHalfUp(c.value), c.expected) << c.value;
}

TEST(KZVUnits, SameFloatAndIsBetween) {
    struct Case {
        float a, b;
        bool same;
    };
    // The tolerance is absolute and the comparison strict: a gap of 0.00005 counts as equal, one
    // of 0.00011 does not.
    const Case cases[] = {{1.0f, 1.00005f, true},
                          {1.0f, 1.0002f, false},
                          {0.0001f, 0, true},  // 0.0001f < 0.0001
                          {0, -0.0001f, true},
                          {0.00011f, 0, false}};
    for (const Case& c : cases) EXPECT_EQ(KZVSameFloat(c.a, c.b), c.same) << c.a << " " << c.b;
    // The value comes first, and the two limits may follow in either order. Both limits belong to
    // the range.
    EXPECT_TRUE(KZVIsBetween(5, 10, 0));
    EXPECT_TRUE(KZVIsBetween(10, 0, 10));
    EXPECT_TRUE(KZVIsBetween(0, 10, 0));
    EXPECT_FALSE(KZVIsBetween(11, 10, 0));
    EXPECT_FALSE(KZVIsBetween(-1, 0, 10));
}

TEST(KZVUnits, BaseDistance) {
    struct Case {
        int64_t x1, y1, x2, y2, expected;
    };
    // The distance is rounded to the nearest, so sqrt(2) = 1.41 gives 1. In the last case
    // 4000000000 squared is 1.6e19, past the 9.2e18 that int64_t can hold, so the squares need a
    // wider type.
    const Case cases[] = {{0, 0, 3, 4, 5},
                          {0, 0, 0, -7, 7},
                          {5, 5, 5, 5, 0},
                          {-3, 2, 9, 2, 12},
                          {0, 0, 1, 1, 1},
                          {0, 0, 2, 2, 3},  // sqrt(8) = 2.83
                          {0, 0, 3000000000, 4000000000, 5000000000}};
    for (const Case& c : cases) EXPECT_EQ(KZVBaseDistance(c.x1, c.y1, c.x2, c.y2), c.expected);
}

TEST(KZVUnits, PixelConversionsAtDpiAndScale) {
    struct Case {
        int64_t value;
        int32_t dpi, scale;
        double pixels;
    };
    // Pixels are value * dpi / 25400 / scale, so 25400 at 300 dpi and scale 10 gives 30. The
    // result keeps its fraction, as the .5 of the last case shows.
    const Case cases[] = {
        {25400, 96, 1, 96},
        {25400, 300, 10, 30},
        {-12700, 600, 1, -300},
        {20000000000000000, 1200, 1, 944881889763779.5},  // the product passes 64 bits
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(KZVBaseToPixels(c.value, c.dpi, c.scale), c.pixels) << c.value;
    EXPECT_DOUBLE_EQ(KZVMMToPixels(25.4, 300), 300);
    // The way back from pixels yields whole micrometres, so it rounds.
    EXPECT_EQ(KZVPixelsToBase(300, 300), KZVBasePerInch);
    EXPECT_EQ(KZVPixelsToBase(1, 96), 265);  // 264.58
}

TEST(KZVUnits, ScaleDPIScalesFrom96WithoutOverflow) {
    struct Case {
        int32_t size, dpi, expected;
    };
    // The size is multiplied by dpi / 96 and ties go to even. 30000000 * 144 is 4.32e9, too large
    // for int32_t although the result fits. A dpi of 0 gives 0 and is no error.
    const Case cases[] = {{10, 96, 10},
                          {10, 144, 15},
                          {3, 144, 4},  // 4.5 -> 4
                          {5, 144, 8},  // 7.5 -> 8
                          {30000000, 144, 45000000},
                          {7, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(KZVScaleDPI(c.size, c.dpi), c.expected) << c.size << " " << c.dpi;
}

TEST(KZVUnits, SnapRoundGoesToTheNearerLineTowardsZeroOnTies) {
    struct Case {
        int64_t value, expected;
    };
    // Lines lie 10 apart. 15 and -15 are midway and go to 10 and -10, while 16 is already nearer
    // to 20.
    const Case cases[] = {{15, 10}, {16, 20}, {-16, -10}, {-15, -10}, {0, 0}, {20, 20}, {4, 0}, {-4, 0}};
    for (const Case& c : cases) EXPECT_EQ(KZVSnapRound(10, c.value), c.expected) << c.value;
}

TEST(KZVUnits, GridStepFindsTheNextLineNeverBelowZero) {
    struct Case {
        int64_t value;
        bool up;
        int64_t expected;
    };
    // A value on a line moves a whole step, one between lines moves only to the next. Below zero
    // both directions give 0, so -25 going up lands on 0 and not on -20.
    const Case cases[] = {{20, true, 30},  {20, false, 10}, {25, true, 30}, {25, false, 20},
                          {5, false, 0},   {0, false, 0},   {0, true, 10},  {-25, true, 0},
                          {-25, false, 0}, {-5, true, 0},   {-5, false, 0}, {-10, true, 0}};
    for (const Case& c : cases) EXPECT_EQ(KZVGridStep(10, c.up, c.value), c.expected) << c.value << " " << c.up;
}

// The one rule of a move onto the grid: from a point to the next line after
// or before a value, a whole step on from a line; the lines go on past 0,
// but a move back stops at 0, or where the point lies below 0 already.
TEST(KZVUnits, AGridMoveGoesToTheNextLineTheWayItPointsAndNeverFurtherBelowZero) {
    struct Case {
        int64_t from;
        bool up;
        int64_t value;
        int64_t move;
    };
    // The move is measured from the point, but the line is sought from the value: from 20 with
    // value 31 the next line up is 40, so the move is 20. From 3 with value -4 going back, the
    // move stops at 0 and is -3. Unlike KZVGridStep, going up from -15 stops at -10.
    const Case cases[] = {
        {20, true, 20, 10},   {20, false, 20, -10}, {25, true, 25, 5},    {25, false, 25, -5}, {5, false, 5, -5},
        {20, true, 31, 20},   {20, false, 12, -10}, {12, true, 12, 8},    {0, true, 0, 10},    {0, false, 0, 0},
        {-15, true, -15, 5},  {-5, true, -5, 5},    {-25, true, -22, 5},  {-5, false, -5, 0},  {3, false, -4, -3},
        {-15, false, -30, 0}, {-10, true, -10, 10}, {-10, false, -10, 0},
    };
    // The function takes the direction before the point, while the table lists the point first.
    for (const Case& c : cases)
        EXPECT_EQ(KZVMoveOntoNextGridLine(10, c.up, c.from, c.value), c.move)
            << c.from << " " << c.up << " " << c.value;
}

TEST(KZVUnits, GridWithoutAPositiveStepRaises) {
    for (const int32_t step : {0, -10}) {
        EXPECT_THROW(KZVSnapRound(step, 15), ERangeError) << step;
        EXPECT_THROW(KZVGridStep(step, true, 15), ERangeError) << step;
        EXPECT_THROW(KZVMoveOntoNextGridLine(step, true, 15, 15), ERangeError) << step;
    }
}

TEST(KZVUnits, StrToCardinalAcceptsThirtyTwoBits) {
    EXPECT_EQ(KZVStrToCardinal(QStringLiteral("4294967295")), 0xFFFFFFFFu);
    EXPECT_EQ(KZVStrToCardinal(QStringLiteral("0")), 0u);
    // Just past 32 bits, the largest 64-bit value, and past 64 bits. Narrowing would turn the
    // first into 0 and the second into 4294967295, both plausible results, so the range must be
    // checked before narrowing.
    for (const char* tooLarge : {"4294967296", "18446744073709551615", "99999999999999999999"}) {
        try {
            KZVStrToCardinal(QString::fromLatin1(tooLarge));
            // Reached only if nothing was thrown. The try block stands in for EXPECT_THROW because
            // the message is compared too.
            ADD_FAILURE() << "no error for " << tooLarge;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("StrToCardinal invalid value")) << tooLarge;
        }
    }
    // Trailing letters, a minus sign and a null string raise as well, rather than yielding a
    // partial number or 0.
    EXPECT_THROW(KZVStrToCardinal(QStringLiteral("12a")), EConvertError);
    EXPECT_THROW(KZVStrToCardinal(QStringLiteral("-1")), EConvertError);
    EXPECT_THROW(KZVStrToCardinal(QString()), EConvertError);
}
