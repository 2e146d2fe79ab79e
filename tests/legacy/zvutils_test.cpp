/*
 * Checks the legacy helpers for strings, rounding, rectangles, colours and text against fixed
 * expected values. Most tests run a table of cases through one loop and stream the input into the
 * failure message. The string tests go through TBinaryWriter and TBinaryReader, and the reader's
 * final position shows how many bytes a call consumed. The last test feeds the limits of int32_t
 * to the geometry functions used earlier. No state is shared between tests, so their order does
 * not matter.
 */
#include "legacy/zvutils.h"

#include "platform/binary_stream.h"
#include "platform/exceptions.h"
#include "tests/platform/qstring_printer.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

QByteArray Hex(const char* aHex) { return QByteArray::fromHex(aHex); }

// Gives the complete stored form, counts included, because the writer starts empty and receives
// this one string.
QByteArray WideBytes(const QString& aS) {
    TBinaryWriter writer;
    ZVWriteWideStr(aS, writer);
    return writer.Data();
}

}  // namespace

TEST(ZVUtils, WideStringFormIsByteExact) {
    EXPECT_EQ(WideBytes(QString()), Hex("00000000"));
    EXPECT_EQ(WideBytes(QStringLiteral("AB")), Hex("02000000"  // characters
                                                   "04"        // byte count
                                                   "41004200"));
    // 64 characters take 128 bytes, the smallest byte count that needs two bytes itself (80 01).
    // The text therefore starts at offset 4 + 2 = 6.
    const QByteArray long64 = WideBytes(QString(64, QLatin1Char('x')));
    EXPECT_EQ(long64.left(6), Hex("40000000 8001"));
    EXPECT_EQ(long64.size(), 6 + 128);
}

TEST(ZVUtils, VarLenTakesOneToFiveBytes) {
    struct Case {
        int32_t N;
        const char* Hex;
    };
    // Seven bits go into each byte, lowest group first, and a set high bit announces another byte.
    // The values sit on both sides of a length change: 0x3FFF fills two groups (ff 7f), while
    // 0x4000 is two zero groups and a 1 (80 80 01).
    const Case cases[] = {
        {0, "00"},
        {127, "7f"},
        {128, "8001"},
        {0x3FFF, "ff7f"},
        {0x4000, "808001"},
        {0x1FFFFF, "ffff7f"},
        {0x0FFFFFFF, "ffffff7f"},
        {0x10000000, "8080808001"},
    };
    for (const Case& c : cases) {
        TBinaryWriter writer;
        ZVWriteVarLen(c.N, writer);
        EXPECT_EQ(writer.Data(), Hex(c.Hex)) << c.N;
    }
}

TEST(ZVUtils, WideStringReadSkipsTheByteCountUnchecked) {
    struct Case {
        const char* Hex;
        QString Text;
        qint64 End;
    };
    // End is the number of bytes consumed: 4 for the count, 1 for the byte count and 4 for "AB"
    // make 9, and a three-byte 81 80 07 makes it 11. A zero or negative count (feffffff is -2)
    // stops after the first 4 bytes, even if more follow.
    const Case cases[] = {
        {"00000000 ff", "", 4},
        {"02000000 04 41004200", "AB", 9},
        {"02000000 818007 41004200", "AB", 11},  // a byte count unlike 2N still reads
        {"feffffff 04 4100", "", 4},             // a negative count is empty
    };
    for (const Case& c : cases) {
        TBinaryReader reader(Hex(c.Hex));
        EXPECT_EQ(ZVReadWideStr(reader), c.Text) << c.Hex;
        EXPECT_EQ(reader.Position(), c.End) << c.Hex;
    }
}

TEST(ZVUtils, StringCountPastTheEndRaises) {
    const char* damaged[] = {
        "05000000 0a 4100",  // five characters, one present
        "ffffff7f 80",       // a huge count: refused before any allocation
        "02000000 8080",     // byte count never ends
        "020000",            // count itself cut short
    };
    for (const char* hex : damaged) {
        TBinaryReader reader(Hex(hex));
        EXPECT_THROW(ZVReadWideStr(reader), EReadError) << hex;
    }
    // The byte string has no second count, so 41 is already text: one byte present where
    // 0x7FFFFFFF are announced.
    TBinaryReader ansi(Hex("ffffff7f 41"));
    EXPECT_THROW(ZVReadAnsiStr(ansi), EReadError);
}

