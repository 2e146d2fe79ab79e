/*
 * Works out where ruler ticks fall and keeps the state that both rulers share. ZVRulerTicks turns
 * a scale, an origin and a pixel range into a list of ticks. TZVDataRuler derives its pixels per
 * unit from the screen's dots per inch, the factor and the unit, and its setters report changes
 * through the ruler events. SetFactor, PutFacUnits and Assign fire no event, so their caller has
 * to see to the redraw.
 */
#include "legacy-ui/zvrulers.h"

#include "legacy-ui/zvbaselab_screen.h"
#include "legacy/zvutils.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kMarkerSide = 7;

// A 7 x 7 triangle pointing down (the top ruler's guide) or right (the left one's).
QImage GuideMarker(bool aRight) {
    QImage image(kMarkerSide, kMarkerSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 128));
    const QPolygon down({QPoint(0, 0), QPoint(7, 0), QPoint(3, 7)});
    // The transform swaps x and y, so the tip at (3, 7) lands at (7, 3) and the triangle points
    // right.
    painter.drawPolygon(aRight ? QTransform(0, 1, 1, 0, 0, 0).map(down) : down);
    return image;
}

// The first n from 0 whose pixel origin + Trunc(n x aPixelsPerTick) reaches aPixel.
int64_t FirstTickAt(long double aPixelsPerTick, int32_t aOrigin, int32_t aPixel) {
    constexpr long double kMost = 1e15L;
    const long double need = (long double)aPixel - aOrigin;
    if (need <= 0) return 0;
    // At 3.78 pixels a tick, origin 0 and pixel 100 the quotient 26.46 rounds up to tick 27 at
    // pixel 102; tick 26 lies at 98. The cap comes before the cast because a value beyond int64_t
    // would make the conversion undefined.
    int64_t n = int64_t(std::min(std::ceil(need / aPixelsPerTick), kMost));
    // The quotient is off by a tick at most where the products round.
    for (int i = 0; i < 3 && n > 0 && std::trunc((n - 1) * aPixelsPerTick) >= need; ++i) --n;
    for (int i = 0; i < 3 && n < kMost && std::trunc(n * aPixelsPerTick) < need; ++i) ++n;
    return n;
}

// Ten is tested first, since its multiples are multiples of five and two as well: 20 is Ten, 15
// Five, 4 Even and 7 Odd.
TZVTickKind KindOf(int64_t aN) {
    if (aN % 10 == 0) return TZVTickKind::Ten;
    if (aN % 5 == 0) return TZVTickKind::Five;
    return aN % 2 == 0 ? TZVTickKind::Even : TZVTickKind::Odd;
}

}  // namespace

std::vector<TZVTick> ZVRulerTicks(double aPixelsPerUnit, double aStep, int32_t aOrigin, int32_t aFirst, int32_t aEnd,
                                  bool aSmall) {
    std::vector<TZVTick> ticks;
    const long double perTick = (long double)aPixelsPerUnit * aStep;
    // Written as a negation so that a NaN scale, for which every comparison is false, also ends
    // here.
    if (!(perTick > 0) || !std::isfinite(double(perTick))) {
        if (aOrigin >= aFirst) ticks.push_back({aOrigin, TZVTickKind::Ten, 0});
        return ticks;
    }
    // At 0.01 pixels a tick the stride grows from 1 over 10 to 100, where kept ticks lie a full
    // pixel apart. The upper bound ends the loop for scales close to 0.
    int64_t stride = 1;
    while (stride * perTick < 0.25L && stride < int64_t{1} << 50) stride *= 10;
    const int64_t last = FirstTickAt(perTick, aOrigin, aEnd);
    const int64_t first = FirstTickAt(perTick, aOrigin, aFirst);
    // Starts at a multiple of the stride: first 27 with stride 10 gives 30. Kept ticks thus stay
    // on the same numbers while the ruler scrolls, and with any stride above 1 they are all ten
    // ticks.
    for (int64_t n = (first + stride - 1) / stride * stride; n <= last; n += stride) {
        const TZVTickKind kind = KindOf(n);
        if (!aSmall && (kind == TZVTickKind::Even || kind == TZVTickKind::Odd)) continue;
        const int32_t pos = ZVClamp32(aOrigin + int64_t(std::trunc(n * perTick)));
        // With a step of 0.1 tick 30 reads 3; rounding removes the small error that 0.1 brings in
        // as a binary fraction.
        ticks.push_back({pos, kind, kind == TZVTickKind::Ten ? ZVClamp32(ZVRoundEven(n * (long double)aStep)) : 0});
    }
    return ticks;
}

