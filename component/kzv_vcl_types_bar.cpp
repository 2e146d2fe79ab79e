/*
 * Draws linear barcodes and their readable digits on the screen (DrawSkiaBarcode) or on paper
 * (DrawGdiBarcode). Both find the aligned and padded start of the bars, turn the canvas about it
 * and fill rectangles that BarRects lays out from x = 0. The digits are drawn in the same turned
 * frame before the canvas is restored, so neither bars nor digits deal with the angle themselves.
 * The paper path rounds the digits to whole pixels and gets code and pattern from its caller,
 * while the screen path asks the item for them.
 */
#include "component/kzv_vcl_types_bar.h"

#include "barcodes/kzv_barcode.h"
#include "component/kzv_vcl_types_draw.h"
#include "core/kzv_capabilities.h"
#include "core/kzv_pto.h"

#include <QRectF>
#include <cmath>
#include <functional>
#include <vector>

namespace {

struct TBarGeometry {
    float Narrow = 0;  // n, pixels
    float Factor = 1;  // wide : narrow
    float Height = 0;  // h, pixels
    float Guard = 0;   // how far a long guard bar reaches below h
};

// The bars of a pattern from x = 0 in the unturned frame.
std::vector<QRectF> BarRects(const QByteArray& pattern, const TBarGeometry& g) {
    const float wide = g.Narrow * g.Factor;
    // Indexed by the width class of a pattern character: Narrow 2 and Factor 3 give 2, 6, 9 and 12
    // pixels.
    const float widths[4] = {g.Narrow, wide, wide * 3 / 2, wide * 2};
    std::vector<QRectF> bars;
    TKZVDrawWidth width = TKZVDrawWidth::dw0;
    TKZVDrawBar kind = TKZVDrawBar::dbB;
    float x = 0;
    for (char c : pattern) {
        // Each pattern character stands for one bar or space and yields its width class and kind.
        TBarcode::FillBarData(c, width, kind);
        const float w = widths[int(width)];
        switch (kind) {
            case TKZVDrawBar::dbB: bars.emplace_back(x, 0, w, g.Height); break;
            // A short bar fills the lower two fifths: with height 100 it starts at 60 and is 40
            // high.
            case TKZVDrawBar::dbB2: bars.emplace_back(x, g.Height - 2 * g.Height / 5, w, 2 * g.Height / 5); break;
            case TKZVDrawBar::dbEB: bars.emplace_back(x, 0, w, g.Height + g.Guard); break;
            default: break;
        }
        // Spaces advance x too; they differ from bars only in adding no rectangle.
        x += w;
    }
    return bars;
}

// X is the left edge of the text, counted from the first bar.
struct TPlacedText {
    QByteArray Text;
    float X = 0;
};

// The human-readable texts along the bars: EAN and UPC digit groups under their
// halves, any other code centred at aCentre. width measures a text.
std::vector<TPlacedText> BarTexts(TKZVBarType aType, const QByteArray& c, const QByteArray& pattern,
                                  const TBarGeometry& g, float aCentre, float aLeadGap,
                                  const std::function<float(const QByteArray&)>& width) {
    using enum TKZVBarType;
    // A code of fewer than six characters is not split but centred whole, like the codes of other
    // types.
    const bool grouped = (aType == btEAN13 || aType == btEAN8 || aType == btUPCA || aType == btUPCE0) && c.size() >= 6;
    if (!grouped) return {{c, aCentre - width(c) / 2}};
    // Here p is the middle of a digit group; half the measured width is taken off to get its left
    // edge.
    auto centred = [&](qsizetype from, qsizetype count, float p) {
        const QByteArray t = c.mid(from, count);
        return TPlacedText{t, p - width(t) / 2};
    };
    const QByteArray first = c.left(1);
    // The first digit stands left of the bars, so its X is negative: width 8 and gap 2 give -10.
    const TPlacedText lead{first, -width(first) - aLeadGap};
    float p1 = 0, p2 = 0, p3 = 0;
    switch (aType) {
        case btEAN13:
            TBarcode::Ean13Pos(pattern, g.Narrow, g.Factor, p1, p2);
            // The 13 digits split into 1 + 6 + 6: the lead digit, then one group under each half.
            return {lead, centred(1, 6, p1), centred(7, 6, p2)};
        case btEAN8:
            TBarcode::Ean8Pos(pattern, g.Narrow, g.Factor, p1, p2);
            return {centred(0, 4, p1), centred(4, 4, p2)};
        case btUPCA:
            TBarcode::UPCAPos(pattern, g.Narrow, g.Factor, p1, p2, p3);
            // Splits into 1 + 5 + 5 + 1. The last digit is not centred: p3 is used directly as its
            // left edge.
            return {lead, centred(1, 5, p1), centred(6, 5, p2), {c.mid(11, 1), p3}};
        default:
            TBarcode::UPCEPos(pattern, g.Narrow, g.Factor, p1, p2);
            return {lead, centred(1, 6, p1), {c.mid(7, 1), p2}};
    }
}

// Widths and heights use the same vertical scale, since the pattern is built before it is turned.
// The guard is three quarters of the font size: a 3 mm font at 8 pixels per mm gives 18 pixels.
TBarGeometry Geometry(const TKZVDraw& drw, IKZVBarcode& aItem) {
    const float mm = drw.MMyToPto();
    return {aItem.GetBarWidth() * mm, aItem.GetBarWidthFactor(), aItem.GetBarHeight() * mm,
            3.0f / 4.0f * aItem.GetFontHeight() * mm};
}

// Where the bars start and how the frame turns; s is the alignment shift along the bars.
QPointF BarOrigin(const TKZVDraw& drw, IKZVBarcode& aItem, QPointF a, float s) {
    const float px = drw.Dpix() * aItem.GetPaddingX() / 25.4f, py = drw.Dpiy() * aItem.GetPaddingY() / 25.4f;
    const float qx = drw.Dpix() * aItem.GetPaddingY() / 25.4f, qy = drw.Dpiy() * aItem.GetPaddingX() / 25.4f;
    switch (aItem.GetAngle()) {
        case TKZVAngle::ag90: return {a.x() + qx, a.y() - qy + s};
        case TKZVAngle::ag180: return {a.x() - px + s, a.y() - py};
        case TKZVAngle::ag270: return {a.x() - qx, a.y() + qy - s};
        default: return {a.x() + px - s, a.y() + py};
    }
}

// The enum's number is taken as a count of quarter turns; the minus sign makes them
// counterclockwise on a page whose y grows downwards.
float TurnDegrees(TKZVAngle aAngle) { return -90.0f * float(int(aAngle)); }

bool AlongHeight(TKZVAngle a) { return a == TKZVAngle::ag90 || a == TKZVAngle::ag270; }

// The human-readable digits under the bars, in the bars' turned frame.
void DrawGdiBarDigits(TKZVDraw& drw, IKZVBarcode& aItem, TAlphaColor aColor, int64_t aLength, double aRatio,
                      const QByteArray& aCode, const QByteArray& aPattern, const TBarGeometry& g) {
    TDevicePainter& c = *drw.aG;
    drw.ResetMatrix();
    const TDeviceFont font =
        SkiaFont(aItem.GetFontName(), std::trunc(float(aItem.GetFontHeight() * drw.MMyToPto() * aRatio)), false, false);
    // The digits start at the bar height in whole pixels; the ascent is added below because
    // DrawGlyphs expects a baseline.
    const float top = float(std::lround(drw.Dpiy() * aItem.GetBarHeight() / 25.4f));
    const float ascent = std::abs(DeviceFontMetrics(c.Measurer(), font).Ascent);
    const float px = drw.Dpix() * aItem.GetPaddingX() / 25.4f;
    // Half the symbol's length in pixels: dividing by 2000 turns micrometres into millimetres and
    // halves them. A length of 40000 at 8 pixels per mm and scale 1 gives 160.
    const float m = float(double(aLength) * drw.MMyToPto() / (double(drw.DrawScale()) * 2000));
    const auto width = [&](const QByteArray& t) {
        return std::round(DeviceTextWidth(c.Measurer(), font, QString::fromLatin1(t)));
    };
    TPaint ink;
    ink.Color = AlphaColorRecompose(aColor);
    // The origin already lies behind the padding, so px is taken off the centre. The lead digit
    // gets no gap here, while the screen leaves one narrow bar.
    for (const TPlacedText& t : BarTexts(aItem.GetCodeType(), aCode, aPattern, g, m - px, 0, width))
        c.DrawGlyphs({std::round(t.X), top + ascent}, QString::fromLatin1(t.Text), font, ink);
}

}  // namespace