TEST(ZVUtils, ByteStringForm) {
    TBinaryWriter writer;
    ZVWriteAnsiStr("Arial", writer);
    EXPECT_EQ(writer.Data(), Hex("05000000 417269616c"));
    TBinaryReader reader(writer.Data());
    EXPECT_EQ(ZVReadAnsiStr(reader), QByteArray("Arial"));
    // fdffffff is -3. It reads as an empty string and the 41 behind it stays unread.
    TBinaryReader negative(Hex("fdffffff 41"));
    EXPECT_EQ(ZVReadAnsiStr(negative), QByteArray());
    EXPECT_EQ(negative.Position(), 4);
}

TEST(ZVUtils, RoundHalfUpTruncatesNegatives) {
    struct Case {
        long double X;
        int32_t Expected;
    };
    // The results agree with adding a half and dropping the fraction: -1.7 + 0.5 = -1.2 gives -1,
    // and 2.49 + 0.5 = 2.99 gives 2.
    const Case cases[] = {{2.5L, 3}, {2.49L, 2}, {-1.7L, -1}, {0.5L, 1}, {-0.5L, 0}, {0.0L, 0}};
    for (const Case& c : cases) EXPECT_EQ(ZVRoundHalfUp(c.X), c.Expected) << double(c.X);
}

TEST(ZVUtils, ToHundredthsRoundsHalvesToEven) {
    struct Case {
        long double X;
        int64_t Expected;
    };
    // 0.125 is exact in binary, so 12.5 is a true tie and goes to the even 12, where rounding half
    // up would give 13. The negative tie mirrors it with -12.
    const Case cases[] = {{0.125L, 12}, {0.135L, 14}, {60.0L, 6000}, {-0.125L, -12}};
    for (const Case& c : cases) EXPECT_EQ(ZVToHundredths(c.X), c.Expected) << double(c.X);
    EXPECT_DOUBLE_EQ(ZVFromHundredths(6000), 60.0);
    EXPECT_EQ(ZVPointDistance({0, 0}, {3, 4}), 5);
}

TEST(ZVUtils, FitRectWidensAndShiftsWithTheUnwidenedSize) {
    struct Case {
        TZVIntRect In;
        TZVIntRect Expected;
    };
    // Widening sets the far edge to 10 + 8 = 18. From 995 it would reach 1003, past 1000, so the
    // left edge moves to 1000 - 3 = 997, counted with the original width.
    const Case cases[] = {
        {{10, 10, 13, 13}, {10, 10, 18, 18}},       // 3 x 3 inside: widened to 8 x 8
        {{995, 10, 998, 13}, {997, 10, 1000, 18}},  // against MaxX: keeps width 3
        {{13, 13, 10, 10}, {10, 10, 18, 18}},       // ordered first
        {{-20, -30, 50, 40}, {0, 0, 70, 70}},       // shifted into the minimum
    };
    for (const Case& c : cases) {
        TZVIntRect r = c.In;
        ZVFitRect(r, 0, 0, 1000, 1000);
        EXPECT_EQ(r, c.Expected) << c.In.Left << "," << c.In.Top;
    }
}

TEST(ZVUtils, ClampLetsMaxWin) {
    // The limits are crossed here, 10 above 2. The upper one decides, as it does when it is
    // applied last.
    EXPECT_EQ(ZVClamp(5, 10, 2), 2);
    EXPECT_EQ(ZVClamp(5, 0, 10), 5);
    EXPECT_EQ(ZVClamp(-5, 0, 10), 0);
}

