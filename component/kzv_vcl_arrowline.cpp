/*
 * Measures, places, draws and prints a line with end terms and an optional caption. CalcSize
 * stores the caption's position and, as points 3 and 4, the edges of the gap it may cut in the
 * line. UnionBounds, Draw and Print only read these, so CalcSize has to run after a change of
 * text, font or ends. When KZVCaptionGap says the caption interrupts the line, two pieces are
 * stroked, otherwise one.
 */
#include "component/kzv_vcl_arrowline.h"

#include "component/kzv_vcl_types_caption.h"
#include "component/kzv_vcl_types_draw.h"
#include "component/kzv_vcl_types_shape.h"
#include "core/kzv_base_label.h"
#include "items/kzv_item_chain.h"

TKZVArrowLine::TKZVArrowLine(TKZVBaseLabel& aOwner, bool aPreview) : TKZVBaseArrowLine(aOwner, aPreview) {}

void TKZVArrowLine::CalcSize(int16_t aKind) {
    TKZVBaseArrowLine::CalcSize(aKind);
    // Without text the values of an earlier caption stay as they were, points 3 and 4 included.
    if (fDText.isEmpty()) return;
    const TKZVCaption c = KZVPlaceCaption(fDText, fFont.Name, fFont.Bold, fFont.Italic, fFont.Height, DrawScale(),
                                          GetPoint(1), GetPoint(2), fTextPos);
    fTxtWidth = c.Width;
    fAscent = c.Ascent;
    fDescent = c.Descent;
    fTxtX = c.TxtX, fTxtY = c.TxtY, fPTxtX = c.PTxtX, fPTxtY = c.PTxtY;
    fAngleText = c.Angle;
    SetBase(3, c.Gap1.bX, c.Gap1.bY);
    SetBase(4, c.Gap2.bX, c.Gap2.bY);
}

void TKZVArrowLine::UnionBounds(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) {
    const bool gap = KZVCaptionGap(fTextPos, fDText);
    // A pen of 6 gives 3, so point (10, 20) adds the corners (7, 17) and (13, 23).
    const int64_t h = BasePenWidth() / 2;
    for (int32_t i = 1; i <= (gap ? 4 : 2); ++i) {
        const TKZVPto p = GetPoint(i);
        KZVUnionPoint({p.bX - h, p.bY - h}, aMinX, aMaxX, aMinY, aMaxY);
        KZVUnionPoint({p.bX + h, p.bY + h}, aMinX, aMaxX, aMinY, aMaxY);
    }
}

TKZVLineCaption TKZVArrowLine::Caption() const {
    return {.Text = fDText,
            .Face = fFont.Name,
            .HeightMM = fFont.HeightMM(),
            .Bold = fFont.Bold,
            .Italic = fFont.Italic,
            .Underline = fFont.Underline,
            .Color = fFont.Color,
            .TxtX = fTxtX,
            .TxtY = fTxtY,
            .PTxtX = fPTxtX,
            .PTxtY = fPTxtY,
            .Angle = fAngleText};
}

void TKZVArrowLine::Draw(TKZVBaseDraw& aDrw) {
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    if (!fDText.isEmpty()) DrawSkiaCaption(drw, Caption());
    SkiaStroke(drw, Color(), PenWidth(), LineType(), State());
    const QPointF a = SkiaPto(drw, GetPoint(1)), b = SkiaPto(drw, GetPoint(2));
    if (KZVCaptionGap(fTextPos, fDText)) {
        drw.kC->DrawLine(a, SkiaPto(drw, GetPoint(3)), drw.kP);
        drw.kC->DrawLine(SkiaPto(drw, GetPoint(4)), b, drw.kP);
    } else {
        drw.kC->DrawLine(a, b, drw.kP);
    }
    // Each end comes with the opposite end, which gives its term the direction.
    DrawSkiaTerms(drw, *this, Color(), {a, b, b, a});
}

void TKZVArrowLine::Print(TKZVBaseDraw& aDrw) {
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    GdipOutline(drw, Color(), PenWidth(), LineType());
    // Butt caps stop at the points themselves; round or square ones would reach into the caption's
    // gap.
    drw.aP.Cap = TPaintCap::pcButt;
    const QPointF a = PrintPto(drw, GetPoint(1)), b = PrintPto(drw, GetPoint(2));
    if (KZVCaptionGap(fTextPos, fDText)) {
        drw.aG->DrawLine(a, PrintPto(drw, GetPoint(3)), drw.aP);
        drw.aG->DrawLine(PrintPto(drw, GetPoint(4)), b, drw.aP);
    } else {
        drw.aG->DrawLine(a, b, drw.aP);
    }
    // The pen belongs to the draw object, so the line's dashes are cleared before the terms are
    // printed.
    drw.aP.Dash.clear();
    PrintGdipTerms(drw, *this, {a, b, b, a});
    if (!fDText.isEmpty()) PrintGdiCaption(drw, Caption());
}
