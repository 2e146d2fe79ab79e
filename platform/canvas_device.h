#pragma once

#include "platform/canvas.h"
#include "platform/canvas_geometry.h"
#include "platform/device_painter.h"

// The canvas over a device painter: each primitive becomes the device pixels
// the platform's rules give it (no antialiasing), texts glyph runs at their
// placed offsets. The canvas owns the painter's clip between primitives.
class TDeviceCanvas : public TCanvas {
public:
    TDeviceCanvas(TDevicePainter& device, TTextMeasurer& measurer) : TCanvas(measurer), fDevice(device) {}

protected:
    void Draw(const TCanvasPrimitive& primitive) override;
    std::optional<TCanvasSize> DeviceSize() const override;

private:
    void DrawText(const TCanvasPrimitive& primitive);
    void DrawFigure(const TCanvasPrimitive& primitive);
    void ApplyClip();

    TDevicePainter& fDevice;
    TDeviceClipCache fClip;
    bool fClipApplied = false;
};