void DrawSkiaBarcode(TKZVDraw& drw, IKZVBarcode& aItem, const TKZVPto& aPoint, TAlphaColor aColor, int64_t aWidth,
                     int64_t aHeight, double aRatio) {
    TPaint& p = drw.kP;
    p.Dash.clear();
    p.AntiAlias = false;
    p.Color = aColor;
    p.Style = TPaintStyle::psFill;
    // At 90 and 270 degrees the bars run along the item's height, so that is the length to align
    // and to centre the digits on.
    const int64_t along = AlongHeight(aItem.GetAngle()) ? aHeight : aWidth;
    // The shift back from point 1: a length of 40000 moves by 20000 when centred and by the full
    // 40000 when right-aligned. Left alignment uses no shift.
    const int64_t half = aItem.GetHorzAlign() == TKZVHorzAlign::haCenter ? along / 2 : along;
    const float s = aItem.GetHorzAlign() == TKZVHorzAlign::haLeft ? 0 : KZVDrawBaseX(drw, half);
    const QPointF a(aPoint.DrawX(drw) + drw.DSX(), aPoint.DrawY(drw) + drw.DSY());
    const QPointF o = BarOrigin(drw, aItem, a, s);
    const TBarGeometry g = Geometry(drw, aItem);
    TDevicePainter& c = *drw.kC;
    c.Save();
    c.Translate(float(o.x()), float(o.y()));
    c.Rotate(TurnDegrees(aItem.GetAngle()));
    const QByteArray pattern = aItem.GetDrCode();
    c.FillRects(BarRects(pattern, g), p);
    if (aItem.GetShowNumber()) {
        // Smoothing is off for the bars to keep their edges sharp and is switched on for the
        // digits, which use the same paint.
        p.AntiAlias = true;
        const TDeviceFont font =
            SkiaFont(aItem.GetFontName(), float(aItem.GetFontHeight() * drw.MMyToPto() * aRatio), false, false);
        const float baseline = g.Height + std::abs(DeviceFontMetrics(c.Measurer(), font).Ascent);
        const float px = drw.Dpix() * aItem.GetPaddingX() / 25.4f;
        const float m = float(double(along) * drw.MMyToPto() / (double(drw.DrawScale()) * 2000));
        const auto width = [&](const QByteArray& t) {
            return DeviceTextWidth(c.Measurer(), font, QString::fromLatin1(t));
        };
        for (const TPlacedText& t :
             BarTexts(aItem.GetCodeType(), aItem.GetCCode(), pattern, g, m - px, g.Narrow, width))
            c.DrawGlyphs({t.X, baseline}, QString::fromLatin1(t.Text), font, p);
    }
    c.Restore();
}

