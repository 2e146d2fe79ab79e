#pragma once

#include "platform/device_painter.h"

class QPainter;
class QPen;
class TQtTextMeasurer;

// The device painter on an active QPainter (a QImage, a PDF writer or a
// printer). Texts are glyph runs of the mapped fonts, so that PDF and print
// output keep them as text.
class TQtDevicePainter : public TDevicePainter {
public:
    TQtDevicePainter(QPainter& painter, TTextMeasurer& measurer);

    std::optional<QSize> SurfaceSize() const override;

    void Save() override;
    void Restore() override;
    void Concat(const QTransform& t) override;
    void SetTransform(const QTransform& t) override;
    QTransform Transform() const override;
    void ClipPath(const QPainterPath& path) override;
    void SetClip(const QPainterPath& devicePath) override;
    void DrawPath(const QPainterPath& path, const TPaint& paint) override;
    void FillRects(const std::vector<QRectF>& rects, const TPaint& paint) override;
    void DrawGlyphs(QPointF baseline, const QString& text, const TDeviceFont& font, const TPaint& paint,
                    const std::vector<float>* offsets = nullptr) override;
    void DrawPicture(const QImage& picture, const QRectF& box, const TColorMatrix* matrix) override;

private:
    QPainter& fPainter;
};

// The paint's stroke as a QPen.
QPen PaintPen(const TPaint& paint);