TZVDataRuler::TZVDataRuler() {
    const TZVScreenDPI dpi = ZVScreenDPI();
    fDPIX = dpi.X;
    fDPIY = dpi.Y;
    fMarkers[0] = GuideMarker(false);
    fMarkers[1] = GuideMarker(true);
    UpdateConversions();
}

// The conversions are copied along with unit and factor, not derived again from this object's own
// dots per inch.
void TZVDataRuler::Assign(const TZVDataRuler& aSource) {
    fStyle = aSource.fStyle;
    fColor = aSource.fColor;
    fToColor = aSource.fToColor;
    fTickColor = aSource.fTickColor;
    fMarkColor = aSource.fMarkColor;
    fSizeColor = aSource.fSizeColor;
    fShowSize = aSource.fShowSize;
    fShowAlign = aSource.fShowAlign;
    fUnits = aSource.fUnits;
    fFactor = aSource.fFactor;
    fConvX = aSource.fConvX;
    fConvY = aSource.fConvY;
    fFont = aSource.fFont;
}

void TZVDataRuler::Redraw() {
    // Either event may be unset while no ruler is attached, and calling an empty std::function
    // throws.
    if (DataLeftRulerEvent) DataLeftRulerEvent();
    if (DataTopRulerEvent) DataTopRulerEvent();
}

void TZVDataRuler::UpdateConversions() {
    // Units per inch: 96 dots per inch at factor 1 give 96 / 25.4 = 3.78 pixels a millimetre. This
    // has to run after each change of unit or factor, or the ticks keep the old scale.
    const double perInch = fUnits == TZVUnits::unMM ? 25.4 : fUnits == TZVUnits::unCM ? 2.54 : 1;
    fConvX = fDPIX * fFactor / perInch;
    fConvY = fDPIY * fFactor / perInch;
}

void TZVDataRuler::SetStyle(TZVRulerStyle aValue) { Set(fStyle, aValue); }
void TZVDataRuler::SetShowSize(bool aValue) { Set(fShowSize, aValue); }
void TZVDataRuler::SetColor(TColor aValue) { Set(fColor, aValue); }
void TZVDataRuler::SetTickColor(TColor aValue) { Set(fTickColor, aValue); }
void TZVDataRuler::SetMarkColor(TColor aValue) { Set(fMarkColor, aValue); }
void TZVDataRuler::SetSizeColor(TColor aValue) { Set(fSizeColor, aValue); }
void TZVDataRuler::SetTickSize(TZVTickSize aValue) { Set(fTickSize, aValue); }
void TZVDataRuler::SetShowAlign(bool aValue) { Set(fShowAlign, aValue); }

void TZVDataRuler::SetToColor(TColor aValue) {
    if (aValue == fToColor) return;
    fToColor = aValue;
    if (fStyle != TZVRulerStyle::rsStyle01) Redraw();
}

void TZVDataRuler::SetFont(const QFont& aValue) {
    fFont = aValue;
    Redraw();
}

void TZVDataRuler::SetUnits(TZVUnits aValue) {
    if (aValue == fUnits) return;
    fUnits = aValue;
    UpdateConversions();
    Redraw();
}

void TZVDataRuler::SetFactor(double aValue) {
    fFactor = aValue;
    UpdateConversions();
}

void TZVDataRuler::PutFacUnits(TZVUnits aUnits, double aFactor) {
    fUnits = aUnits;
    fFactor = aFactor;
    UpdateConversions();
}

void TZVDataRuler::SetAlignX(float aValue) {
    if (aValue == fAlignX) return;
    fAlignX = aValue;
    if (BackSurfEvent) BackSurfEvent();
    if (DataTopRulerEvent) DataTopRulerEvent();
}

void TZVDataRuler::SetAlignY(float aValue) {
    if (aValue == fAlignY) return;
    fAlignY = aValue;
    if (BackSurfEvent) BackSurfEvent();
    if (DataLeftRulerEvent) DataLeftRulerEvent();
}

// The value is stored even without aNotify; the marker then stays where it is until the ruler is
// next drawn.
void TZVDataRuler::PutAlignX(bool aNotify, float aValue) {
    if (aValue == fAlignX) return;
    fAlignX = aValue;
    if (aNotify && DataTopRulerEvent) DataTopRulerEvent();
}

void TZVDataRuler::PutAlignY(bool aNotify, float aValue) {
    if (aValue == fAlignY) return;
    fAlignY = aValue;
    if (aNotify && DataLeftRulerEvent) DataLeftRulerEvent();
}

void TZVDataRuler::SetCoorSelect(float aX1, float aY1, float aX2, float aY2) {
    const TZVRulerFrame frame{aX1, aY1, aX2, aY2};
    if (frame == fFrame) return;
    fFrame = frame;
    Redraw();
}
