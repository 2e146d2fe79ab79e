/*
 * Places a library symbol at point 1, scaled and turned, and lets the interpreter run its commands
 * on the screen or paper canvas. The screen can also mark the symbol's link points.
 */
#include "component/kzv_vcl_symbol.h"

#include "component/kzv_vcl_symbol_interp.h"
#include "component/kzv_vcl_types_draw.h"
#include "core/kzv_base_libsymbol.h"

void TKZVSymbol::DrawSymbol(TKZVDraw& drw, const TKZVBaseLibSymbol* aSymbol, float aScale) const {
    if (!aSymbol) return;
    TKZVSymbolInterp(drw, Layer(), aScale, nullptr).Run(*aSymbol);
    if (!drw.aDrawLinkPto) return;
    drw.kP.Color = drw.aLinkPoint;
    drw.kP.Style = TPaintStyle::psStroke;
    for (int32_t i = 1; i <= aSymbol->NumLinks(); ++i) {
        const TKZVk link = aSymbol->GetLink(i);
        // The mark reaches 1000 to each side of the link, so 5000 spans 4000 to 6000; the sum is
        // made in 64 bits to avoid overflow.
        const QPointF from(aSymbol->DrawX(int64_t{link.bX} - 1000, drw), aSymbol->DrawY(int64_t{link.bY} - 1000, drw));
        const QPointF to(aSymbol->DrawX(int64_t{link.bX} + 1000, drw), aSymbol->DrawY(int64_t{link.bY} + 1000, drw));
        QPainterPath oval;
        oval.addEllipse(QRectF(from, to));
        drw.kC->DrawPath(oval, drw.kP);
    }
}

void TKZVSymbol::Draw(TKZVBaseDraw& aDraw) {
    auto& drw = static_cast<TKZVDraw&>(aDraw);
    const TKZVPto p1 = GetPoint(1);
    TDevicePainter& c = *drw.kC;
    c.Save();
    // Moved before scaling and turning, so that point 1 itself stays where it is.
    c.Translate(p1.DrawX(drw) + drw.DSX(), p1.DrawY(drw) + drw.DSY());
    c.Concat(QTransform::fromScale(Scale(), Scale()));
    c.Rotate(Angle());
    DrawSymbol(drw, Symbol(), Scale());
    c.Restore();
}

// The printed pen scales with the symbol whatever ScalePen says.
void TKZVSymbol::Print(TKZVBaseDraw& aDraw) {
    auto& drw = static_cast<TKZVDraw&>(aDraw);
    drw.ResetMatrix();
    if (!Symbol()) return;
    const TKZVPto p1 = GetPoint(1);
    TDevicePainter& c = *drw.aG;
    // Taken before the canvas is moved: printed text returns to this page transform and finds its
    // own place. The interpreter keeps the pointer, so this must outlive Run.
    const TKZVSymbolInterp::TPaper paper{c.Transform(), QPointF(p1.PrintX(drw), p1.PrintY(drw)), Angle()};
    c.Save();
    c.Translate(p1.DrawX(drw) + float(drw.DX()), p1.DrawY(drw) + float(drw.DY()));
    c.Concat(QTransform::fromScale(Scale(), Scale()));
    c.Rotate(Angle());
    TKZVSymbolInterp(drw, Layer(), Scale(), &paper).Run(*Symbol());
    c.Restore();
}
