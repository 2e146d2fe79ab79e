/*
 * Draws and prints an open line through the item's points, then the marks at its two ends. Both
 * methods convert the points to device coordinates first and use them for the path and the ends
 * alike.
 */
#include "component/kzv_vcl_polyline.h"

#include "component/kzv_vcl_types_draw.h"
#include "component/kzv_vcl_types_shape.h"

#include <QPolygonF>

namespace {

QPolygonF PolyLinePoints(const TKZVBasePolyLine& aLine, QPointF (*aAt)(const TKZVDraw&, const TKZVPto&),
                         const TKZVDraw& drw) {
    QPolygonF points;
    for (int32_t i = 1; i <= aLine.NumPoints(); ++i) points << aAt(drw, aLine.GetPoint(i));
    return points;
}

// Each end comes with its neighbour, which gives its direction. It needs at least two points,
// which both callers check; with exactly two, each is the other's neighbour.
TKZVLineEnds PolyLineEnds(const QPolygonF& aPoints) {
    const auto n = aPoints.size();
    return {aPoints[0], aPoints[1], aPoints[n - 1], aPoints[n - 2]};
}

}  // namespace

void TKZVPolyLine::Draw(TKZVBaseDraw& aDrw) {
    if (NumPoints() < 2) return;
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    const QPolygonF points = PolyLinePoints(*this, SkiaPto, drw);
    SkiaStroke(drw, Color(), PenWidth(), LineType(), State());
    QPainterPath path;
    path.addPolygon(points);
    drw.kC->DrawPath(path, drw.kP);
    DrawSkiaTerms(drw, *this, Color(), PolyLineEnds(points));
}

// A polyline of fewer than two points has no direction and prints nothing.
void TKZVPolyLine::Print(TKZVBaseDraw& aDrw) {
    if (NumPoints() < 2) return;
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    const QPolygonF points = PolyLinePoints(*this, PrintPtoF, drw);
    GdipOutline(drw, Color(), PenWidth(), LineType());
    drw.aP.Cap = TPaintCap::pcButt;
    drw.aP.Join = TPaintJoin::pjMiter;
    QPainterPath path;
    path.addPolygon(points);
    drw.aG->DrawPath(path, drw.aP);
    // The pen aP is shared, so the line's dashes are cleared before the end marks.
    drw.aP.Dash.clear();
    PrintGdipTerms(drw, *this, PolyLineEnds(points));
}
