/*
 * Runs a library symbol like a small program: its items are taken in order, style commands change
 * the running style, and drawing commands use that style as it then stands. A given page selects
 * the paper canvas, paints and printed coordinates; without one the screen's are used. While a
 * path is open, lines are gathered into one figure that is painted when the path ends; polylines,
 * curves and arcs join it on the screen only. Other shapes are painted at once.
 */
#include "component/kzv_vcl_symbol_interp.h"

#include "component/kzv_vcl_frame.h"
#include "component/kzv_vcl_types_draw.h"
#include "core/kzv_base_libsymbol.h"
#include "items/kzv_symcmd.h"
#include "items/kzv_symshape.h"

#include <cmath>

namespace {

// A circular arc tangent to the lines from the current point to aCorner and
// from aCorner to aEnd; a straight line to aCorner when they are parallel.
void TangentArcTo(QPainterPath& aPath, QPointF aCorner, QPointF aEnd, double aRadius) {
    const QPointF from = aPath.currentPosition();
    // A vector of no length gives a null vector instead of a division by zero.
    const auto unit = [](QPointF v) {
        const double len = std::hypot(v.x(), v.y());
        return len > 0 ? v / len : QPointF();
    };
    const QPointF before = unit(from - aCorner), after = unit(aEnd - aCorner);
    const double cosh = before.x() * after.x() + before.y() * after.y();
    const double sinh = before.x() * after.y() - before.y() * after.x();
    // A corner that coincides with one of its neighbours ends here too, since its null vector
    // makes sinh 0.
    if (std::abs(sinh) < 1e-9 || aRadius <= 0) {
        aPath.lineTo(aCorner);
        return;
    }
    const double dist = std::abs(aRadius * (1 - cosh) / sinh);
    const QPointF start = aCorner + before * dist, end = aCorner + after * dist;
    // The conic of weight w through the corner as a cubic.
    const double w = std::sqrt(0.5 + cosh * 0.5), k = 4.0 / 3.0 * w / (1 + w);
    aPath.lineTo(start);
    aPath.cubicTo(start + (aCorner - start) * k, end + (aCorner - end) * k, end);
}

// Angles clockwise on the page; the path's run counter-clockwise.
void AddArc(QPainterPath& aPath, const QRectF& aBox, double aStart, double aSweep, bool aMove) {
    // Without the move, arcTo first draws a line from the current point to the start of the arc,
    // which is how a sector gets its first radius. A start of 0 and a sweep of 90 run from three
    // o'clock down to six.
    if (aMove) aPath.arcMoveTo(aBox, -aStart);
    aPath.arcTo(aBox, -aStart, -aSweep);
}

}  // namespace

TKZVSymbolInterp::TKZVSymbolInterp(TKZVDraw& drw, const TKZVLayer* aLayer, float aScale, const TPaper* aPaper)
    : fDrw(drw), fScale(aScale), fPaper(aPaper) {
    if (aLayer) KZVSymStartConf(fConf, *aLayer);
}

void TKZVSymbolInterp::Run(const TKZVBaseLibSymbol& aSymbol) {
    // The order of the items matters, as a style command affects what comes after it. Items that
    // are not commands are passed over.
    for (int32_t i = 1; i <= aSymbol.ItemsCount(); ++i)
        if (const auto* c = dynamic_cast<const TKZVSymCmd*>(aSymbol.GetItem(i))) Command(*c);
}

QPointF TKZVSymbolInterp::At(const TKZVSymCmd& c, int16_t i) const {
    if (fPaper) return {double(c.PrintX(i, fDrw)), double(c.PrintY(i, fDrw))};
    return {c.DrawX(i, fDrw), c.DrawY(i, fDrw)};
}

// Called before each stroke, since the paints are shared and the style may have changed. On the
// screen a pen that must not scale is divided by the scale in advance: 300 at scale 2 is set as
// 150, and the canvas doubles it again. Paper has no such step.
void TKZVSymbolInterp::StrokePaint() {
    if (fPaper) {
        TPaint& p = fDrw.aP;
        p.Style = TPaintStyle::psStroke;
        p.Color = AlphaColorRecompose(fConf.fFColor);
        p.Width = fDrw.DrawBasePtoX(fConf.fPenWidth);
        p.Join = TPaintJoin::pjMiter;
        fDrw.SetGdipLineType(fConf.fLinType, fConf.fPenWidth);
        fDrw.SetGdipRoundCap(fConf.fRound);
        return;
    }
    TPaint& p = fDrw.kP;
    p.AntiAlias = true;
    // A pen that does not scale keeps its width on the page.
    p.Width = KZVDrawMMX(fDrw, fConf.fScalePen ? fConf.fPenWidth : fConf.fPenWidth / fScale);
    p.Cap = fConf.fRound ? TPaintCap::pcRound : TPaintCap::pcButt;
    p.Color = fConf.fFColor;
    fDrw.SetSkiaLineType(fConf.fLinType, TKZVItemState::isNormal);
}