void DrawGdiBarcode(TKZVDraw& drw, IKZVBarcode& aItem, const TKZVPto& aPoint, TAlphaColor aColor, int64_t aLength,
                    double aRatio, const QByteArray& aCode, const QByteArray& aPattern) {
    const int64_t half = aItem.GetHorzAlign() == TKZVHorzAlign::haCenter ? aLength / 2 : aLength;
    const float s = aItem.GetHorzAlign() == TKZVHorzAlign::haLeft ? 0 : float(KZVPrintBaseX(drw, half));
    const QPointF a(aPoint.DrawX(drw) + float(drw.DX()), aPoint.DrawY(drw) + float(drw.DY()));
    const QPointF o = BarOrigin(drw, aItem, a, s);
    const TBarGeometry g = Geometry(drw, aItem);
    // Qt applies the left factor first: the bars are turned about their own start and then moved
    // to o. With the factors swapped, o itself would be turned about the page origin.
    const QTransform turn =
        QTransform().rotate(TurnDegrees(aItem.GetAngle())) * QTransform::fromTranslate(o.x(), o.y());
    TDevicePainter& c = *drw.aG;
    drw.aB.Color = AlphaColorRecompose(aColor);
    drw.aB.Style = TPaintStyle::psFill;
    drw.aB.AntiAlias = false;
    c.Save();
    c.Concat(turn);
    c.FillRects(BarRects(aPattern, g), drw.aB);
    // Has to stay before Restore, because the digits are placed relative to the turned and moved
    // first bar.
    if (aItem.GetShowNumber()) DrawGdiBarDigits(drw, aItem, aColor, aLength, aRatio, aCode, aPattern, g);
    c.Restore();
}
