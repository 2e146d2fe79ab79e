/*
 * Works out pixel bounds and draws frames and turned text for items that carry text, once for the
 * screen and once for paper. Screen calls draw on kC with the paint kP; paper calls draw on aG
 * with aB as brush and aP as pen. These paints belong to the TKZVDraw passed in and stay changed
 * afterwards, so a caller that draws next must set the fields it needs. Both frame functions fill
 * first and then stroke, so the outline lies over the back colour.
 */
#include "component/kzv_vcl_frame.h"

#include "component/kzv_vcl_types_draw.h"
#include "core/kzv_base_item.h"
#include "core/kzv_base_label.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>

QPainterPath SkiaFramePath(const QRectF& aBox, float aRx, float aRy) {
    QPainterPath path;
    if (aRx > 0 || aRy > 0)
        path.addRoundedRect(aBox, aRx, aRy);
    else
        path.addRect(aBox);
    return path;
}

TKZVBaseLabel& RendererLabel(const TKZVBaseItem& aItem) { return static_cast<TKZVBaseLabel&>(aItem.KZVab()); }

QRectF SkiaBounds(const TKZVDraw& drw, const TKZVBaseItem& aItem) { return SkiaBounds(drw, aItem.BoundsRect()); }

// The cell offset moves only the corner; width and height are scaled without it.
QRectF SkiaBounds(const TKZVDraw& drw, const TKZVRect& b) {
    const float left = KZVDrawBaseX(drw, b.Left) + drw.DSX(), top = KZVDrawBaseY(drw, b.Top) + drw.DSY();
    return {left, top, KZVDrawBaseX(drw, b.GetWidth()), KZVDrawBaseY(drw, b.GetHeight())};
}

void DrawSkiaFrame(TKZVDraw& drw, const QRectF& aBox, const TKZVTextFrame& aFrame, bool aOutlineOnEdge) {
    TPaint& p = drw.kP;
    p.Dash.clear();
    p.AntiAlias = true;
    if (aFrame.Filled) {
        p.Style = TPaintStyle::psFill;
        p.Color = aFrame.BackColor;
        drw.kC->DrawPath(SkiaFramePath(aBox, aFrame.RadiusX, aFrame.RadiusY), p);
    }
    if (aFrame.PenWidth <= 0) return;
    p.Style = TPaintStyle::psStroke;
    p.Color = aFrame.Color;
    p.Width = KZVDrawMMY(drw, aFrame.PenWidth);
    // A stroke is centred on its path, so the inset keeps it inside the box. With a width of 4, a
    // box from 0 to 100 is stroked along 2 to 98, and the ink covers 0 to 4 and 96 to 100.
    const float inset = aOutlineOnEdge ? 0 : p.Width / 2;
    drw.kC->DrawPath(SkiaFramePath(aBox.adjusted(inset, inset, -inset, -inset), aFrame.RadiusX, aFrame.RadiusY), p);
}

QPainterPath PrintFramePath(const QRectF& aBox, float aRadius) {
    QPainterPath path;
    if (aRadius > 0) {
        const float d = 2 * aRadius;
        const QRectF& b = aBox;
        // Qt counts angles counter-clockwise from three o'clock, so the path starts at the left
        // end of the top-left corner and each -90 sweep runs clockwise. arcTo joins the corners
        // with straight lines, and closeSubpath adds the left edge.
        path.arcMoveTo(QRectF(b.left(), b.top(), d, d), 180);
        path.arcTo(QRectF(b.left(), b.top(), d, d), 180, -90);
        path.arcTo(QRectF(b.right() - d, b.top(), d, d), 90, -90);
        path.arcTo(QRectF(b.right() - d, b.bottom() - d, d, d), 0, -90);
        path.arcTo(QRectF(b.left(), b.bottom() - d, d, d), 270, -90);
        path.closeSubpath();
    } else {
        path.addRect(aBox);
    }
    return path;
}

void PrintFrame(TKZVDraw& drw, const QRectF& aBox, const TKZVTextFrame& aFrame) {
    const QPainterPath path = PrintFramePath(aBox, aFrame.RadiusX);
    if (aFrame.Filled) {
        drw.aB.Style = TPaintStyle::psFill;
        drw.aB.Color = AlphaColorRecompose(aFrame.BackColor);
        drw.aG->DrawPath(path, drw.aB);
    }
    if (aFrame.PenWidth <= 0) return;
    drw.aP.Style = TPaintStyle::psStroke;
    drw.aP.Color = AlphaColorRecompose(aFrame.Color);
    drw.aP.Width = drw.DrawBasePtoX(aFrame.PenWidth);
    drw.aP.Dash.clear();
    drw.aG->DrawPath(path, drw.aP);
}

// Negative because positive degrees turn clockwise on the device: an angle whose integer value is
// 1 gives -90, a quarter turn counter-clockwise.
float TurnOf(TKZVAngle aAngle) { return -90.0f * float(int(aAngle)); }

void PrintTextAt(TKZVDraw& drw, QPointF aTopLeft, TKZVAngle aAngle, const QString& aText, const TDeviceFont& aFont,
                 const TPaint& aInk, float aUnderline) {
    PrintTextTurned(drw, aTopLeft, TurnOf(aAngle), aText, aFont, aInk, aUnderline);
}

void PrintTextTurned(TKZVDraw& drw, QPointF aTopLeft, float aDegrees, const QString& aText, const TDeviceFont& aFont,
                     const TPaint& aInk, float aUnderline) {
    TDevicePainter& c = *drw.aG;
    const float ascent = std::abs(DeviceFontMetrics(c.Measurer(), aFont).Ascent);
    c.Save();
    // Glyphs are placed by their baseline, so the text starts one ascent below the top of its box.
    QPointF at(0, ascent);
    if (aDegrees == 0) {
        at += aTopLeft;
    } else {
        // Moving the origin to the corner before rotating makes that corner the pivot; in the
        // other order the offset itself would be turned.
        c.Translate(float(aTopLeft.x()), float(aTopLeft.y()));
        c.Rotate(aDegrees);
    }
    c.DrawGlyphs(at, aText, aFont, aInk);
    if (aUnderline != 0) {
        TPaint line = aInk;
        line.Style = TPaintStyle::psStroke;
        // A fourteenth of the font size, but at least one pixel: size 42 gives 3, size 10 rounds
        // 0.71 to 1.
        line.Width = std::max(1.0f, std::round(aFont.Size / 14));
        const float y = float(at.y() - ascent) + aUnderline;
        c.DrawLine({at.x(), y}, {at.x() + DeviceTextWidth(c.Measurer(), aFont, aText), y}, line);
    }
    c.Restore();
}

QString PrintedValue(const TKZVBaseItem& aItem, bool aBound, TKZVFillType aFill, const QString& aName,
                     const QString& aFormat, const QString& aOwn) {
    return aBound && aFill != TKZVFillType::ftNone ? aItem.KZVab().DataValue(aName, aFormat, aFill) : aOwn;
}