void TKZVSymbolInterp::Stroke(const QPainterPath& aShape) {
    StrokePaint();
    if (fPaper) {
        fDrw.aG->DrawPath(aShape, fDrw.aP);
        // The dash must not reach the next user of the shared print paint.
        fDrw.aP.Dash.clear();
    } else {
        fDrw.kC->DrawPath(aShape, fDrw.kP);
    }
}

void TKZVSymbolInterp::FillAndStroke(const QPainterPath& aShape, bool aFill) {
    // The fill goes first so that the outline lies on top of it. It needs both the caller's
    // consent and the style's.
    if (aFill && fConf.fFill) {
        TPaint& p = fPaper ? fDrw.aB : fDrw.kP;
        p.Style = TPaintStyle::psFill;
        p.Color = AlphaColorRecompose(fConf.fBColor);
        // The screen uses one paint for fills and strokes, so the dash of an earlier stroke may
        // still be in it.
        if (!fPaper) p.Dash.clear(), p.AntiAlias = true;
        (fPaper ? fDrw.aG : fDrw.kC)->DrawPath(aShape, p);
    }
    if (Pen()) Stroke(aShape);
}

void TKZVSymbolInterp::Command(const TKZVSymCmd& c) {
    using enum TKZVSymEle;
    // A style command is finished once it has been applied to the running style; only the rest go
    // on to draw.
    if (KZVSymApplyStyle(fConf, c)) return;
    switch (c.SymType()) {
        case syPath: return Path(static_cast<const TKZVSymPath&>(c).Value());
        case syLine: return Line(c);
        case syCircle:
        case syEllipse: {
            const QPointF centre = At(c, 1);
            // Point 3 holds the radii, not a position: x across and y down. A circle uses x for
            // both.
            const double rx = fPaper ? c.PrintX(3, fDrw) : c.DrawX(3, fDrw);
            const double ry = c.SymType() == syCircle ? rx : fPaper ? c.PrintY(3, fDrw) : c.DrawY(3, fDrw);
            QPainterPath shape;
            shape.addEllipse(centre, rx, ry);
            return FillAndStroke(shape);
        }
        case syRectangle: return Rectangle(c);
        case syPolyline:
        case syBezier: return Points(static_cast<const TKZVSymPoints&>(c));
        case syArc: return Arc(static_cast<const TKZVSymArc&>(c));
        case syText:
            return fPaper ? PrintText(static_cast<const TKZVSymText&>(c)) : Text(static_cast<const TKZVSymText&>(c));
        case sySector: return Sector(static_cast<const TKZVSymSector&>(c));
        default: return;
    }
}

void TKZVSymbolInterp::Path(bool aOpen) {
    const bool wasOpen = fConf.fPath;
    fConf.fPath = aOpen;
    if (aOpen) {
        fPath = QPainterPath();
        // Tells the next piece to begin the figure with a move to its own first point.
        fConf.fIniPath = true;
        return;
    }
    // An end without a start paints nothing.
    if (!wasOpen) return;
    // The figure is joined back to its start and painted with the style in force now, so style
    // changes made between its pieces do not show piece by piece.
    fPath.closeSubpath();
    FillAndStroke(fPath);
    fPath = QPainterPath();
}

void TKZVSymbolInterp::Line(const TKZVSymCmd& c) {
    if (fConf.fPath) {
        // The first line of a path sets its starting point. Later lines on the screen ignore their
        // point 1 and go on from the current point, while paper draws a line to it first. After a
        // line ending at (10, 0), one from (20, 0) to (20, 10) goes straight to (20, 10) on the
        // screen but by way of (20, 0) on paper.
        if (fConf.fIniPath) {
            fConf.fIniPath = false;
            fPath.moveTo(At(c, 1));
        } else if (fPaper) {
            fPath.lineTo(At(c, 1));
        }
        fPath.lineTo(At(c, 2));
        return;
    }
    QPainterPath line(At(c, 1));
    line.lineTo(At(c, 2));
    Stroke(line);
}

