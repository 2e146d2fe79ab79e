/*
 * Turns canvas primitives into calls on the device painter, working in device pixels. A draw
 * resets the painter's transform, brings the clip up to date and then goes by operation: filled
 * rectangles and pictures directly, text through its placement, other figures through their device
 * outline. The transform stays at identity except while glyphs are drawn.
 */
#include "platform/canvas_device.h"

#include "platform/canvas_colors.h"
#include "platform/text_measurer.h"

namespace {

TPaint Fill(TCanvasColor color) {
    TPaint p;
    p.Color = CanvasQColor(color).rgba();
    return p;
}

}  // namespace

void TDeviceCanvas::Draw(const TCanvasPrimitive& p) {
    if (p.Op == TCanvasOp::coBeginPath) return;
    if (InPath() && IsPathFigure(p.Op)) return;  // collected into the path
    // Boxes, figures and the clip path are already in device pixels, so a leftover transform would
    // map them twice.
    fDevice.SetTransform({});
    // Setting a clip path is costly; it is set again only when it changes.
    ApplyClip();
    const bool solid = State().Brush.Style == TCanvasBrushStyle::bsSolid;
    switch (p.Op) {
        case TCanvasOp::coFillRect:
            if (solid) fDevice.DrawRect(DeviceBox(State().Mapping, p.Box), Fill(State().Brush.Color));
            break;
        case TCanvasOp::coPicture: fDevice.DrawPicture(p.Picture, DeviceBox(State().Mapping, p.Box), nullptr); break;
        case TCanvasOp::coTextOut: DrawText(p); break;
        default: DrawFigure(p);
    }
}

void TDeviceCanvas::ApplyClip() {
    if (!fClip.Update(State()) && fClipApplied) return;
    fDevice.SetClip(fClip.Path());
    fClipApplied = true;
}

void TDeviceCanvas::DrawText(const TCanvasPrimitive& p) {
    const TCanvasFont& font = State().Font;
    const TTextPlacement t = PlaceText(State(), Measurer(), p.Points.empty() ? TCanvasPoint{} : p.Points[0], p.Text);
    // The box narrows the clip for this text only.
    if (p.ClipBox) {
        fDevice.Save();
        QPainterPath box;
        box.addRect(DeviceBox(State().Mapping, *p.ClipBox));
        fDevice.ClipPath(box);
    }
    // The turned box goes down before the glyphs, which it would otherwise cover.
    if (State().Brush.Style == TCanvasBrushStyle::bsSolid) {
        QPainterPath box;
        box.addPolygon(t.DeviceBox);
        box.closeSubpath();
        fDevice.DrawPath(box, Fill(State().Brush.Color));
    }
    TDeviceFont device;
    device.Face = font.Face;
    device.Size = float(Measurer().CharacterHeight(font));
    device.Weight = font.Weight;
    device.Italic = font.Italic;
    device.Underline = font.Underline;
    // One more entry than there are placed offsets: the last is the right edge of the box. With
    // Left -10, Width 20 and offsets 0 and 12 the list is -10, 2, 10.
    std::vector<float> offsets;
    for (int64_t offset : t.Offsets) offsets.push_back(float(t.Left + offset));
    offsets.push_back(float(t.Left + t.Width));
    fDevice.SetTransform(t.LogicalToDevice);
    if (device.Size > 0) fDevice.DrawGlyphs(QPointF(0, t.Ascent), p.Text, device, Fill(font.Color), &offsets);
    fDevice.SetTransform({});
    // Pairs with the Save above. Without it the clip would stay narrowed, and ApplyClip would not
    // set it again while the state's clip is unchanged.
    if (p.ClipBox) fDevice.Restore();
}

void TDeviceCanvas::DrawFigure(const TCanvasPrimitive& p) {
    const TDeviceFigure f = DeviceFigure(State(), p, PathFigures());
    if (State().Brush.Style == TCanvasBrushStyle::bsSolid && !f.Fill.isEmpty())
        fDevice.DrawPath(f.Fill, Fill(State().Brush.Color));
    if (f.Outline.isEmpty()) return;
    TPaint pen = Fill(State().Pen.Color);
    // A pen of two pixels or more is painted as a filled area, a one-pixel pen as a stroke along
    // the outline.
    if (!f.Thin) {
        fDevice.DrawPath(StrokeArea(f), pen);
        return;
    }
    pen.Style = TPaintStyle::psStroke;
    pen.Width = 0;
    if (f.Dotted) pen.Dash = {3, 3};
    fDevice.DrawPath(f.Outline, pen);
}

std::optional<TCanvasSize> TDeviceCanvas::DeviceSize() const {
    const std::optional<QSize> size = fDevice.SurfaceSize();
    if (!size) return std::nullopt;
    return TCanvasSize{size->width(), size->height()};
}
