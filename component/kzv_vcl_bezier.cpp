/*
 * Draws and prints a chain of cubic curves, filled or open. One path builder and one end finder
 * serve both outputs; the caller passes the function that converts label points to device points.
 * The fill goes down first and the outline over it, and only an unfilled curve gets end terms.
 */
#include "component/kzv_vcl_bezier.h"

#include "component/kzv_vcl_types_draw.h"
#include "component/kzv_vcl_types_shape.h"

namespace {

// Point 1, then each complete segment (two control points and an end point);
// an incomplete last segment is left out.
QPainterPath BezierPath(const TKZVBaseBezier& aCurve, const TKZVDraw& drw,
                        QPointF (*aAt)(const TKZVDraw&, const TKZVPto&)) {
    QPainterPath path;
    const int32_t n = aCurve.NumPoints();
    if (n == 0) return path;
    path.moveTo(aAt(drw, aCurve.GetPoint(1)));
    // With 7 points the segments start at 2 and 5; with 6 points the second would need point 7, so
    // points 5 and 6 are not used.
    for (int32_t i = 2; i + 2 <= n; i += 3)
        path.cubicTo(aAt(drw, aCurve.GetPoint(i)), aAt(drw, aCurve.GetPoint(i + 1)), aAt(drw, aCurve.GetPoint(i + 2)));
    if (aCurve.Filled()) path.closeSubpath();
    return path;
}

TKZVLineEnds BezierEnds(const TKZVBaseBezier& aCurve, const TKZVDraw& drw,
                        QPointF (*aAt)(const TKZVDraw&, const TKZVPto&)) {
    // A cubic leaves its end toward the nearest control point, so points 2 and n - 1 give the
    // terms their directions. The callers ensure at least two points, which keeps n - 1 from
    // falling to 0.
    const int32_t n = aCurve.NumPoints();
    return {aAt(drw, aCurve.GetPoint(1)), aAt(drw, aCurve.GetPoint(2)), aAt(drw, aCurve.GetPoint(n)),
            aAt(drw, aCurve.GetPoint(n - 1))};
}

}  // namespace

void TKZVBezier::Draw(TKZVBaseDraw& aDrw) {
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    if (NumPoints() < 2) return;
    const QPainterPath path = BezierPath(*this, drw, SkiaPto);
    TPaint& p = drw.kP;
    p.AntiAlias = true;
    if (Filled()) {
        p.Color = BackColor();
        // Dashes left in the shared paint by an earlier item must not affect the fill.
        p.Dash.clear();
        p.DashPhase = 0;
        p.Style = TPaintStyle::psFill;
        drw.kC->DrawPath(path, p);
    }
    // A pen width of 0 means no outline, so a filled curve then shows its fill alone.
    if (PenWidth() > 0) {
        p.Cap = TPaintCap::pcRound;
        p.Width = KZVDrawMMY(drw, PenWidth());
        p.Color = Color();
        // The item state does not dash a curve.
        drw.SetSkiaLineType(LineType(), TKZVItemState::isNormal);
        drw.kC->DrawPath(path, p);
    }
    if (!Filled()) DrawSkiaTerms(drw, *this, Color(), BezierEnds(*this, drw, SkiaPto));
}

void TKZVBezier::Print(TKZVBaseDraw& aDrw) {
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    if (NumPoints() < 2) return;
    const QPainterPath path = BezierPath(*this, drw, PrintPtoF);
    if (Filled()) {
        drw.aB.Style = TPaintStyle::psFill;
        drw.aB.Color = AlphaColorRecompose(BackColor());
        drw.aG->DrawPath(path, drw.aB);
    }
    if (PenWidth() > 0) {
        GdipOutline(drw, Color(), PenWidth(), LineType());
        drw.aG->DrawPath(path, drw.aP);
    }
    if (!Filled()) PrintGdipTerms(drw, *this, BezierEnds(*this, drw, PrintPtoF));
}