void TKZVSymbolInterp::Points(const TKZVSymPoints& c) {
    const int32_t n = c.NumPoints();
    if (n < 2) return;
    const bool bezier = c.SymType() == TKZVSymEle::syBezier;
    // Point 1 is the start and each curve takes three more points, so 7 points make two curves.
    // With 6 points paper draws one curve, and the screen a second one whose last point is
    // missing.
    const auto cubics = [&](QPainterPath& aPath) {
        // Paper takes whole groups only; the screen reads missing points as the origin.
        for (int32_t k = 2; fPaper ? k + 2 <= n : k < n; k += 3)
            aPath.cubicTo(At(c, int16_t(k)), At(c, int16_t(k + 1)), At(c, int16_t(k + 2)));
    };
    // On paper an open path is not used here: the points are painted as a shape of their own.
    if (fConf.fPath && !fPaper) {
        if (fConf.fIniPath) {
            fConf.fIniPath = false;
            fPath.moveTo(At(c, 1));
        } else if (!bezier) {
            // A curve gets no such line: inside a path it starts from the current point, and its
            // own point 1 is not used.
            fPath.lineTo(At(c, 1));
        }
        if (bezier)
            cubics(fPath);
        else
            for (int32_t i = 2; i <= n; ++i) fPath.lineTo(At(c, int16_t(i)));
        return;
    }
    QPainterPath shape(At(c, 1));
    if (bezier)
        cubics(shape);
    else
        for (int32_t i = 2; i <= n; ++i) shape.lineTo(At(c, int16_t(i)));
    if (c.Closed()) shape.closeSubpath();
    // Open polylines and Bezier curves on paper are drawn whatever the pen.
    if (c.Closed()) {
        FillAndStroke(shape);
        // FillAndStroke has already drawn the outline if there is a pen, so this adds it just for
        // the case without one.
        if (fPaper && bezier && !Pen()) Stroke(shape);
    } else if (fPaper || Pen()) {
        Stroke(shape);
    }
}

void TKZVSymbolInterp::Arc(const TKZVSymArc& c) {
    // Points 4 and 5 are opposite corners of the ellipse's box. Points 2 and 3 serve only inside
    // an open path on the screen; otherwise the arc is stroked by itself and not filled.
    const QRectF box(At(c, 4), At(c, 5));
    if (fConf.fPath && !fPaper) {
        if (fConf.fIniPath) {
            fConf.fIniPath = false;
            AddArc(fPath, box, c.StartAngle(), c.SweepAngle(), true);
        }
        TangentArcTo(fPath, At(c, 2), At(c, 3), c.Owner().DrawX(c.BaseRadio(), fDrw));
        return;
    }
    QPainterPath arc;
    AddArc(arc, box, c.StartAngle(), c.SweepAngle(), true);
    Stroke(arc);
}

void TKZVSymbolInterp::Sector(const TKZVSymSector& c) {
    const QPointF centre = At(c, 1);
    const double r = fPaper ? c.PrintX(3, fDrw) : c.DrawX(3, fDrw);
    QPainterPath shape(centre);
    // The path stands at the centre, so adding the arc without a move draws the first radius, and
    // closing the path draws the second.
    AddArc(shape, QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), c.Start(), c.Sweep(), false);
    shape.closeSubpath();
    FillAndStroke(shape);
}

void TKZVSymbolInterp::Rectangle(const TKZVSymCmd& c) {
    const QPointF p1 = At(c, 1), p2 = At(c, 2);
    const float radius = c.DrawX(3, fDrw);
    QPainterPath shape;
    if (fPaper) {
        // Printed rectangles are solid.
        shape = c.GetPointX(3) > 0
                    ? PrintFramePath(QRectF(p1, p2), radius)
                    : PrintFramePath(QRectF(p1.x(), p1.y(), std::abs(p2.x() - p1.x()), std::abs(p2.y() - p1.y())), 0);
        // The line type is put back after painting because the running style also serves the
        // commands that follow.
        const TKZLineType lineType = fConf.fLinType;
        fConf.fLinType = TKZLineType::iiSolid;
        FillAndStroke(shape);
        fConf.fLinType = lineType;
        return;
    }
    // Normalized, so the two corners may come in any order: (50, 50) and (20, 80) give a box from
    // 20 to 50 across and 50 to 80 down.
    if (c.GetPointX(3) != 0)
        shape.addRoundedRect(QRectF(p1, p2).normalized(), radius, radius);
    else
        shape.addRect(QRectF(p1, p2).normalized());
    FillAndStroke(shape);
}

