#include "platform/canvas_qpainter.h"

#include "platform/canvas_colors.h"
#include "platform/canvas_geometry.h"
#include "platform/text_measurer_qt.h"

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
    QPainterPath clipBox;
    if (p.ClipBox) clipBox.addRect(DeviceBox(State().Mapping, *p.ClipBox));
    const auto clipped = [&](const QPainterPath& path) { return p.ClipBox ? path.intersected(clipBox) : path; };
    if (State().Brush.Style == TCanvasBrushStyle::bsSolid) {
        QPainterPath box;
        box.addPolygon(t.DeviceBox);
        box.closeSubpath();
        fPainter.fillPath(clipped(box), CanvasQColor(State().Brush.Color));
    }
    // Glyphs are filled as outlines of the reference font: with a clip path this is far
    // faster than text output, and every device draws them alike.
    const double scale = TQtTextMeasurer::Scale(font);
    if (scale <= 0) return;
    const QFont reference = TQtTextMeasurer::ReferenceFont(font);
    const std::vector<QString> characters = TextCharacters(p.Text);
    QPainterPath glyphs;
    for (size_t i = 0; i < characters.size() && i < t.Offsets.size(); ++i)
        glyphs.addText(QPointF(double(t.Left + t.Offsets[i]) / scale, t.Ascent / scale), reference, characters[i]);
    const QTransform toDevice = QTransform::fromScale(scale, scale) * t.LogicalToDevice;
    fPainter.fillPath(clipped(toDevice.map(glyphs)), CanvasQColor(font.Color));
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
