/*
 * Draws a straight line between the item's two points, through kC and kP on screen and through aG
 * and aP in print.
 */
#include "component/kzv_vcl_line.h"

#include "component/kzv_vcl_types_draw.h"
#include "component/kzv_vcl_types_shape.h"

void TKZVLine::Draw(TKZVBaseDraw& aDrw) {
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    SkiaStroke(drw, Color(), PenWidth(), LineType(), State());
    drw.kC->DrawLine(SkiaPto(drw, GetPoint(1)), SkiaPto(drw, GetPoint(2)), drw.kP);
}

void TKZVLine::Print(TKZVBaseDraw& aDrw) {
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    GdipOutline(drw, Color(), PenWidth(), LineType());
    drw.aP.Cap = TPaintCap::pcButt;
    drw.aG->DrawLine(PrintPto(drw, GetPoint(1)), PrintPto(drw, GetPoint(2)), drw.aP);
    // The print pen is shared, so a dash pattern left here would carry over to later strokes.
    drw.aP.Dash.clear();
}