void TKZVSymbolInterp::Text(const TKZVSymText& c) {
    TDevicePainter& canvas = *fDrw.kC;
    const TDeviceFont font = SkiaFont(fConf.fFontName, fConf.fFontHeight * fDrw.MMyToPto(), fConf.fBold, fConf.fItalic);
    const TDeviceFontMetrics m = DeviceFontMetrics(canvas.Measurer(), font);
    const float ascent = std::abs(m.Ascent), descent = std::abs(m.Descent);
    TPaint& p = fDrw.kP;
    p.Style = TPaintStyle::psFill;
    p.AntiAlias = true;
    p.Color = fConf.fFontColor;
    const QPointF anchor = At(c, 1);
    QPointF offset;
    // Glyphs are placed by their baseline, so the offset leads from the anchor to it. With an
    // ascent of 8 and a descent of 2, top gives 8, centre 3 and bottom -2.
    switch (c.VertAlign()) {
        case TKZVVertAlign::vaTop: offset.setY(ascent); break;
        case TKZVVertAlign::vaCenter: offset.setY(ascent - (ascent + descent) / 2); break;
        case TKZVVertAlign::vaBottom: offset.setY(-descent); break;
    }
    const float width = DeviceTextWidth(canvas.Measurer(), font, c.Text());
    // A width of 30 shifts the text by -15 when centred and by -30 when aligned right; left stays
    // at the anchor.
    if (c.HorzAlign() == TKZVHorzAlign::haCenter) offset.setX(-width / 2);
    if (c.HorzAlign() == TKZVHorzAlign::haRight) offset.setX(-width);
    canvas.Save();
    // The origin moves to the anchor before the turn and the offset is applied after it, so the
    // text swings about its anchor.
    canvas.Translate(float(anchor.x()), float(anchor.y()));
    if (c.Angle() != 0) canvas.Rotate(-c.Angle());
    canvas.DrawGlyphs(offset, c.Text(), font, p);
    canvas.Restore();
}

// Upright to the page and outside the symbol's transform, scaled by hand.
void TKZVSymbolInterp::PrintText(const TKZVSymText& c) {
    TDevicePainter& canvas = *fDrw.aG;
    TDeviceFont font =
        SkiaFont(fConf.fFontName, std::trunc(fConf.fFontHeight * fDrw.MMyToPto()), fConf.fBold, fConf.fItalic);
    font.Underline = fConf.fUnderline;
    const TDeviceFontMetrics m = DeviceFontMetrics(canvas.Measurer(), font);
    // Height and width are rounded to whole dots and halved as integers below: a height of 11
    // moves a centred text up by 5.
    const auto th = int32_t(std::lround(std::abs(m.Ascent) + std::abs(m.Descent)));
    const auto tw = int32_t(std::lround(DeviceTextWidth(canvas.Measurer(), font, c.Text())));
    const float a = fPaper->ItemAngle - c.Angle();
    int32_t px = c.PrintX(1, fDrw), py = c.PrintY(1, fDrw);
    if (c.VertAlign() == TKZVVertAlign::vaCenter) py -= th / 2;
    if (c.VertAlign() == TKZVVertAlign::vaBottom) py -= th;
    if (c.HorzAlign() == TKZVHorzAlign::haCenter) px -= tw / 2;
    if (c.HorzAlign() == TKZVHorzAlign::haRight) px -= tw;
    const QPointF turned = QTransform().rotate(a).map(QPointF(px, py));
    double rx = std::round(turned.x()), ry = std::round(turned.y());
    // The symbol's transform is dropped below, so place and font size must be scaled here. The
    // size is cut to a whole number after scaling: 12.7 at 1.5 gives 19, where scaling the cut 12
    // would give 18.
    if (fScale != 1) {
        rx = std::round(rx * fScale);
        ry = std::round(ry * fScale);
        font.Size = std::trunc(fConf.fFontHeight * fDrw.MMyToPto() * fScale);
    }
    TPaint ink;
    ink.Color = AlphaColorRecompose(fConf.fFontColor);
    canvas.Save();
    // Replaces the symbol's transform with the page's; Restore brings it back for the commands
    // that follow.
    canvas.SetTransform(fPaper->Page);
    canvas.Translate(float(fPaper->Point1.x() + rx + fDrw.DX()), float(fPaper->Point1.y() + ry + fDrw.DY()));
    if (a != 0) canvas.Rotate(a);
    // The position is the text's top edge, so the baseline lies one ascent lower. The ascent is
    // measured again because the font size may have changed since the first measurement.
    canvas.DrawGlyphs(QPointF(0, std::abs(DeviceFontMetrics(canvas.Measurer(), font).Ascent)), c.Text(), font, ink);
    canvas.Restore();
}
