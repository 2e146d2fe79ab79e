#pragma once

#include "core/kzv_types.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

class TKZVBaseItem;
class TKZVBaseLabel;
class TKZVDraw;
struct TKZVRect;
class QPainterPath;

// What the renderers of text-like items share: their label, their bounds on
// the screen and the frame behind their text on both paths.

// Renderers are made only by labels of the component.
TKZVBaseLabel& RendererLabel(const TKZVBaseItem& aItem);
// The item's bounds, or a rectangle in micrometres, in screen pixels, with the cell offset.
QRectF SkiaBounds(const TKZVDraw& drw, const TKZVBaseItem& aItem);
QRectF SkiaBounds(const TKZVDraw& drw, const TKZVRect& aBounds);

struct TKZVTextFrame {
    bool Filled = false;
    TAlphaColor BackColor = 0;
    TAlphaColor Color = 0;
    float PenWidth = 0;  // millimetres
    float RadiusX = 0;   // pixels
    float RadiusY = 0;
};

// The back colour, then the outline inset by half its width; a filled frame
// outlines its edge itself when aOutlineOnEdge.
void DrawSkiaFrame(TKZVDraw& drw, const QRectF& aBox, const TKZVTextFrame& aFrame, bool aOutlineOnEdge = false);
// On paper: the brush, then the pen; rounded corners are four quarter arcs of
// diameter 2 x RadiusX.
void PrintFrame(TKZVDraw& drw, const QRectF& aBox, const TKZVTextFrame& aFrame);
// The screen frame's figure: the box, or with rounded corners (pixels).
QPainterPath SkiaFramePath(const QRectF& aBox, float aRx, float aRy);
// The printed frame's figure: the box, or with corners of radius aRadius (pixels).
QPainterPath PrintFramePath(const QRectF& aBox, float aRadius);

class QString;
struct TDeviceFont;
struct TPaint;

// A printed text whose box has its top-left corner at aTopLeft, turned about
// it by the angle (the escapement of the print path); underlined aUnderline
// pixels below the box top when that is not 0.
void PrintTextAt(TKZVDraw& drw, QPointF aTopLeft, TKZVAngle aAngle, const QString& aText, const TDeviceFont& aFont,
                 const TPaint& aInk, float aUnderline);
// The same turned by aDegrees (clockwise on the device).
void PrintTextTurned(TKZVDraw& drw, QPointF aTopLeft, float aDegrees, const QString& aText, const TDeviceFont& aFont,
                     const TPaint& aInk, float aUnderline);
// The angle's turn on the screen and on paper, in degrees.
float TurnOf(TKZVAngle aAngle);

// The value a bound item prints: the label's data of its binding, else aOwn.
QString PrintedValue(const TKZVBaseItem& aItem, bool aBound, TKZVFillType aFill, const QString& aName,
                     const QString& aFormat, const QString& aOwn);
