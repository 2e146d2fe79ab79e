#include "platform/canvas_qpainter.h"

#include "platform/canvas_colors.h"
#include "platform/canvas_geometry.h"
#include "platform/canvas_glyphs.h"
#include "platform/text_measurer_qt.h"

#include <QFontMetricsF>
#include <QPainter>

TQPainterCanvas::TQPainterCanvas(QPainter& painter, TQtTextMeasurer& measurer) : TCanvas(measurer), fPainter(painter) {}

void TQPainterCanvas::Draw(const TCanvasPrimitive& p) {
    if (p.Op == TCanvasOp::coBeginPath) return;
    if (InPath() && IsPathFigure(p.Op)) return;  // collected into the path
    fPainter.resetTransform();
    fPainter.setRenderHint(QPainter::Antialiasing, false);
    fPainter.setRenderHint(QPainter::TextAntialiasing, false);
    fPainter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Setting a clip path is costly; it is set again only when it changes.
    ApplyClip();
    const bool solid = State().Brush.Style == TCanvasBrushStyle::bsSolid;
    switch (p.Op) {
        case TCanvasOp::coFillRect:
            if (solid) {
                QPainterPath box;
                box.addRect(DeviceBox(State().Mapping, p.Box));
                fPainter.fillPath(box, CanvasQColor(State().Brush.Color));
            }
            break;
        case TCanvasOp::coPicture: fPainter.drawImage(DeviceBox(State().Mapping, p.Box), p.Picture); break;
        case TCanvasOp::coTextOut: DrawText(p); break;
        default: DrawFigure(p);
    }
}

void TQPainterCanvas::ApplyClip() {
    if (!fClip.Update(State()) && fClipApplied) return;
    if (fClip.Path().isEmpty())
        fPainter.setClipping(false);
    else
        fPainter.setClipPath(fClip.Path());
    fClipApplied = true;
}

void TQPainterCanvas::DrawText(const TCanvasPrimitive& p) {
    const TCanvasFont& font = State().Font;
    const TTextPlacement t = PlaceText(State(), Measurer(), p.Points.empty() ? TCanvasPoint{} : p.Points[0], p.Text);
    if (p.ClipBox) {
        // The box narrows the clip for this text only; the next primitive sets the cached clip again.
        fPainter.setClipRect(DeviceBox(State().Mapping, *p.ClipBox),
                             fPainter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        fClipApplied = false;
    }
    if (State().Brush.Style == TCanvasBrushStyle::bsSolid) {
        QPainterPath box;
        box.addPolygon(t.DeviceBox);
        box.closeSubpath();
        fPainter.fillPath(box, CanvasQColor(State().Brush.Color));
    }
    // Glyph runs of the reference font, so that PDF and print output keep the text as text.
    const double scale = TQtTextMeasurer::Scale(font);
    if (scale <= 0) return;
    const QFont reference = TQtTextMeasurer::ReferenceFont(font);
    const QColor color = CanvasQColor(font.Color);
    fPainter.setTransform(QTransform::fromScale(scale, scale) * t.LogicalToDevice);
    fPainter.setPen(color);
    for (const QGlyphRun& run : PlacedGlyphRuns(reference, p.Text, t, scale)) fPainter.drawGlyphRun(QPointF(), run);
    fPainter.setPen(Qt::NoPen);
    if (font.Underline) {
        // Along the whole text box: a run's own underline is misplaced under a scaling transform.
        const QFontMetricsF metrics(reference);
        fPainter.fillRect(QRectF(double(t.Left) / scale, t.Ascent / scale + metrics.underlinePos(),
                                 double(t.Width) / scale, metrics.lineWidth()),
                          color);
    }
}

void TQPainterCanvas::DrawFigure(const TCanvasPrimitive& p) {
    const TDeviceFigure f = DeviceFigure(State(), p, PathFigures());
    if (State().Brush.Style == TCanvasBrushStyle::bsSolid && !f.Fill.isEmpty())
        fPainter.fillPath(f.Fill, CanvasQColor(State().Brush.Color));
    if (f.Outline.isEmpty()) return;
    const QColor color = CanvasQColor(State().Pen.Color);
    if (!f.Thin) {
        fPainter.fillPath(StrokeArea(f), color);
        return;
    }
    QPen pen(color, 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (f.Dotted) pen.setDashPattern({3, 3});
    fPainter.setPen(pen);
    fPainter.setBrush(Qt::NoBrush);
    fPainter.drawPath(f.Outline);
    fPainter.setPen(Qt::NoPen);
}
