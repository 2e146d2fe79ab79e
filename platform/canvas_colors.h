#pragma once

#include "platform/canvas_types.h"

#include <QColor>

// System colours (0x80000000 + index) resolve through a fixed table of the
// platform's default scheme; other colours keep their low three bytes.
TCanvasColor ResolveCanvasColor(TCanvasColor color);
QColor CanvasQColor(TCanvasColor color);
// The platform colour of an opaque QColor ($00BBGGRR; alpha dropped).
TCanvasColor CanvasColorOf(const QColor& color);
