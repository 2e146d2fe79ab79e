/*
 * Draws lines, areas, line ends, captions and box frames on two devices. The screen functions
 * paint on drw.kC with the paint drw.kP; the paper ones use drw.aG with the pen drw.aP and the
 * brush drw.aB. Item functions turn points 1 and 2 into a device box, build a path from it and
 * pass that with an AreaStyleOf record to DrawSkiaArea or PrintGdipArea. The paint, pen and brush
 * are shared state in TKZVDraw: a function sets just the fields it names, so what an earlier
 * drawing left in the others still applies.
 */
#include "component/kzv_vcl_types_shape.h"

#include "component/kzv_vcl_frame.h"
#include "component/kzv_vcl_types_draw.h"
#include "core/kzv_base_2ditem.h"
#include "core/kzv_pto.h"
#include "items/kzv_item_terms.h"

#include <cmath>
#include <numbers>

namespace {

// Decorations are 22.5 degrees sharp.
constexpr int16_t kTermSharpness = 8;

}  // namespace

QPointF SkiaPto(const TKZVDraw& drw, const TKZVPto& aPto) {
    return {aPto.DrawX(drw) + drw.DSX(), aPto.DrawY(drw) + drw.DSY()};
}

QPointF PrintPtoF(const TKZVDraw& drw, const TKZVPto& aPto) {
    return {double(aPto.DrawX(drw)) + drw.DX(), double(aPto.DrawY(drw)) + drw.DY()};
}

QPointF PrintPto(const TKZVDraw& drw, const TKZVPto& aPto) {
    // Both terms are added as 64-bit integers before the conversion, so the sum stays whole and
    // cannot wrap at 32 bits.
    return {double(int64_t{aPto.PrintX(drw)} + drw.DX()), double(int64_t{aPto.PrintY(drw)} + drw.DY())};
}

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
QPointF KZVRoundedPoint(QPointF aPoint) { return {std::round(aPoint.x()), std::round(aPoint.y())}; }

void SkiaStroke(TKZVDraw& drw, TAlphaColor aColor, float aPenWidth, TKZLineType aLineType, TKZVItemState aState) {
    drw.kP.Color = aColor;
    drw.kP.Cap = TPaintCap::pcButt;
    drw.kP.Width = KZVDrawMMY(drw, aPenWidth);
    drw.SetSkiaLineType(aLineType, aState);
    drw.kP.AntiAlias = true;
}

void GdipOutline(TKZVDraw& drw, TAlphaColor aColor, float aPenWidth, TKZLineType aLineType) {
    drw.aP.Style = TPaintStyle::psStroke;
    // The paper path passes colours through AlphaColorRecompose, while the screen path hands them
    // to the paint as they are.
    drw.aP.Color = AlphaColorRecompose(aColor);
    drw.SetGdipLineType(aLineType, aPenWidth);
    drw.aP.Width = drw.DrawBasePtoX(aPenWidth);
}

void DrawSkiaTerms(TKZVDraw& drw, const TKZVItemTerms& aTerms, TAlphaColor aLineColor, const TKZVLineEnds& aEnds) {
    // Sizes are in millimetres and the terminator takes half of one in pixels: at 10 pixels per
    // millimetre, a size of 4 gives 4 * 5 = 20.
    const float half = drw.MMyToPto() / 2;
    drw.DrawSkiaTerminator(aTerms.FromType(), aLineColor, aTerms.FromColor(), aTerms.SizeFrom() * half,
                           float(aEnds.From.x()), float(aEnds.From.y()), float(aEnds.FromRef.x()),
                           float(aEnds.FromRef.y()), kTermSharpness, aEnds.UseAngle);
    drw.DrawSkiaTerminator(aTerms.ToType(), aLineColor, aTerms.ToColor(), aTerms.SizeTo() * half, float(aEnds.To.x()),
                           float(aEnds.To.y()), float(aEnds.ToRef.x()), float(aEnds.ToRef.y()), kTermSharpness,
                           aEnds.UseAngle);
}

void PrintGdipTerms(TKZVDraw& drw, const TKZVItemTerms& aTerms, const TKZVLineEnds& aEnds) {
    auto end = [&drw, &aEnds](TKZVTermType aType, TAlphaColor aColor, float aSize, QPointF aTip, QPointF aRef) {
        // An end without a decoration returns before the brush is touched. DrawSkiaTerms has no
        // such test and passes every type on.
        if (aType == TKZVTermType::ttNone) return;
        drw.aB.Style = TPaintStyle::psFill;
        drw.aB.Color = AlphaColorRecompose(aColor);
        // Paper takes whole pixels: a size of 3 at 11.8 pixels per millimetre is 35.4, and its
        // half, 17.7, becomes 18.
        const auto half = int32_t(std::lround(aSize * drw.MMyToPto() / 2));
        drw.DrawGdipTerminator(aType, aTip, aRef, half, kTermSharpness, aEnds.UseAngle);
    };
    end(aTerms.FromType(), aTerms.FromColor(), aTerms.SizeFrom(), aEnds.From, aEnds.FromRef);
    end(aTerms.ToType(), aTerms.ToColor(), aTerms.SizeTo(), aEnds.To, aEnds.ToRef);
}

