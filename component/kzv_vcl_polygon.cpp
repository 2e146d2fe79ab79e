/*
 * Draws and prints a closed shape through the item's points: the path is built in device
 * coordinates, then filled and outlined. With fewer than two points both methods do nothing.
 */
#include "component/kzv_vcl_polygon.h"

#include "component/kzv_vcl_types_draw.h"
#include "component/kzv_vcl_types_shape.h"

#include <QPolygonF>

namespace {

QPainterPath PolygonPath(const TKZVBasePolygon& aPolygon, const TKZVDraw& drw,
                         QPointF (*aAt)(const TKZVDraw&, const TKZVPto&)) {
    QPolygonF points;
    // GetPoint counts from 1; aAt is the screen's or the printer's conversion.
    for (int32_t i = 1; i <= aPolygon.NumPoints(); ++i) points << aAt(drw, aPolygon.GetPoint(i));
    return SkiaPolygonPath(points);
}

}  // namespace

void TKZVPolygon::Draw(TKZVBaseDraw& aDrw) {
    if (NumPoints() < 2) return;
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    const QPainterPath path = PolygonPath(*this, drw, SkiaPto);
    // A polygon fills whatever its back colour's alpha.
    TKZVAreaStyle style = AreaStyleOf(*this, LineType());
    if (Filled()) {
        drw.kP.Color = BackColor();
        drw.kP.Dash.clear();
        drw.kP.DashPhase = 0;
        drw.kP.Style = TPaintStyle::psFill;
        drw.kC->DrawPath(path, drw.kP);
        // The fill is done, so DrawSkiaArea is left with the outline.
        style.Filled = false;
    }
    drw.kP.AntiAlias = true;
    DrawSkiaArea(drw, style, path, path);
}

void TKZVPolygon::Print(TKZVBaseDraw& aDrw) {
    if (NumPoints() < 2) return;
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    PrintGdipArea(drw, AreaStyleOf(*this, LineType()), PolygonPath(*this, drw, PrintPtoF));
}
