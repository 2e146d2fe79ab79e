/*
 * Draws an arc on the screen canvas and on the printer, with the terms at its two ends. Both ways
 * turn the stored radians into degrees, add the arc to a path inside its oval's box and stroke it,
 * then pass the ends to the term routines. ArcEnds serves both, so the terms point the same way on
 * screen and on paper.
 */
#include "component/kzv_vcl_arc.h"

#include "component/kzv_vcl_types_draw.h"
#include "component/kzv_vcl_types_shape.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

// The direction angles of both ends: along the tangent, away from the arc.
TKZVLineEnds ArcEnds(const TKZVBaseArc& aArc, QPointF aFrom, QPointF aTo) {
    // This is the radius turned by a quarter: a point 10 to the right of the centre gives
    // atan2(-10, 0), or -90 degrees.
    auto tangent = [&aArc](const TKZVPto& p) {
        return std::atan2(double(aArc.BaseCenterX() - p.bX), double(p.bY - aArc.BaseCenterY()));
    };
    const double turn = aArc.ClockWise() ? 0 : std::numbers::pi;
    // The two ends get opposite half turns: clockwise adds 0 and pi, otherwise pi and 0.
    const double from = tangent(aArc.GetPto(1)) + turn, to = tangent(aArc.GetPto(3)) + std::numbers::pi - turn;
    return {aFrom, QPointF(from, 0), aTo, QPointF(to, 0), true};
}

}  // namespace

void TKZVArc::Draw(TKZVBaseDraw& aDrw) {
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    SkiaStroke(drw, Color(), PenWidth(), LineType(), State());
    const int64_t cx = BaseCenterX(), cy = BaseCenterY(), r = BaseRadio();
    const QRectF oval(SkiaPto(drw, TKZVPto::DefineBase(cx - r, cy - r)),
                      SkiaPto(drw, TKZVPto::DefineBase(cx + r, cy + r)));
    QPainterPath path;
    AddDeviceArc(path, oval, StartAngle() * kDegrees, SweepAngle() * kDegrees);
    drw.kC->DrawPath(path, drw.kP);
    DrawSkiaTerms(drw, *this, Color(), ArcEnds(*this, SkiaPto(drw, GetPto(1)), SkiaPto(drw, GetPto(3))));
}

void TKZVArc::Print(TKZVBaseDraw& aDrw) {
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    GdipOutline(drw, Color(), PenWidth(), LineType());
    QPainterPath path;
    AddDeviceArc(path, QRectF(PrintPtoF(drw, GetPoint(1)), PrintPtoF(drw, GetPoint(2))), StartAngle() * kDegrees,
                 SweepAngle() * kDegrees);
    drw.aG->DrawPath(path, drw.aP);
    PrintGdipTerms(drw, *this, ArcEnds(*this, PrintPto(drw, GetPto(1)), PrintPto(drw, GetPto(3))));
}
