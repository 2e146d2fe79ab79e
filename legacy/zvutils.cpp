/*
 * Provides the arithmetic under the legacy label code: rounding, rectangles and points, rotation,
 * colours, and the strings and lengths of label files. Coordinate sums are mostly formed in 64
 * bits and brought back through ZVClamp32, so extreme input saturates instead of wrapping.
 * Floating-point results pass through ZVRoundEven or ZVTrunc32, which differ in how they treat
 * fractions. The file readers take the format version where the stored form depends on it. The
 * routines keep no state between calls.
 */
#include "legacy/zvutils.h"

#include "platform/binary_stream.h"
#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/exceptions.h"
#include "platform/text_measurer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// These two constants and 0.5 cover the turns by 30, 45 and 120 degrees in ZVRotatePoint.
constexpr long double kCos30 = 0.866025403784439L;
constexpr long double kSin45 = 0.707106781186548L;

}  // namespace

int64_t ZVRoundEven(long double aX) {
    constexpr long double kLimit = 9223372036854775807.0L;
    if (std::isnan(aX)) return 0;
    // The limits are tested before the cast, because converting an out-of-range floating-point
    // value to an integer is undefined.
    if (aX >= kLimit) return std::numeric_limits<int64_t>::max();
    if (aX <= -kLimit) return std::numeric_limits<int64_t>::min();
    long double whole = std::floor(aX);
    const long double fraction = aX - whole;
    if (fraction > 0.5L || (fraction == 0.5L && std::fmod(whole, 2.0L) != 0.0L)) whole += 1.0L;
    return static_cast<int64_t>(whole);
}

namespace {

// The vertical shift that keeps the aspect when a corner moves horizontally by aDx; the
// product of two 33-bit differences needs more than 64 bits.
int64_t AspectShift(int64_t aDx, const TZVIntRect& aR) {
    // The width must not be zero; MoveCorner checks that before calling. Height and width keep
    // their sign.
    const int64_t h = int64_t{aR.Bottom} - aR.Top;
    const int64_t w = int64_t{aR.Right} - aR.Left;
    return ZVRoundEven(static_cast<long double>(aDx) * h / static_cast<long double>(w));
}

// Moves the corner at (aR.*aSideX, aR.*aSideY). Keeping the aspect, the
// horizontal edge follows by the height-to-width ratio in the direction aSign;
// without a width there is no ratio and the corner goes to (aX, aY).
void MoveCorner(TZVIntRect& aR, int32_t TZVIntRect::*aSideX, int32_t TZVIntRect::*aSideY, int32_t aSign, int32_t aX,
                int32_t aY, bool aKeepAspect) {
    if (aKeepAspect && aR.Right != aR.Left) {
        // The vertical edge is set first because AspectShift and the difference both need the old
        // horizontal edge. Moving the top left corner of (0, 0, 100, 50) to x = 20 gives a shift
        // of -20 * 50 / 100 = -10, and with aSign -1 Top becomes 10, leaving 80 by 40.
        aR.*aSideY = ZVClamp32(aR.*aSideY + int64_t{aSign} * AspectShift(int64_t{aR.*aSideX} - aX, aR));
        aR.*aSideX = aX;
        return;
    }
    aR.*aSideX = aX;
    aR.*aSideY = aY;
}

}  // namespace

