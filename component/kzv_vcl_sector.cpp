/*
 * Draws a slice as a closed path of two radii and an arc, on the screen or on paper. A sweep of
 * exactly 360 goes to the oval routines instead, since the slice's path would leave a radius
 * showing inside the full ellipse.
 */
#include "component/kzv_vcl_sector.h"

#include "component/kzv_vcl_types_draw.h"
#include "component/kzv_vcl_types_shape.h"

namespace {

// From the centre along the start radius, over the sweep and back.
QPainterPath SectorPath(QPointF aCentre, float aRx, float aRy, double aStart, double aSweep) {
    QPainterPath path;
    path.moveTo(aCentre);
    // The box reaches one radius to each side of the centre: 50 around x 200 spans 150 to 250.
    AddDeviceArc(path, QRectF(aCentre.x() - aRx, aCentre.y() - aRy, 2 * aRx, 2 * aRy), aStart, aSweep);
    path.closeSubpath();
    return path;
}

}  // namespace

void TKZVSector::Draw(TKZVBaseDraw& aDrw) {
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    if (SweepAngle() == 360) {
        DrawSkiaOvalItem(drw, *this, LineType());
        return;
    }
    drw.kP.Dash.clear();
    drw.kP.AntiAlias = true;
    const QPointF centre = SkiaPto(drw, TKZVPto::DefineBase(CalcCenterX(), CalcCenterY()));
    const QPainterPath path =
        SectorPath(centre, drw.GetDrawX(GetBaseRadio()), drw.GetDrawY(GetBaseRadio()), CalcStart(), SweepAngle());
    DrawSkiaArea(drw, AreaStyleOf(*this, LineType()), path, path);
}

void TKZVSector::Print(TKZVBaseDraw& aDrw) {
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    if (SweepAngle() == 360) {
        PrintGdipOvalItem(drw, *this, LineType());
        return;
    }
    const QPointF centre = PrintPtoF(drw, TKZVPto::DefineBase(CalcCenterX(), CalcCenterY()));
    // Paper takes the vertical scale for both radii, where the screen scales each axis by itself.
    const float r = drw.GetDrawY(GetBaseRadio());
    PrintGdipArea(drw, AreaStyleOf(*this, LineType()), SectorPath(centre, r, r, CalcStart(), SweepAngle()));
}