// Fill and outline come as separate paths so that a caller can draw the outline inside the filled
// edge. AntiAlias is not set here, so callers set it first.
void DrawSkiaArea(TKZVDraw& drw, const TKZVAreaStyle& aStyle, const QPainterPath& aFill, const QPainterPath& aOutline) {
    TPaint& p = drw.kP;
    // The top byte is the alpha: 0x00FF0000 is skipped as invisible, 0x80FF0000 is filled.
    if (aStyle.Filled && (aStyle.BackColor >> 24) != 0) {
        // The paint may still carry the dash of an earlier outline, which must not reach the fill.
        p.Dash.clear();
        p.DashPhase = 0;
        p.Color = aStyle.BackColor;
        p.Style = TPaintStyle::psFill;
        drw.kC->DrawPath(aFill, p);
    }
    // Zero or less means no outline. Without this return the width would be raised to at least one
    // pixel and a line would appear.
    if (aStyle.PenWidth <= 0) return;
    p.Color = aStyle.Color;
    p.Width = KZVDrawMMY(drw, aStyle.PenWidth);
    drw.SetSkiaLineType(aStyle.LineType, aStyle.State);
    drw.kC->DrawPath(aOutline, p);
}

void PrintGdipArea(TKZVDraw& drw, const TKZVAreaStyle& aStyle, const QPainterPath& aPath) {
    if (aStyle.Filled) {
        drw.aB.Style = TPaintStyle::psFill;
        drw.aB.Color = AlphaColorRecompose(aStyle.BackColor);
        drw.aG->DrawPath(aPath, drw.aB);
    }
    if (aStyle.PenWidth <= 0) return;
    GdipOutline(drw, aStyle.Color, aStyle.PenWidth, aStyle.LineType);
    drw.aG->DrawPath(aPath, drw.aP);
}

QRectF SkiaItemBox(const TKZVDraw& drw, const TKZV2DItem& aItem) {
    // The corners are used as they stand, so width or height is negative when point 2 lies left of
    // or above point 1. Callers that inset the box normalize it first.
    return QRectF(SkiaPto(drw, aItem.GetPoint(1)), SkiaPto(drw, aItem.GetPoint(2)));
}

QRectF PrintItemBox(const TKZVDraw& drw, const TKZV2DItem& aItem) {
    return QRectF(PrintPtoF(drw, aItem.GetPoint(1)), PrintPtoF(drw, aItem.GetPoint(2)));
}

TKZVAreaStyle AreaStyleOf(const TKZV2DItem& aItem, TKZLineType aLineType) {
    return {aItem.Filled(), aItem.BackColor(), aItem.Color(), aItem.PenWidth(), aLineType, aItem.State()};
}

void AddDeviceArc(QPainterPath& aPath, const QRectF& aOval, double aStart, double aSweep) {
    // The path's angles grow counter-clockwise on the device.
    if (aPath.elementCount() == 0) aPath.arcMoveTo(aOval, -aStart);
    // On a path that already has elements, arcTo first draws a straight line from the current
    // point to the start of the arc; the move above spares an empty path a line from (0, 0). Start
    // 0 with sweep 90 runs from three o'clock to six o'clock.
    aPath.arcTo(aOval, -aStart, -aSweep);
}

void DrawSkiaOvalItem(TKZVDraw& drw, const TKZV2DItem& aItem, TKZLineType aLineType) {
    drw.kP.Dash.clear();
    drw.kP.AntiAlias = true;
    QPainterPath oval;
    oval.addEllipse(SkiaItemBox(drw, aItem));
    DrawSkiaArea(drw, AreaStyleOf(aItem, aLineType), oval, oval);
}

void PrintGdipOvalItem(TKZVDraw& drw, const TKZV2DItem& aItem, TKZLineType aLineType) {
    QPainterPath oval;
    oval.addEllipse(PrintItemBox(drw, aItem));
    PrintGdipArea(drw, AreaStyleOf(aItem, aLineType), oval);
}

namespace {

// Turns micrometres times the drawing scale into pixels, without the cell offset. With 4 pixels
// per millimetre and scale 2, 10000 gives 10000 * 4 / 2000 = 20, that is 5 mm. The scale must not
// be 0.
QPointF CaptionOrigin(const TKZVDraw& drw, int64_t aX, int64_t aY) {
    const double perBase = double(drw.MMyToPto()) / (double(drw.DrawScale()) * 1000);
    return {double(aX) * perBase, double(aY) * perBase};
}

}  // namespace