int32_t ZVClamp32(int64_t aValue) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(aValue, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t ZVTrunc32(long double aX) {
    if (std::isnan(aX)) return 0;
    // Clamping to 9.2e18, just inside the 64-bit range, keeps the cast defined; ZVClamp32 then
    // narrows the result.
    return ZVClamp32(static_cast<int64_t>(std::clamp(std::trunc(aX), -9.2e18L, 9.2e18L)));
}

int32_t ZVRoundHalfUp(long double aX) {
    const int32_t whole = ZVTrunc32(aX);
    return aX - std::trunc(aX) >= 0.5L && whole < std::numeric_limits<int32_t>::max() ? whole + 1 : whole;
}

int64_t ZVToHundredths(long double aX) { return ZVRoundEven(aX * 10.0L * 10.0L); }

double ZVFromHundredths(int32_t aN) { return aN / 100.0; }

TZVIntPoint ZVShifted(TZVIntPoint aP, int64_t aDX, int64_t aDY) {
    return {ZVClamp32(aP.X + aDX), ZVClamp32(aP.Y + aDY)};
}

int32_t ZVPointDistance(const TZVIntPoint& aA, const TZVIntPoint& aB) {
    // The differences are exact in 64 bits; the squares are formed in floating point, where they
    // cannot overflow an integer.
    const long double dx = int64_t{aA.X} - aB.X;
    const long double dy = int64_t{aA.Y} - aB.Y;
    return ZVClamp32(ZVRoundEven(std::sqrt(dx * dx + dy * dy)));
}

void ZVOrderRectChanged(TZVIntRect& aR, bool& aChanged) {
    // Reset first, so the flag reports this call alone and not an earlier one.
    aChanged = false;
    if (aR.Bottom < aR.Top) {
        std::swap(aR.Top, aR.Bottom);
        aChanged = true;
    }
    if (aR.Right < aR.Left) {
        std::swap(aR.Left, aR.Right);
        aChanged = true;
    }
}

void ZVOrderRect(TZVIntRect& aR) {
    bool changed = false;
    ZVOrderRectChanged(aR, changed);
}

// The maximum edges are applied before the minimum ones, so a rectangle too large for the bounds
// ends up at the minimum edge and sticks out past the maximum: 140 wide in 0..100 becomes 0..140.
void ZVFitRect(TZVIntRect& aR, int32_t aMinX, int32_t aMinY, int32_t aMaxX, int32_t aMaxY) {
    constexpr int32_t kMinSize = 8;
    ZVOrderRect(aR);
    // Taken before the widening, and used by the shifts below. With aMaxX 100, an extent of 95..98
    // is widened to 95..103 and then shifted to 97..100, 3 wide again.
    const int64_t w = ZVRectWidth(aR);
    const int64_t h = ZVRectHeight(aR);
    if (w < kMinSize) aR.Right = ZVClamp32(int64_t{aR.Left} + kMinSize);
    if (ZVRectHeight(aR) < kMinSize) aR.Bottom = ZVClamp32(int64_t{aR.Top} + kMinSize);
    if (aR.Right > aMaxX) {
        aR.Right = aMaxX;
        aR.Left = ZVClamp32(aMaxX - w);
    }
    if (aR.Bottom > aMaxY) {
        aR.Bottom = aMaxY;
        aR.Top = ZVClamp32(aMaxY - h);
    }
    if (aR.Left < aMinX) {
        aR.Left = aMinX;
        aR.Right = ZVClamp32(aMinX + w);
    }
    if (aR.Top < aMinY) {
        aR.Top = aMinY;
        aR.Bottom = ZVClamp32(aMinY + h);
    }
}

// Edges are inclusive, so a rectangle lies inside itself.
bool ZVRectInside(const TZVIntRect& aInner, const TZVIntRect& aOuter) {
    return aInner.Left >= aOuter.Left && aInner.Top >= aOuter.Top && aInner.Right <= aOuter.Right &&
           aInner.Bottom <= aOuter.Bottom;
}

bool ZVRectsMeet(const TZVIntRect& aA, const TZVIntRect& aB) {
    return aA.Left < aB.Right && aB.Left < aA.Right && aA.Top < aB.Bottom && aB.Top < aA.Bottom;
}

bool ZVRectsEqual(const TZVIntRect& aA, const TZVIntRect& aB) { return aA == aB; }

// Sizes and sums of coordinates saturate to the 32-bit range.
int32_t ZVRectWidth(const TZVIntRect& aR) { return ZVClamp32(int64_t{aR.Right} - aR.Left); }

int32_t ZVRectHeight(const TZVIntRect& aR) { return ZVClamp32(int64_t{aR.Bottom} - aR.Top); }

void ZVMoveRectTo(TZVIntRect& aR, int32_t aX, int32_t aY) {
    // The braces are evaluated in full before the assignment, so width and height still come from
    // the old position.
    aR = {aX, aY, ZVClamp32(int64_t{aX} + ZVRectWidth(aR)), ZVClamp32(int64_t{aY} + ZVRectHeight(aR))};
}

// The four edge setters do not reorder: an edge moved past its opposite leaves a negative width or
// height until ZVOrderRect is called.
void ZVSetRectLeft(TZVIntRect& aR, int32_t aValue) { aR.Left = aValue; }
void ZVSetRectRight(TZVIntRect& aR, int32_t aValue) { aR.Right = aValue; }
void ZVSetRectTop(TZVIntRect& aR, int32_t aValue) { aR.Top = aValue; }
void ZVSetRectBottom(TZVIntRect& aR, int32_t aValue) { aR.Bottom = aValue; }

void ZVSetRectTopLeft(TZVIntRect& aR, int32_t aX, int32_t aY, bool aKeepAspect) {
    // The sign makes the rectangle grow or shrink about the opposite corner: -1 where Left pairs
    // with Top or Right with Bottom, 1 for the other two corners.
    MoveCorner(aR, &TZVIntRect::Left, &TZVIntRect::Top, -1, aX, aY, aKeepAspect);
}

void ZVSetRectTopRight(TZVIntRect& aR, int32_t aX, int32_t aY, bool aKeepAspect) {
    MoveCorner(aR, &TZVIntRect::Right, &TZVIntRect::Top, 1, aX, aY, aKeepAspect);
}

void ZVSetRectBottomLeft(TZVIntRect& aR, int32_t aX, int32_t aY, bool aKeepAspect) {
    MoveCorner(aR, &TZVIntRect::Left, &TZVIntRect::Bottom, 1, aX, aY, aKeepAspect);
}

void ZVSetRectBottomRight(TZVIntRect& aR, int32_t aX, int32_t aY, bool aKeepAspect) {
    MoveCorner(aR, &TZVIntRect::Right, &TZVIntRect::Bottom, -1, aX, aY, aKeepAspect);
}

// Also defined for aMin > aMax, where std::clamp is not.
int32_t ZVClamp(int32_t aValue, int32_t aMin, int32_t aMax) {
    if (aValue > aMax) return aMax;
    if (aValue < aMin) return aMin;
    return aValue;
}

int32_t ZVMulDiv(int64_t aA, int64_t aB, int64_t aC) {
    if (aC == 0) return -1;
    // The product of two 64-bit values needs 128 bits. Rounding works on magnitudes and the sign
    // is put back afterwards: 7 * 1 / 2 is (7 + 1) / 2 = 4, and -7 * 1 / 2 gives -4.
    const __int128 n = static_cast<__int128>(aA) * aB;
    // Widened before negation, since the smallest 64-bit value has no positive counterpart in 64
    // bits.
    const __int128 d = aC < 0 ? -static_cast<__int128>(aC) : aC;
    const __int128 q = ((n < 0 ? -n : n) + d / 2) / d;
    const __int128 r = (n < 0) != (aC < 0) ? -q : q;
    return ZVClamp32(static_cast<int64_t>(std::clamp<__int128>(r, INT32_MIN, INT32_MAX)));
}

void ZVRotatePoint(TZVIntPoint& aP, const TZVIntPoint& aCentre, int32_t aAngle) {
    // Sums and differences are taken in 64 bits and saturated, so far-off points cannot overflow.
    const int64_t cx = aCentre.X;
    const int64_t cy = aCentre.Y;
    const int64_t dx = aP.X - cx;
    const int64_t dy = aP.Y - cy;
    auto set = [&aP](int64_t aX, int64_t aY) { aP = {ZVClamp32(aX), ZVClamp32(aY)}; };
    // Turns by a cosine and sine pair, each product truncated toward zero.
    auto turn = [&](long double aCos, long double aSin) {
        set(cx + ZVTrunc32(dx * aCos) - ZVTrunc32(dy * aSin), cy + ZVTrunc32(dx * aSin) + ZVTrunc32(dy * aCos));
    };
    switch (aAngle) {
        case 30: turn(kCos30, 0.5L); break;
        case 45: turn(kSin45, kSin45); break;
        case 120: turn(-0.5L, kCos30); break;
        // Quarter turns use integers only and are exact unless saturated. With y pointing down
        // they run counterclockwise on screen: about the origin, (10, 0) goes to (0, -10).
        case 90: set(cx + dy, cy - dx); break;
        case 180: set(2 * cx - aP.X, 2 * cy - aP.Y); break;
        case 270: set(cx - dy, cy + dx); break;
        default: break;
    }
}

void ZVRotateRect(TZVIntRect& aR, const TZVIntPoint& aCentre, int32_t aAngle) {
    const int64_t cx = aCentre.X;
    const int64_t cy = aCentre.Y;
    const int64_t l = aR.Left, t = aR.Top, r = aR.Right, b = aR.Bottom;
    auto set = [&aR](int64_t aL, int64_t aT, int64_t aRt, int64_t aB) {
        aR = {ZVClamp32(aL), ZVClamp32(aT), ZVClamp32(aRt), ZVClamp32(aB)};
    };
    switch (aAngle) {
        // Each new edge comes from the old edge that lands there, so an ordered rectangle stays
        // ordered. About the origin, (10, 0, 30, 10) becomes (0, -30, 10, -10): the old right edge
        // is now the top.
        case 90: set(cx + (t - cy), cy - (r - cx), cx + (b - cy), cy - (l - cx)); break;
        case 180: set(2 * cx - r, 2 * cy - b, 2 * cx - l, 2 * cy - t); break;
        case 270: set(cx - (b - cy), cy + (l - cx), cx - (t - cy), cy + (r - cx)); break;
        default: break;
    }
}

void ZVPositionRotatedRect(TZVIntRect& aR, int32_t aAngle, int32_t aX, int32_t aY, int32_t aWidth, int32_t aHeight) {
    const int64_t x = aX, y = aY, w = aWidth, h = aHeight;
    auto set = [&aR](int64_t aL, int64_t aT, int64_t aRt, int64_t aB) {
        aR = {ZVClamp32(aL), ZVClamp32(aT), ZVClamp32(aRt), ZVClamp32(aB)};
    };
    // The anchor is the box's own top left corner, which after the turn is bottom left at 90,
    // bottom right at 180 and top right at 270. Quarter turns swap the sides: 40 by 10 at (100,
    // 100) turned by 90 covers (100, 60, 110, 100). Any other angle leaves aR untouched.
    switch (aAngle) {
        case 0: set(x, y, x + w, y + h); break;
        case 90: set(x, y - w, x + h, y); break;
        case 180: set(x - w, y - h, x, y); break;
        case 270: set(x - h, y, x, y + w); break;
        default: break;
    }
}

int32_t ZVLuminance(TColor aColor) {
    const uint32_t r = aColor & 0xFF;
    const uint32_t g = (aColor >> 8) & 0xFF;
    const uint32_t b = (aColor >> 16) & 0xFF;
    // The weights add up to 256, so the shift by 8 maps white to exactly 255. Red is in the low
    // byte.
    return static_cast<int32_t>((77 * r + 151 * g + 28 * b) >> 8);
}

// Pure green has luminance 150 and gets black; pure red has 76 and gets white.
TColor ZVContrastColor(TColor aColor) { return ZVLuminance(aColor) >= 128 ? 0x000000 : 0xFFFFFF; }

TCanvasColor ZVRampColor(TCanvasColor aFrom, TCanvasColor aTo, int64_t aStep, int64_t aSteps) {
    if (aSteps <= 1) return aFrom;
    TCanvasColor result = 0;
    for (int shift : {0, 8, 16}) {
        const int64_t c0 = (aFrom >> shift) & 0xFF;
        const int64_t c1 = (aTo >> shift) & 0xFF;
        // Dividing by aSteps - 1 makes step 0 exactly aFrom and step aSteps - 1 exactly aTo. From
        // 0 to 255 in 6 steps, step 2 is 2 * 255 / 5 = 102.
        result |= TCanvasColor((c0 + ZVMulDiv(aStep, c1 - c0, aSteps - 1)) & 0xFF) << shift;
    }
    return result;
}

void ZVWriteVarLen(int32_t aN, TBinaryWriter& aWriter) { aWriter.Write7BitLength(static_cast<uint32_t>(aN)); }

void ZVWriteWideStr(const QString& aS, TBinaryWriter& aWriter) { aWriter.WriteWideString(aS); }

QString ZVReadWideStr(TBinaryReader& aReader) {
    const int32_t chars = aReader.ReadInt32();
    if (chars <= 0) return {};
    // Skips the 7-bit byte count: each byte with the high bit set is followed by another.
    while (aReader.ReadByte() & 0x80) {
    }
    // The size is computed in 64 bits, as doubling a large count would overflow 32. The bytes are
    // copied unconverted, which relies on a little-endian host for the UTF-16LE text.
    const QByteArray bytes = aReader.ReadBytes(2 * qint64{chars});
    QString s(chars, Qt::Uninitialized);
    std::memcpy(s.data(), bytes.constData(), static_cast<size_t>(bytes.size()));
    return s;
}

void ZVWriteAnsiStr(const QByteArray& aS, TBinaryWriter& aWriter) { aWriter.WriteAnsiString(aS); }

QByteArray ZVReadAnsiStr(TBinaryReader& aReader) {
    const int32_t count = aReader.ReadInt32();
    if (count < 1) return {};
    return aReader.ReadBytes(count);
}

QString ZVReadTextStr(TBinaryReader& aReader, int32_t aVersion) {
    // Wide text begins one version before lengths in hundredths, so a version 19 file has wide
    // text but lengths in tenths.
    return aVersion >= 19 ? ZVReadWideStr(aReader) : AnsiToString(ZVReadAnsiStr(aReader));
}

int32_t ZVTenthsToHundredths(int32_t aValue) {
    const int64_t wide = int64_t{aValue} * 10;
    // 214748364 is the largest value that still fits; 214748365 would give 2147483650 and throws.
    if (wide != ZVClamp32(wide)) throw EReadError(QStringLiteral("Length %1 out of range").arg(aValue));
    return int32_t(wide);
}

int32_t ZVReadLength(TBinaryReader& aReader, int32_t aVersion) {
    const int32_t value = aReader.ReadInt32();
    return aVersion < ZVHundredthsVersion ? ZVTenthsToHundredths(value) : value;
}

void ZVQuoteStr(QString& aS) {
    // Inner quotes are doubled before the outer ones are added, or those would be doubled too. An
    // empty text becomes two quotes.
    aS.replace(QLatin1Char('\''), QLatin1String("''"));
    aS = QLatin1Char('\'') + aS + QLatin1Char('\'');
}

void ZVCommaToPoint(QString& aS) { aS.replace(QLatin1Char(','), QLatin1Char('.')); }

void ZVStripQualifier(QString& aS) {
    // Cuts at the last point, so A.B.C becomes C; a text ending in a point becomes empty, and one
    // without a point is unchanged.
    const qsizetype dot = aS.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) aS.remove(0, dot + 1);
}

void ZVClearRefPoints(TRefPoints& aP) {
    aP.P1 = {-1, -1};
    aP.P2 = {-1, -1};
}

void ZVTextExtentW(const TCanvas& aCanvas, const QString& aS, TCanvasSize& aSize) {
    // Reset before the early return, so an empty text does not leave the caller's old size in
    // place.
    aSize = {};
    if (aS.isEmpty()) return;
    aSize = aCanvas.Measurer().Extent(aCanvas.State().Font, aS, aCanvas.State().CharacterExtra);
}
