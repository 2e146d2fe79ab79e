#include "platform/canvas_qpainter.h"

#include "platform/canvas_colors.h"
#include "platform/canvas_geometry.h"
#include "platform/text_measurer_qt.h"

#include <QPainter>

TQPainterCanvas::TQPainterCanvas(QPainter& painter, TQtTextMeasurer& measurer) : TCanvas(measurer), fPainter(painter) {}

void TQPainterCanvas::Draw(const TCanvasPrimitive& p) {
    if (p.Op == TCanvasOp::coBeginPath) return;
    if (InPath() && IsPathFigure(p.Op)) return;  // collected into the path
    fPainter.save();
    fPainter.resetTransform();
    fPainter.setRenderHint(QPainter::Antialiasing, false);
    fPainter.setRenderHint(QPainter::TextAntialiasing, false);
    fPainter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QPainterPath& clip = fClip.Path(State());
    if (!clip.isEmpty()) fPainter.setClipPath(clip);
    const bool solid = State().Brush.Style == TCanvasBrushStyle::bsSolid;
    switch (p.Op) {
    case TCanvasOp::coFillRect:
        if (solid) {
            QPainterPath box;
            box.addRect(DeviceBox(State().Mapping, p.Box));
            fPainter.fillPath(box, CanvasQColor(State().Brush.Color));
        }
        break;
    case TCanvasOp::coPicture:
        fPainter.drawImage(DeviceBox(State().Mapping, p.Box), p.Picture);
        break;
    case TCanvasOp::coTextOut: DrawText(p); break;
    default: DrawFigure(p);
    }
    fPainter.restore();
}

void TQPainterCanvas::DrawText(const TCanvasPrimitive& p) {
    if (p.ClipBox)
        fPainter.setClipRect(DeviceBox(State().Mapping, *p.ClipBox),
                             fPainter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    const TCanvasFont& font = State().Font;
    const TTextPlacement t = PlaceText(State(), Measurer(), p.Points.empty() ? TCanvasPoint{} : p.Points[0], p.Text);
    if (State().Brush.Style == TCanvasBrushStyle::bsSolid) {
        QPainterPath box;
        box.addPolygon(t.DeviceBox);
        box.closeSubpath();
        fPainter.fillPath(box, CanvasQColor(State().Brush.Color));
    }
    const double scale = TQtTextMeasurer::Scale(font);
    if (scale <= 0) return;
    fPainter.setTransform(t.LogicalToDevice);
    fPainter.scale(scale, scale);
    fPainter.setFont(TQtTextMeasurer::ReferenceFont(font));
    fPainter.setPen(CanvasQColor(font.Color));
    const std::vector<QString> characters = TextCharacters(p.Text);
    for (size_t i = 0; i < characters.size() && i < t.Offsets.size(); ++i)
        fPainter.drawText(QPointF(double(t.Left + t.Offsets[i]) / scale, t.Ascent / scale), characters[i]);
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
}