void DrawSkiaCaption(TKZVDraw& drw, const TKZVLineCaption& aCaption) {
    const TDeviceFont font =
        SkiaFont(aCaption.Face, aCaption.HeightMM * drw.MMyToPto(), aCaption.Bold, aCaption.Italic);
    TPaint& p = drw.kP;
    p.Style = TPaintStyle::psFill;
    p.AntiAlias = true;
    p.Color = aCaption.Color;
    const QPointF at = CaptionOrigin(drw, aCaption.TxtX, aCaption.TxtY) + QPointF(drw.DSX(), drw.DSY());
    TDevicePainter& c = *drw.kC;
    // The canvas is moved to the caption's origin before it is turned, so the text rotates about
    // its own start and is drawn at (0, 0). Save and Restore keep the turn from later drawing.
    c.Save();
    c.Translate(float(at.x()), float(at.y()));
    if (aCaption.Angle != 0) c.Rotate(float(aCaption.Angle * 180 / std::numbers::pi));
    c.DrawGlyphs({0, 0}, aCaption.Text, font, p);
    c.Restore();
}

void PrintGdiCaption(TKZVDraw& drw, const TKZVLineCaption& aCaption) {
    // The font height is cut to whole pixels here, while the screen keeps the fraction.
    TDeviceFont font =
        SkiaFont(aCaption.Face, std::trunc(aCaption.HeightMM * drw.MMyToPto()), aCaption.Bold, aCaption.Italic);
    TPaint ink;
    ink.Color = AlphaColorRecompose(aCaption.Color);
    const QPointF origin = CaptionOrigin(drw, aCaption.PTxtX, aCaption.PTxtY);
    // The origin is rounded before the offset is added, so the same caption falls on the same
    // pixels relative to its cell wherever the cell lies.
    const QPointF at(double(std::lround(origin.x()) + drw.DX()), double(std::lround(origin.y()) + drw.DY()));
    const TDeviceFontMetrics metrics = DeviceFontMetrics(drw.aG->Measurer(), font);
    // Distance from the top of the text box to the underline: the ascent down to the baseline,
    // then the underline's offset. An ascent of -12 and an offset of 2 give 14; 0 stands for no
    // underline.
    const float underline = aCaption.Underline ? std::abs(metrics.Ascent) + std::abs(metrics.Underline) : 0;
    // The escapement is whole tenths of a degree.
    const float degrees = float(std::lround(aCaption.Angle * 1800 / std::numbers::pi)) / 10;
    PrintTextTurned(drw, at, degrees, aCaption.Text, font, ink, underline);
}

bool KZVCaptionGap(TKZVTextPos aTextPos, const QString& aText) {
    using enum TKZVTextPos;
    // An empty text leaves the line whole, whatever the position.
    return !aText.isEmpty() && (aTextPos == tpMiddleRemove || aTextPos == tpHorz || aTextPos == tpVert);
}

void DrawSkiaBoxFrame(TKZVDraw& drw, const TKZV2DItem& aItem, TKZLineType aLineType, int64_t aRadius) {
    drw.kP.Dash.clear();
    drw.kP.AntiAlias = true;
    const TKZVAreaStyle style = AreaStyleOf(aItem, aLineType);
    const float rx = drw.GetDrawX(aRadius), ry = drw.GetDrawY(aRadius);
    // Insetting a box of negative width would make it larger, so the corners are put in order
    // first.
    const QRectF box = SkiaItemBox(drw, aItem).normalized();
    const QPainterPath shape = SkiaFramePath(box, rx, ry);
    if (aItem.Filled() && aItem.GetBackAlpha() != 0) {
        DrawSkiaArea(drw, style, shape, shape);
        return;
    }
    // Without a visible fill the outline moves in by half the pen, so that the whole stroke stays
    // in the box: for a box 100 pixels wide and a pen of 4, the path runs from 2 to 98 and the
    // stroke covers 0 to 100.
    const float inset = KZVDrawMMY(drw, aItem.PenWidth()) / 2;
    DrawSkiaArea(drw, style, shape, SkiaFramePath(box.adjusted(inset, inset, -inset, -inset), rx, ry));
}

void PrintGdipBoxFrame(TKZVDraw& drw, const TKZV2DItem& aItem, TKZLineType aLineType, float aRadiusMM) {
    PrintGdipArea(drw, AreaStyleOf(aItem, aLineType),
                  PrintFramePath(PrintItemBox(drw, aItem).normalized(), aRadiusMM * drw.MMyToPto()));
}
