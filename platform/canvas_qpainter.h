#pragma once

#include "platform/canvas.h"
#include "platform/canvas_geometry.h"

class QPainter;
class TQtTextMeasurer;

// Draws on an active QPainter (on a QImage, a PDF writer or a printer) in device
// pixels without antialiasing, so that each primitive covers the pixels the
// platform's rules give it. Texts are glyph runs, so that PDF and print output keep
// them as text. The canvas owns the painter's transform and clip.
class TQPainterCanvas : public TCanvas {
public:
    TQPainterCanvas(QPainter& painter, TQtTextMeasurer& measurer);

protected:
    void Draw(const TCanvasPrimitive& primitive) override;

private:
    void DrawText(const TCanvasPrimitive& primitive);
    void DrawFigure(const TCanvasPrimitive& primitive);

    void ApplyClip();

    QPainter& fPainter;
    TDeviceClipCache fClip;
    bool fClipApplied = false;
};
