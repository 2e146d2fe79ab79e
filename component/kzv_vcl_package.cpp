/*
 * Measures and paints a package, either as a box seen from above one corner or, when its height is
 * zero, as a flat rectangle, with its sizes as captions and, in the two Dim styles, as a list on
 * the left. CalcSize stores the ascents, descents and font ratios that Render reads, so it must
 * run before a draw. Draw and Print both go through Render, which lays the shape out in
 * micrometres and converts its points for the screen or for paper, so the two share one geometry.
 * The frame comes first, then the shape with its captions, then the list.
 */
#include "component/kzv_vcl_package.h"

#include "component/kzv_vcl_frame.h"
#include "component/kzv_vcl_types_calc.h"
#include "component/kzv_vcl_types_draw.h"
#include "component/kzv_vcl_types_shape.h"
#include "core/kzv_base_label.h"
#include "core/kzv_utils_draw2d.h"
#include "platform/format.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

TKZVPackage::TKZVPackage(TKZVBaseLabel& aOwner, bool aPreview) : TKZVBasePackage(aOwner, aPreview) {}

// The list font only in the styles that show the list; the captions' font always.
void TKZVPackage::CalcSize(int16_t aKind) {
    TKZVBasePackage::CalcSize(aKind);
    const QString face = QStringLiteral("Arial");
    int32_t underline = 0, line = 0;
    // In the other styles the list's ascent, descent and ratio stay as they were; Render returns
    // before it would read them.
    if (fStyle == TKZVPackageStyle::psWireFrameDim || fStyle == TKZVPackageStyle::poSolidDim)
        TKZVCalc::FontSettings(face, fFontHSizes, false, false, fAscSizes, fDesSizes, underline, line, fRatioSizes);
    TKZVCalc::FontSettings(face, fFontHBox, false, false, fAscBox, fDesBox, underline, line, fRatioBox);
}

namespace {

const double kCos30 = std::cos(std::numbers::pi / 6), kSin30 = 0.5;

// An isometric projection with y pointing down. Point (0, 0, 0) is the near corner of the top
// face: l runs up to the left, w up to the right and h straight down. With OX = OY = 0 and S = 1,
// (100, 0, 0) goes to (-86.6, -50) and (0, 0, 100) to (0, 100).
struct TIso {
    double OX = 0, OY = 0, S = 1;
    // A box point (l, w, h) in micrometres.
    QPointF At(double l, double w, double h) const {
        return {OX + S * kCos30 * (w - l), OY - S * kSin30 * (w + l) + S * h};
    }
};

QString PackageValue(const QString& aFormat, float aValue) {
    return FormatFloat(aFormat.isEmpty() ? QStringLiteral("0") : aFormat, double(aValue));
}

}  // namespace

void TKZVPackage::Draw(TKZVBaseDraw& aDrw) { Render(static_cast<TKZVDraw&>(aDrw), false); }

void TKZVPackage::Print(TKZVBaseDraw& aDrw) { Render(static_cast<TKZVDraw&>(aDrw), true); }

