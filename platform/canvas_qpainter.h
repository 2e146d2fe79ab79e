#pragma once

#include "platform/canvas_device.h"
#include "platform/device_painter_qt.h"

class QPainter;
class TQtTextMeasurer;

// Holds the device painter the canvas below draws through, built before it.
struct TQtDeviceHolder {
    TQtDeviceHolder(QPainter& painter, TTextMeasurer& measurer) : fQtDevice(painter, measurer) {}
    TQtDevicePainter fQtDevice;
};

// The canvas on an active QPainter (on a QImage, a PDF writer or a printer),
// through the Qt device painter. The canvas owns the painter's transform and clip.
class TQPainterCanvas : private TQtDeviceHolder, public TDeviceCanvas {
public:
    TQPainterCanvas(QPainter& painter, TQtTextMeasurer& measurer);
};
