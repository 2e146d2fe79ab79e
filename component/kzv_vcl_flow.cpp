/*
 * Lays out, draws and prints a flowchart node: a shape from KZVFlowOutline with lines of text
 * inside it. CalcSize fetches the font metrics and breaks the text into aTxtPoints, whose entries
 * hold positions relative to the padded corner. Draw and Print take both from the item, so
 * CalcSize must run before them and again when the text, font or size changes. The two differ in
 * rounding and in how they underline.
 */
#include "component/kzv_vcl_flow.h"

#include "component/kzv_vcl_flow_shape.h"
#include "component/kzv_vcl_frame.h"
#include "component/kzv_vcl_types_calc.h"
#include "component/kzv_vcl_types_draw.h"
#include "component/kzv_vcl_types_shape.h"
#include "core/kzv_base_label.h"
#include "platform/canvas_geometry.h"

#include <cmath>

TKZVFlow::TKZVFlow(TKZVBaseLabel& aOwner, bool aPreview) : TKZVBaseFlow(aOwner, aPreview) {}

void TKZVFlow::CalcSize(int16_t aLevel) {
    TKZVBaseFlow::CalcSize(aLevel);
    // Fills the ascent, underline position and ratio from the font; Draw and Print later multiply
    // the font height by that ratio.
    TKZVCalc::FontSettings(fFont.Name, fFont.Height, fFont.Bold, fFont.Italic, fAscent, fDescent, fPosUnderline,
                           fLineSize, fRatio);
    // The room left for text, with padding taken off both sides: a width of 50000 with padding
    // 2000 leaves 46000. The sum is done in 64 bits and clamped, so extreme sizes do not wrap.
    const int32_t width = ClampToInt32(WidthScaled() - 2 * int64_t{fPaddingX});
    const int32_t height = ClampToInt32(HeightScaled() - 2 * int64_t{fPaddingY});
    TKZVCalc::CalcFlowTxtPoints(fText, aTxtPoints, width, height, fPaddingX, fPaddingY, fFlowType, fInterline);
}

namespace {

// A laid-out line without its breaks.
QString FlowLine(const TKZVTxtInf& aLine, const QString& aText) {
    // The span of a laid-out line can still hold its line break, which would otherwise be measured
    // and drawn as a character.
    QString s = aLine.Chars(aText);
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

}  // namespace

void TKZVFlow::Draw(TKZVBaseDraw& aDrw) {
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    // Normalized so that x1 is left of x2 and y1 above y2, the order in which the outlines are
    // built.
    const QRectF r = SkiaItemBox(drw, *this).normalized();
    const TKZVFlowBox box{r.left(), r.top(), r.right(), r.bottom(), r.width(), r.height()};
    const QPainterPath outline = KZVFlowOutline(fFlowType, box, false);
    drw.kP.Dash.clear();
    drw.kP.AntiAlias = true;
    // Kept apart from the outline so that the inner lines of a predefined process are stroked but
    // take no part in the fill.
    QPainterPath stroked = outline;
    if (fFlowType == TKZVFlowType::ftPredefined) stroked.addPath(KZVFlowInnerLines(box));
    DrawSkiaArea(drw, AreaStyleOf(*this, fLineType), outline, stroked);
    if (fText.isEmpty()) return;
    TKZVBaseLabel& label = RendererLabel(*this);
    const TDeviceFont font =
        SkiaFont(fFont.Name, float(fFont.HeightMM() * drw.MMyToPto() * fRatio), fFont.Bold, fFont.Italic);
    // The origin already includes the padding, so the line positions below are added without it.
    const QPointF origin = SkiaPto(drw, GetPoint(1)) + QPointF(label.GetDrawValue(int64_t{fPaddingX}, drw.Dpix()),
                                                               label.GetDrawValue(int64_t{fPaddingY}, drw.Dpiy()));
    const float a = drw.DrawValueY(fAscent), u = drw.DrawValueY(fPosUnderline);
    TDevicePainter& c = *drw.kC;
    TPaint& p = drw.kP;
    c.Save();
    c.Translate(float(origin.x()), float(origin.y()));
    for (const TKZVTxtInf& line : aTxtPoints) {
        const QString s = FlowLine(line, fText);
        const float x = label.GetDrawValue(line.bX, drw.Dpix()), y = label.GetDrawValue(line.bY, drw.Dpiy());
        // On the screen the underline is a line of its own, one unit wide. With y 10, ascent 12
        // and underline position 2, the glyphs stand on 22 and the line runs at 24.
        if (fFont.Underline) {
            p.Cap = TPaintCap::pcButt;
            p.Width = 1;
            p.Style = TPaintStyle::psStroke;
            p.Color = fFont.Color;
            c.DrawLine({x, y + u + a}, {x + DeviceTextWidth(c.Measurer(), font, s), y + u + a}, p);
        }
        // Set again for each line of text, because the underline leaves the shared paint stroking.
        p.Style = TPaintStyle::psFill;
        p.Color = fFont.Color;
        c.DrawGlyphs({x, y + a}, s, font, p);
    }
    c.Restore();
}

void TKZVFlow::Print(TKZVBaseDraw& aDrw) {
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    const QPointF a = PrintPtoF(drw, GetPoint(1)), b = PrintPtoF(drw, GetPoint(2));
    const TKZVFlowBox box{a.x(), a.y(), b.x(), b.y(), std::abs(b.x() - a.x()), std::abs(b.y() - a.y())};
    PrintGdipArea(drw, AreaStyleOf(*this, fLineType), KZVFlowOutline(fFlowType, box, true));
    if (fFlowType == TKZVFlowType::ftPredefined) {
        // One pixel wide without a pen.
        drw.aP.Color = AlphaColorRecompose(Color());
        drw.aP.Width = drw.DrawBasePtoX(PenWidth());
        drw.aP.Style = TPaintStyle::psStroke;
        drw.aG->DrawPath(KZVFlowInnerLines(box), drw.aP);
    }
    if (fText.isEmpty()) return;
    TKZVBaseLabel& label = RendererLabel(*this);
    // The font height is cut to whole dots on paper: 34.9 becomes 34. The underline comes from the
    // font here, not from a drawn line.
    TDeviceFont font =
        SkiaFont(fFont.Name, std::trunc(float(fFont.HeightMM() * drw.MMyToPto() * fRatio)), fFont.Bold, fFont.Italic);
    font.Underline = fFont.Underline;
    TPaint ink;
    ink.Color = AlphaColorRecompose(fFont.Color);
    drw.xM = QTransform();
    // The text starts inside the padding, as on the screen.
    const int32_t padX = label.GetPrintFromBase(fPaddingX, drw.Dpix());
    const int32_t padY = label.GetPrintFromBase(fPaddingY, drw.Dpiy());
    // The corner is rounded once, before the line offsets are added, so the lines share one start:
    // a corner at 100.6 with padding 24 gives 125.
    const double x0 = double(std::lround(a.x()) + padX), y0 = double(std::lround(a.y()) + padY);
    for (const TKZVTxtInf& line : aTxtPoints) {
        const QPointF at(TKZVPto::GetDraw(int32_t(line.bX), drw.Dpix()) + x0,
                         TKZVPto::GetDraw(int32_t(line.bY), drw.Dpiy()) + y0);
        PrintTextAt(drw, at, TKZVAngle::ag0, FlowLine(line, fText), font, ink, 0);
    }
}