void TKZVPackage::Render(TKZVDraw& drw, bool aPrint) {
    using enum TKZVPackageStyle;
    if (aPrint)
        PrintGdipBoxFrame(drw, *this, fLineType, Radio() > 0 ? RadioMM() : 0);
    else
        DrawSkiaBoxFrame(drw, *this, fLineType, GetBaseRadio());
    TDevicePainter& c = aPrint ? *drw.aG : *drw.kC;
    // Micrometres to device pixels: whole on paper.
    auto px = [&](QPointF p) {
        if (!aPrint)
            return QPointF(double(p.x()) * drw.BDpix() / drw.DrawScale() + drw.DSX(),
                           double(p.y()) * drw.BDpiy() / drw.DrawScale() + drw.DSY());
        return QPointF(double(KZVPrintBaseX(drw, std::llround(p.x())) + drw.DX()),
                       double(KZVPrintBaseY(drw, std::llround(p.y())) + drw.DY()));
    };
    auto len = [&](double aBase) { return float(aBase * drw.BDpiy() / drw.DrawScale()); };
    const bool dims = fStyle == psWireFrameDim || fStyle == poSolidDim;
    const bool solid = fStyle == poSolidNoDim || fStyle == poSolidDim;
    const TKZVPto a = GetPoint(1), b = GetPoint(2);
    QRectF area(QPointF(double(a.bX), double(a.bY)), QPointF(double(b.bX), double(b.bY)));
    area = area.normalized();
    // The list takes 35 % of the width, 35000 of 100000, and the drawing is centred in what
    // remains.
    const int64_t listWidth = std::llround(0.35 * double(fBoundsRect.GetWidth()));
    if (dims) area.setLeft(area.left() + double(listWidth));
    // Keeps room on all four sides for one caption line plus 2000: with an ascent of 2700 and a
    // descent of 600, each side gives up 5300.
    const double margin = double(fAscBox) + fDesBox + 2000;
    area.adjust(margin, margin, -margin, -margin);

    TPaint edge;
    edge.Style = TPaintStyle::psStroke;
    edge.AntiAlias = !aPrint;
    edge.Width = aPrint ? drw.DrawBasePtoX(0.2f) : KZVDrawMMY(drw, 0.2f);
    TPaint fill;
    fill.AntiAlias = !aPrint;
    fill.Color = aPrint ? AlphaColorRecompose(fBoxColor) : fBoxColor;
    // From thousandths of a millimetre to pixels, corrected by the ratio CalcSize got; paper then
    // drops the fraction.
    const float boxHeight = float(fFontHBox) / 1000 * drw.MMyToPto() * float(fRatioBox);
    const TDeviceFont font =
        SkiaFont(QStringLiteral("Arial"), aPrint ? std::trunc(boxHeight) : boxHeight, false, false);
    TPaint ink;
    ink.AntiAlias = !aPrint;
    ink.Color = aPrint ? AlphaColorRecompose(fFontColor) : fFontColor;
    const float ascPx = len(fAscBox);
    // A caption by its baseline start; turned ones read upwards from their start.
    auto caption = [&](const QString& aText, QPointF aBaseline, bool aTurned, const TDeviceFont& aFont) {
        if (aPrint) {
            // PrintTextTurned is given the text's top corner, so the ascent comes off the
            // baseline: upwards for level text, to the left for turned text, whose letters have
            // their tops on the left.
            const QPointF top = aTurned ? aBaseline - QPointF(ascPx, 0) : aBaseline - QPointF(0, ascPx);
            PrintTextTurned(drw, KZVRoundedPoint(top), aTurned ? -90.0f : 0.0f, aText, aFont, ink, 0);
            return;
        }
        c.Save();
        c.Translate(float(aBaseline.x()), float(aBaseline.y()));
        if (aTurned) c.Rotate(270);
        c.DrawGlyphs({0, 0}, aText, aFont, ink);
        c.Restore();
    };
    auto width = [&](const QString& aText, const TDeviceFont& aFont) {
        return DeviceTextWidth(c.Measurer(), aFont, aText);
    };
    if (aPrint) drw.SetGdipLineType(fLineType, 0.2f);
    // SetGdipLineType works on the shared pen aP, so its dash pattern is copied to the local edge
    // pen.
    if (aPrint) edge.Dash = drw.aP.Dash;

    if (fHeight != 0) {
        const double L = fLength, W = fWidth, H = fHeight;
        TIso iso{area.center().x(), area.center().y(), 1};
        auto bounds = [&]() {
            // The outline's extremes: leftmost at (L, 0), rightmost at (0, W), highest at the far
            // top corner (L, W, 0) and lowest at the near bottom corner (0, 0, H).
            return QRectF(QPointF(iso.At(L, 0, 0).x(), iso.At(L, W, 0).y()),
                          QPointF(iso.At(0, W, 0).x(), iso.At(0, 0, H).y()));
        };
        // Measured at S = 1 to find the scale: L = W = H = 100 spans 173.2 by 200, so an area of
        // 346.4 by 300 allows 2 and 1.5, and the smaller is taken to fit both ways.
        const QRectF unit = bounds();
        iso.S = std::min(area.width() / unit.width(), area.height() / unit.height());
        // The near corner is not the middle of the outline, so the scaled box is measured again
        // and shifted until the centres meet.
        const QRectF scaled = bounds();
        iso.OX += area.center().x() - scaled.center().x();
        iso.OY += area.center().y() - scaled.center().y();
        auto P = [&](double l, double w, double h) { return px(iso.At(l, w, h)); };
        // The top, left and right faces, which meet at the near corner; the other three are hidden
        // behind them.
        const QPainterPath faces[] = {SkiaPolygonPath(QPolygonF({P(0, 0, 0), P(0, W, 0), P(L, W, 0), P(L, 0, 0)})),
                                      SkiaPolygonPath(QPolygonF({P(L, 0, 0), P(0, 0, 0), P(0, 0, H), P(L, 0, H)})),
                                      SkiaPolygonPath(QPolygonF({P(0, 0, 0), P(0, 0, H), P(0, W, H), P(0, W, 0)}))};
        if (solid) {
            edge.Color = aPrint ? AlphaColorRecompose(Color()) : Color();
            for (const QPainterPath& face : faces) {
                c.DrawPath(face, fill);
                c.DrawPath(face, edge);
            }
        } else {
            edge.Color = fill.Color;
            // Nine of the box's twelve edges, each drawn once; the three left out meet at the
            // hidden corner (L, W, H).
            const QPointF lines[][2] = {{P(0, 0, 0), P(0, W, 0)}, {P(0, W, 0), P(L, W, 0)}, {P(L, W, 0), P(L, 0, 0)},
                                        {P(L, 0, 0), P(L, 0, H)}, {P(L, 0, 0), P(0, 0, 0)}, {P(0, 0, 0), P(0, 0, H)},
                                        {P(0, 0, H), P(0, W, H)}, {P(0, W, 0), P(0, W, H)}, {P(L, 0, H), P(0, 0, H)}};
            for (const auto& line : lines) c.DrawLine(line[0], line[1], edge);
        }
        const QString h = PackageValue(fFormat, fHeight), l = PackageValue(fFormat, fLength),
                      w = PackageValue(fFormat, fWidth);
        // Midpoints of the right upright edge and of the two lower front edges. The length's
        // caption ends at its midpoint and the width's starts at its own, so both hang below the
        // box.
        const QPointF hMid = px(iso.At(0, W, H / 2)), lMid = px(iso.At(L / 2, 0, H)), wMid = px(iso.At(0, W / 2, H));
        // Turned text starts at its lower end, so starting half its width below the midpoint
        // centres it.
        caption(h, {P(0, W, 0).x() + ascPx, hMid.y() + width(h, font) / 2}, true, font);
        caption(l, {lMid.x() - width(l, font), lMid.y() + ascPx}, false, font);
        caption(w, {wMid.x(), wMid.y() + ascPx}, false, font);
    } else {
        const QRectF flat(px(area.topLeft()), px(area.bottomRight()));
        const QRectF f = TDraw2D::CenteredRect(fWidth, fLength, flat);
        QPainterPath shape;
        shape.addRect(f);
        if (solid) {
            c.DrawPath(shape, fill);
        } else {
            edge.Color = fill.Color;
            c.DrawPath(shape, edge);
        }
        // The larger measure goes with the longer side of f: for 30 by 20, a wide f gets 30 under
        // it and 20 beside it, a tall one the reverse.
        const float big = std::max(fLength, fWidth), small = std::min(fLength, fWidth);
        const bool wide = f.width() > f.height();
        const QString under = PackageValue(fFormat, wide ? big : small),
                      side = PackageValue(fFormat, wide ? small : big);
        caption(under, {f.center().x() - width(under, font) / 2, f.bottom() + ascPx}, false, font);
        caption(side, {f.left() - len(fDesBox), f.center().y() + width(side, font) / 2}, true, font);
    }
    if (!dims) return;
    const float listHeight = float(fFontHSizes) / 1000 * drw.MMyToPto() * float(fRatioSizes);
    const TDeviceFont list =
        SkiaFont(QStringLiteral("Arial"), aPrint ? std::trunc(listHeight) : listHeight, false, false);
    const QPointF origin = px(QPointF(double(a.bX), double(a.bY)));
    const float xName = float(origin.x()) + len(2000), xRight = float(origin.x()) + len(double(listWidth));
    const float s = len(double(fAscSizes) + fDesSizes);
    // The first baseline of a block that starts at half the height; moving up by half the block's
    // lines then centres it. Three rows make six lines: with the middle at 100, a line of 10 and
    // an ascent of 8, the first baseline is 108 - 30 = 78.
    const float y0 = float(origin.y()) + len(std::round(0.5 * double(fBoundsRect.GetHeight()))) + len(fAscSizes);
    const float top = fHeight != 0 ? y0 - 3 * s : y0 - 2 * s;
    const QString rows[][2] = {{fNameWidth, PackageValue(fFormat, fWidth)},
                               {fNameLength, PackageValue(fFormat, fLength)},
                               {fNameHeight, PackageValue(fFormat, fHeight)}};
    const float listAsc = len(fAscSizes);
    for (int i = 0; i < (fHeight != 0 ? 3 : 2); ++i) {
        const float y = top + float(2 * i) * s;
        const QPointF name(xName, y), value(xRight - width(rows[i][1], list), y + s);
        // The name stands on the row's first line and the value, right-aligned, on its second.
        // Their y differs by s, which lets the comparison below find the text for each point.
        for (const QPointF& at : {name, value}) {
            const QString& text = at == name ? rows[i][0] : rows[i][1];
            if (aPrint)
                PrintTextTurned(drw, KZVRoundedPoint(at - QPointF(0, listAsc)), 0, text, list, ink, 0);
            else
                c.DrawGlyphs(at, text, list, ink);
        }
    }
}
