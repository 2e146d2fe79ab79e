#pragma once

#include "platform/canvas.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

// Device-pixel geometry of the canvas primitives. The painting back-end draws it
// and the recorder takes its pixel bounds, so both follow the same rules.
// Points of outlines are pixel indices (a thin pen lights the pixel at the point);
// fills cover the pixels whose centres lie inside.

int32_t ClampToInt32(int64_t v);

// Logical to device, rounded to the nearest pixel.
int64_t DeviceX(const TCanvasMapping& mapping, int64_t x);
int64_t DeviceY(const TCanvasMapping& mapping, int64_t y);
// The mapping that puts what aMapping draws on a page of aPage device pixels
// stretched onto aTarget (device pixels) instead.
TCanvasMapping StretchedMapping(const TCanvasMapping& aMapping, TCanvasSize aPage, const TCanvasRect& aTarget);

// The outline of an arc (open) or pie (closed through the centre) of the
// ellipse in shape, counter-clockwise on the page from the ray through start
// to the ray through end; equal rays give the whole ellipse.
QPainterPath ArcPath(const QRectF& shape, QPointF start, QPointF end, bool pie);

// Pen width in device pixels: 0 without an outline, at least 1 otherwise.
int PenPixels(const TCanvasState& state);

struct TDeviceFigure {
    QPainterPath Fill;  // filled with the brush (even-odd); empty for open figures
    QPainterPath Outline;
    bool Open = false;
    int Pen = 0;  // device pixels; 0 = no outline
    bool Thin = false;
    bool Dotted = false;
    bool Geometric = false;
};

// The figure of a box, line or path primitive (not text, picture or FillRect).
TDeviceFigure DeviceFigure(const TCanvasState& state, const TCanvasPrimitive& primitive,
                           const std::vector<TCanvasPrimitive>& pathFigures);
// The area a pen wider than one pixel covers.
QPainterPath StrokeArea(const TDeviceFigure& figure);
// Device rectangle of a logical box (normalised, edges).
QRectF DeviceBox(const TCanvasMapping& mapping, const TCanvasRect& box);
// Union of the clip ellipses; empty when nothing is clipped.
QPainterPath DeviceClip(const TCanvasState& state);

// Inclusive pixel bounds.
struct TPixelBox {
    int64_t Left = 0;
    int64_t Top = 0;
    int64_t Right = -1;
    int64_t Bottom = -1;
    bool Empty() const { return Right < Left || Bottom < Top; }
    bool operator==(const TPixelBox&) const = default;
};

// The device clip of the last state given, kept while its clip and mapping stay.
class TDeviceClipCache {
public:
    // True when the clip differs from the one of the previous call.
    bool Update(const TCanvasState& state);
    const QPainterPath& Path() const { return fPath; }  // empty when nothing is clipped
    const TPixelBox& Pixels() const { return fPixels; }

private:
    bool fValid = false;
    TCanvasClip fClip;
    TCanvasMapping fMapping;
    QPainterPath fPath;
    TPixelBox fPixels;
};

// Text laid out along its writing direction.
struct TTextPlacement {
    std::vector<int64_t> Offsets;  // each character's start from the text box's left edge
    int64_t Width = 0;
    int32_t Height = 0;
    int32_t Ascent = 0;
    int64_t Left = 0;            // box left relative to the reference point, before turning
    QPolygonF DeviceBox;         // the turned text box
    QTransform LogicalToDevice;  // from the unturned box frame (origin at the reference point)
};
TTextPlacement PlaceText(const TCanvasState& state, TTextMeasurer& measurer, TCanvasPoint at, const QString& text);

TPixelBox FillPixels(const QPainterPath& path);
TPixelBox ThinOutlinePixels(const TDeviceFigure& figure);
TPixelBox Unite(const TPixelBox& a, const TPixelBox& b);
TPixelBox Intersect(const TPixelBox& a, const TPixelBox& b);
