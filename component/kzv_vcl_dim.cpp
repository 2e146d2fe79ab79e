/*
 * Places, draws and prints a dimension: two extension lines, a dimension line with a head at
 * either end, and a caption. CalcSize has the label set the points, then places the caption and
 * stores its position, angle and gap ends in the item. Draw and Print rely on those stored values,
 * so CalcSize must run first and again after a change to the text, style or points. Points 3 to 7
 * and 4 to 8 carry the extension lines, 5 to 6 the dimension line.
 */
#include "component/kzv_vcl_dim.h"

#include "component/kzv_vcl_types_caption.h"
#include "component/kzv_vcl_types_draw.h"
#include "core/kzv_base_dimstyle.h"
#include "core/kzv_base_label.h"

#include <cmath>
#include <utility>

TKZVDim::TKZVDim(TKZVBaseLabel& aOwner, bool aPreview) : TKZVBaseDim(aOwner, TKZDimType::dmtHorz, aPreview) {}

TKZVDim::TKZVDim(TKZVBaseLabel& aOwner, TKZDimType aType, bool aPreview) : TKZVBaseDim(aOwner, aType, aPreview) {}

void TKZVDim::CalcSize(int16_t aKind) {
    if (aKind != 3) TKZVBaseDim::CalcSize(aKind);
    fLabel.AsignDimPosition(*this, false);
    TKZVBaseItem::CalcBounds();  // the lines moved; the dimension's own would ask to be measured again
    // Without text the stored caption keeps its earlier values; Draw and Print test the text
    // before they paint it.
    if (fDText.isEmpty()) return;
    const TKZVDimStyle& style = *fDimStyle;
    const TKZVCaption c =
        KZVPlaceCaption(fDText, style.FontName(), style.Bold(), style.Italic(), style.GetBaseFontHeight(), DrawScale(),
                        GetPoint(5), GetPoint(6), style.TextPos());
    fTxtWidth = c.Width;
    fTxtX = c.TxtX, fTxtY = c.TxtY, fPTxtX = c.PTxtX, fPTxtY = c.PTxtY;
    fAngleText = c.Angle;
    // The ends of the gap in the dimension line: when the caption interrupts it, Draw and Print
    // run 5 to 9 and 10 to 6 instead of 5 to 6.
    SetBase(9, c.Gap1.bX, c.Gap1.bY);
    SetBase(10, c.Gap2.bX, c.Gap2.bY);
}

TKZVLineCaption TKZVDim::Caption() const {
    const TKZVDimStyle& style = *fDimStyle;
    return {.Text = fDText,
            .Face = style.FontName(),
            .HeightMM = style.FontHeight(),
            .Bold = style.Bold(),
            .Italic = style.Italic(),
            .Underline = style.Underline(),
            .Color = style.FontColor(),
            .TxtX = fTxtX,
            .TxtY = fTxtY,
            .PTxtX = fPTxtX,
            .PTxtY = fPTxtY,
            .Angle = fAngleText};
}

// Horizontal and vertical dimensions stay crisp outside the preview.
bool TKZVDim::AntiAliased(const TKZVDraw& drw) const {
    const TKZVPto a = GetPoint(1), b = GetPoint(2);
    return drw.State() == TKZVDrawState::dsPreview || (a.bX != b.bX && a.bY != b.bY);
}

void TKZVDim::Draw(TKZVBaseDraw& aDrw) {
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    const TKZVDimStyle& style = *fDimStyle;
    if (!fDText.isEmpty()) DrawSkiaCaption(drw, Caption());
    auto line = [&drw, this](int32_t aFrom, int32_t aTo) {
        drw.kC->DrawLine(SkiaPto(drw, GetPoint(aFrom)), SkiaPto(drw, GetPoint(aTo)), drw.kP);
    };
    const bool antiAlias = AntiAliased(drw);
    SkiaStroke(drw, style.ExtColor(), style.ExtPenWidth(), style.ExtLineType(), State());
    // Set after SkiaStroke, here and again below, so that the choice made for this dimension is
    // the one the lines get.
    drw.kP.AntiAlias = antiAlias;
    line(3, 7);
    line(4, 8);
    SkiaStroke(drw, style.DimColor(), style.DimPenWidth(), style.DimLineType(), State());
    drw.kP.AntiAlias = antiAlias;
    if (KZVCaptionGap(style.TextPos(), fDText)) {
        line(5, 9);
        line(10, 6);
    } else {
        line(5, 6);
    }
    const QPointF a = SkiaPto(drw, GetPoint(5)), b = SkiaPto(drw, GetPoint(6));
    const float half = style.HeadSize() * drw.MMyToPto() / 2;
    // Both heads come from one call with the ends swapped: the tip is where the head sits, and the
    // opposite end gives its direction.
    for (const auto& [tip, ref] : {std::pair{a, b}, std::pair{b, a}})
        drw.DrawSkiaTerminator(style.HeadType(), style.HeadColor(), style.FillColor(), half, float(tip.x()),
                               float(tip.y()), float(ref.x()), float(ref.y()), style.ArrowOpen(), false);
}

void TKZVDim::Print(TKZVBaseDraw& aDrw) {
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    const TKZVDimStyle& style = *fDimStyle;
    auto line = [&drw, this](int32_t aFrom, int32_t aTo) {
        drw.aG->DrawLine(PrintPto(drw, GetPoint(aFrom)), PrintPto(drw, GetPoint(aTo)), drw.aP);
    };
    // Butt caps end the strokes exactly at their points; a longer cap would run into the caption
    // gap.
    drw.aP.Cap = TPaintCap::pcButt;
    GdipOutline(drw, style.ExtColor(), style.ExtPenWidth(), style.ExtLineType());
    line(3, 7);
    line(4, 8);
    GdipOutline(drw, style.DimColor(), style.DimPenWidth(), style.DimLineType());
    if (KZVCaptionGap(style.TextPos(), fDText)) {
        line(5, 9);
        line(10, 6);
    } else {
        line(5, 6);
    }
    // A dash pattern left from the dimension line would break up the outlines of the heads.
    drw.aP.Dash.clear();
    // On paper a head is filled with the head colour and outlined with the dimension line's.
    drw.aB.Style = TPaintStyle::psFill;
    drw.aB.Color = AlphaColorRecompose(style.HeadColor());
    const QPointF a = PrintPto(drw, GetPoint(5)), b = PrintPto(drw, GetPoint(6));
    // Rounded to whole dots on paper: a head size of 3 mm at 300 dpi is 35.4 dots, so half is 18.
    const auto half = int32_t(std::lround(style.HeadSize() * drw.MMyToPto() / 2));
    drw.DrawGdipTerminator(style.HeadType(), a, b, half, style.ArrowOpen(), false);
    drw.DrawGdipTerminator(style.HeadType(), b, a, half, style.ArrowOpen(), false);
    if (!fDText.isEmpty()) PrintGdiCaption(drw, Caption());
}