TEST(ZVUtils, RotatePointByEachAngle) {
    struct Case {
        int32_t Angle;
        TZVIntPoint Expected;
    };
    // Centre (10, 20), point (110, 70): dx 100, dy 50.
    const Case cases[] = {
        {0, {110, 70}},   {30, {71, 113}},   {45, {45, 125}},   {90, {60, -80}},
        {120, {-83, 81}}, {180, {-90, -30}}, {270, {-40, 120}}, {60, {110, 70}},
    };
    for (const Case& c : cases) {
        TZVIntPoint p{110, 70};
        // At 90 the offset (100, 50) becomes (50, -100), which gives (60, -80). At 30 it becomes
        // about (61.6, 93.3), and the sums 71.6 and 113.3 lose their fraction. At 60 the point is
        // expected back unchanged.
        ZVRotatePoint(p, {10, 20}, c.Angle);
        EXPECT_EQ(p, c.Expected) << c.Angle;
    }
}

TEST(ZVUtils, RotateRectStaysOrdered) {
    struct Case {
        int32_t Angle;
        TZVIntRect Expected;
    };
    // At 90 a point (x, y) goes to (y, -x), so the corners become (20, -10) and (60, -30). Top
    // must then be the smaller -30, which takes a reordering after the turn.
    const Case cases[] = {
        {0, {10, 20, 30, 60}},
        {90, {20, -30, 60, -10}},
        {180, {-30, -60, -10, -20}},
        {270, {-60, 10, -20, 30}},
    };
    for (const Case& c : cases) {
        TZVIntRect r{10, 20, 30, 60};
        ZVRotateRect(r, {0, 0}, c.Angle);
        EXPECT_EQ(r, c.Expected) << c.Angle;
    }
}

