#include "component/kzv_vcl_rectangle.h"

#include "component/kzv_vcl_frame.h"
#include "component/kzv_vcl_types_draw.h"
#include "component/kzv_vcl_types_shape.h"

void TKZVRectangle::Draw(TKZVBaseDraw& aDrw) {
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    drw.kP.Dash.clear();
    drw.kP.AntiAlias = true;
    const TKZVAreaStyle style = AreaStyleOf(*this, LineType());
    const float rx = drw.GetDrawX(GetBaseRadio()), ry = drw.GetDrawY(GetBaseRadio());
    const QRectF box = SkiaItemBox(drw, *this).normalized();
    const QPainterPath shape = SkiaFramePath(box, rx, ry);
    if (Filled() && GetBackAlpha() != 0) {
        DrawSkiaArea(drw, style, shape, shape);
        return;
    }
    // Unfilled, the outline lies inside the box.
    const float inset = KZVDrawMMY(drw, PenWidth()) / 2;
    DrawSkiaArea(drw, style, shape, SkiaFramePath(box.adjusted(inset, inset, -inset, -inset), rx, ry));
}

void TKZVRectangle::Print(TKZVBaseDraw& aDrw) {
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    const float radius = Radio() > 0 ? RadioMM() * drw.MMyToPto() : 0;
    PrintGdipArea(drw, AreaStyleOf(*this, LineType()), PrintFramePath(PrintItemBox(drw, *this).normalized(), radius));
}
