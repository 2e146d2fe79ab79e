#pragma once

#include "core/kzv_types.h"
#include "platform/canvas_types.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

class TBinaryReader;
class TBinaryWriter;
class TCanvas;

// Free routines of the legacy library: rounding of lengths, rectangle and
// point helpers, quarter turns, colour contrast, the two string forms of the
// legacy label file and small text transformations. The y axis points down.

struct TZVIntPoint {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const TZVIntPoint&, const TZVIntPoint&) = default;
};

struct TZVIntRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    friend bool operator==(const TZVIntRect&, const TZVIntRect&) = default;
};

// The reference points of an element; (-1, -1) is an absent point.
struct TRefPoints {
    TZVIntPoint P1;
    TZVIntPoint P2;
};

// Rounding
int32_t ZVClamp32(int64_t aValue);       // saturated to the 32-bit range
int32_t ZVTrunc32(long double aX);       // toward zero, saturated; NaN is 0
int32_t ZVRoundHalfUp(long double aX);   // Trunc, plus 1 when the fraction is at least 0.5
int64_t ZVRoundEven(long double aX);     // nearest, halves to even, saturated to 64 bits
int64_t ZVToHundredths(long double aX);  // x 100, halves to even
double ZVFromHundredths(int32_t aN);
int32_t ZVPointDistance(const TZVIntPoint& aA, const TZVIntPoint& aB);

// Rectangles
// aP moved by (aDX, aDY), saturated.
TZVIntPoint ZVShifted(TZVIntPoint aP, int64_t aDX, int64_t aDY);

void ZVOrderRectChanged(TZVIntRect& aR, bool& aChanged);
void ZVOrderRect(TZVIntRect& aR);
// Orders, widens to at least 8 x 8 and shifts into the bounds (a shift keeps the unwidened size).
void ZVFitRect(TZVIntRect& aR, int32_t aMinX, int32_t aMinY, int32_t aMaxX, int32_t aMaxY);
bool ZVRectInside(const TZVIntRect& aInner, const TZVIntRect& aOuter);
// The two rectangles share an area (touching edges do not count).
bool ZVRectsMeet(const TZVIntRect& aA, const TZVIntRect& aB);
bool ZVRectsEqual(const TZVIntRect& aA, const TZVIntRect& aB);
int32_t ZVRectWidth(const TZVIntRect& aR);
int32_t ZVRectHeight(const TZVIntRect& aR);
void ZVMoveRectTo(TZVIntRect& aR, int32_t aX, int32_t aY);
void ZVSetRectLeft(TZVIntRect& aR, int32_t aValue);
void ZVSetRectRight(TZVIntRect& aR, int32_t aValue);
void ZVSetRectTop(TZVIntRect& aR, int32_t aValue);
void ZVSetRectBottom(TZVIntRect& aR, int32_t aValue);
// Corner moves; with aKeepAspect only aX is taken and the horizontal edge at
// the corner follows by the height-to-width ratio. A rectangle without width
// has no ratio: its corner then moves to (aX, aY).
void ZVSetRectTopLeft(TZVIntRect& aR, int32_t aX, int32_t aY, bool aKeepAspect);
void ZVSetRectTopRight(TZVIntRect& aR, int32_t aX, int32_t aY, bool aKeepAspect);
void ZVSetRectBottomLeft(TZVIntRect& aR, int32_t aX, int32_t aY, bool aKeepAspect);
void ZVSetRectBottomRight(TZVIntRect& aR, int32_t aX, int32_t aY, bool aKeepAspect);
int32_t ZVClamp(int32_t aValue, int32_t aMin, int32_t aMax);  // aMax wins when aMin > aMax
// aA x aB / aC rounded half away from zero, saturated to 32 bits; -1 when aC is 0.
int32_t ZVMulDiv(int64_t aA, int64_t aB, int64_t aC);

// Rotations. Points turn by 0, 30, 45, 90, 120, 180 or 270 degrees and
// rectangles by quarter turns; any other angle leaves them unchanged.
void ZVRotatePoint(TZVIntPoint& aP, const TZVIntPoint& aCentre, int32_t aAngle);
void ZVRotateRect(TZVIntRect& aR, const TZVIntPoint& aCentre, int32_t aAngle);
// The rectangle covered by a box of the given size anchored at (aX, aY) and
// turned by aAngle.
void ZVPositionRotatedRect(TZVIntRect& aR, int32_t aAngle, int32_t aX, int32_t aY, int32_t aWidth, int32_t aHeight);

// Colours
int32_t ZVLuminance(TColor aColor);
TColor ZVContrastColor(TColor aColor);
// Step aStep of aSteps from aFrom to aTo, channel by channel; one step is aFrom.
TCanvasColor ZVRampColor(TCanvasColor aFrom, TCanvasColor aTo, int64_t aStep, int64_t aSteps);

// String forms of the legacy label file. Wide: Int32 character count, then
// for a positive count a 7-bit byte count and the UTF-16LE text. Byte: Int32
// count and the 8-bit characters. On reading a count of 0 or less is an empty
// string; the byte count of the wide form is skipped, not compared.
void ZVWriteVarLen(int32_t aN, TBinaryWriter& aWriter);
void ZVWriteWideStr(const QString& aS, TBinaryWriter& aWriter);
QString ZVReadWideStr(TBinaryReader& aReader);
void ZVWriteAnsiStr(const QByteArray& aS, TBinaryWriter& aWriter);
QByteArray ZVReadAnsiStr(TBinaryReader& aReader);
// A text stored wide from version 19 on, as 8-bit code-page text before.
QString ZVReadTextStr(TBinaryReader& aReader, int32_t aVersion);

// The extent of every character of aS in the canvas's current font, with its
// character extra; (0, 0) for an empty text.
void ZVTextExtentW(const TCanvas& aCanvas, const QString& aS, TCanvasSize& aSize);

// Lengths of label files: hundredths of a millimetre from version 20 on,
// tenths before (scaled by 10 on reading; a value that does not fit then is
// damage: EReadError).
inline constexpr int32_t ZVHundredthsVersion = 20;
int32_t ZVTenthsToHundredths(int32_t aValue);
int32_t ZVReadLength(TBinaryReader& aReader, int32_t aVersion);

// Texts
void ZVQuoteStr(QString& aS);
void ZVCommaToPoint(QString& aS);
void ZVStripQualifier(QString& aS);  // Module.Table becomes Table
void ZVClearRefPoints(TRefPoints& aP);
