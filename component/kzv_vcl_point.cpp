/*
 * Draws a point on the screen as a small outlined circle, using the shared pen.
 */
#include "component/kzv_vcl_point.h"

#include "component/kzv_vcl_types_draw.h"
#include "component/kzv_vcl_types_shape.h"
#include "core/kzv_base_label.h"

TKZVPoint::TKZVPoint(TKZVBaseLabel& aOwner, bool aPreview) : TKZVBasePoint(aOwner, aPreview) {}

void TKZVPoint::Draw(TKZVBaseDraw& aDrw) {
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    const bool antiAlias = drw.kP.AntiAlias;
    SkiaStroke(drw, Color(), PenWidth(), TKZLineType::iiSolid, State());
    // SkiaStroke sets up the shared pen, so the anti-aliasing it had before is put back for the
    // circle.
    drw.kP.AntiAlias = antiAlias;
    // A circle 1 mm across.
    const TKZVPto p = GetPoint(1);
    QPainterPath circle;
    circle.addEllipse(QRectF(SkiaPto(drw, TKZVPto::DefineBase(p.bX - 500, p.bY - 500)),
                             SkiaPto(drw, TKZVPto::DefineBase(p.bX + 500, p.bY + 500))));
    drw.kC->DrawPath(circle, drw.kP);
}
