/*
 * Builds the device painter before the canvas that refers to it.
 */
#include "platform/canvas_qpainter.h"

#include "platform/text_measurer_qt.h"

TQPainterCanvas::TQPainterCanvas(QPainter& painter, TQtTextMeasurer& measurer)
    : TQtDeviceHolder(painter, measurer), TDeviceCanvas(fQtDevice, measurer) {}