TEST(ZVUtils, PositionRotatedRect) {
    struct Case {
        int32_t Angle;
        TZVIntRect Expected;
    };
    // The point (100, 200) remains a corner. At 90 the 30 x 10 size is swapped and laid upwards,
    // from 200 - 30 = 170. At 45 the rectangle must keep its starting value {1, 2, 3, 4}.
    const Case cases[] = {
        {0, {100, 200, 130, 210}},  {90, {100, 170, 110, 200}}, {180, {70, 190, 100, 200}},
        {270, {90, 200, 100, 230}}, {45, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        TZVIntRect r{1, 2, 3, 4};
        ZVPositionRotatedRect(r, c.Angle, 100, 200, 30, 10);
        EXPECT_EQ(r, c.Expected) << c.Angle;
    }
}

TEST(ZVUtils, CornerMovesKeepAspect) {
    using Setter = void (*)(TZVIntRect&, int32_t, int32_t, bool);
    struct Case {
        Setter Set;
        int32_t X;
        TZVIntRect Expected;
    };
    // 100 x 50: a horizontal move of 20 moves the edge by 10.
    const Case cases[] = {
        {ZVSetRectTopLeft, -20, {-20, -10, 100, 50}},
        {ZVSetRectTopRight, 120, {0, -10, 120, 50}},
        {ZVSetRectBottomLeft, -20, {-20, 0, 100, 60}},
        {ZVSetRectBottomRight, 120, {0, 0, 120, 60}},
    };
    for (const Case& c : cases) {
        TZVIntRect r{0, 0, 100, 50};
        // 999 appears in no expected rectangle: with the aspect kept, the vertical edge follows
        // from x alone and the y argument is ignored.
        c.Set(r, c.X, 999, true);
        EXPECT_EQ(r, c.Expected) << c.X;
    }
}

TEST(ZVUtils, CornerMoveWithoutWidthIgnoresAspect) {
    // Left equals Right, so there is no ratio to keep. Both given coordinates are then taken as
    // they are, despite the true flag.
    TZVIntRect r{10, 10, 10, 50};
    ZVSetRectTopLeft(r, 0, 5, true);
    EXPECT_EQ(r, (TZVIntRect{0, 5, 10, 50}));
    r = {10, 10, 10, 50};
    ZVSetRectBottomRight(r, 30, 70, true);
    EXPECT_EQ(r, (TZVIntRect{10, 10, 30, 70}));
}

TEST(ZVUtils, ContrastColorByLuminance) {
    EXPECT_EQ(ZVLuminance(0x00FF00), 150);
    EXPECT_EQ(ZVContrastColor(0x00FF00), 0u);
    // Red is the lowest byte, so 0xFF0000 is pure blue: dark at 27, and paired with white.
    EXPECT_EQ(ZVLuminance(0xFF0000), 27);
    EXPECT_EQ(ZVContrastColor(0xFF0000), 0xFFFFFFu);
}

TEST(ZVUtils, TextTransformations) {
    struct Case {
        void (*Apply)(QString&);
        QString In, Out;
    };
    // Inner quotes are doubled before the outer pair is added. The qualifier ends at the last
    // point, so a trailing point leaves an empty string and a text without points stays whole.
    const Case cases[] = {
        {ZVQuoteStr, "O'Brien", "'O''Brien'"}, {ZVQuoteStr, "", "''"},         {ZVCommaToPoint, "1,5,6", "1.5.6"},
        {ZVStripQualifier, "a.b.c", "c"},      {ZVStripQualifier, "abc.", ""}, {ZVStripQualifier, "abc", "abc"},
    };
    for (const Case& c : cases) {
        QString s = c.In;
        c.Apply(s);
        EXPECT_EQ(s, c.Out) << c.In.toStdString();
    }
    TRefPoints p{{1, 2}, {3, 4}};
    ZVClearRefPoints(p);
    EXPECT_EQ(p.P1, (TZVIntPoint{-1, -1}));
    EXPECT_EQ(p.P2, (TZVIntPoint{-1, -1}));
}

// Coordinates anywhere in the 32-bit range, as a damaged file can hold them:
// the results saturate instead of overflowing.
TEST(ZVUtils, ExtremeCoordinatesSaturate) {
    constexpr int32_t lo = std::numeric_limits<int32_t>::min();
    constexpr int32_t hi = std::numeric_limits<int32_t>::max();
    const TZVIntRect whole{lo, lo, hi, hi};
    // hi - lo is 4294967295, twice what int32_t can hold, so each of these results stops at hi.
    EXPECT_EQ(ZVRectWidth(whole), hi);
    EXPECT_EQ(ZVRectHeight(whole), hi);
    EXPECT_EQ(ZVPointDistance({lo, lo}, {hi, hi}), hi);

    TZVIntRect moved = whole;
    ZVMoveRectTo(moved, hi, 0);
    EXPECT_EQ(moved, (TZVIntRect{hi, 0, hi, hi}));

    struct FitCase {
        TZVIntRect In;
        int32_t MinX, MinY, MaxX, MaxY;
        TZVIntRect Expected;
    };
    // The shift uses the size before widening, so the third rectangle lands at 0 with width 1, not
    // 8. The second cannot fit into 0 to 100: the minimum wins, and its saturated width sets the
    // far edge.
    const FitCase fits[] = {
        {{hi - 2, hi - 2, hi, hi}, lo, lo, hi, hi, {hi - 2, hi - 2, hi, hi}},  // widening stops at the edge
        {whole, 0, 0, 100, 100, {0, 0, hi, hi}},
        {{lo, lo, lo + 1, lo + 1}, 0, 0, 100, 100, {0, 0, 1, 1}},
    };
    for (const FitCase& c : fits) {
        TZVIntRect r = c.In;
        ZVFitRect(r, c.MinX, c.MinY, c.MaxX, c.MaxY);
        EXPECT_EQ(r, c.Expected) << c.In.Left << "," << c.In.Top;
    }

    TZVIntRect corner = whole;
    ZVSetRectTopLeft(corner, hi, 0, true);  // the top edge follows by the full width
    EXPECT_EQ(corner, (TZVIntRect{hi, hi, hi, hi}));
    // A height of hi over a width of 1 makes the vertical step about 2^62, so the bottom edge must
    // be held at hi.
    corner = {0, 0, 1, hi};
    ZVSetRectBottomRight(corner, hi, 0, true);
    EXPECT_EQ(corner, (TZVIntRect{0, 0, hi, hi}));

    TZVIntRect turned{};
    // The right edge hi + hi is held at hi, while lo + hi is exactly -1 and needs no limit. At 180
    // the size is subtracted, and lo - hi is held at lo.
    ZVPositionRotatedRect(turned, 0, hi, lo, hi, hi);
    EXPECT_EQ(turned, (TZVIntRect{hi, lo, hi, -1}));
    ZVPositionRotatedRect(turned, 180, lo, lo, hi, hi);
    EXPECT_EQ(turned, (TZVIntRect{lo, lo, lo, lo}));
}
