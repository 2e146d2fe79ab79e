/*
 * Measures device fonts, recolours images and builds the simple figures on top of DrawPath. The
 * measuring functions share one scale: MeasuredFont enlarges the size by kDeviceSubPixels, and the
 * integer results are divided by it again to give pixels. Rectangles and lines become paths for
 * the subclass to draw.
 */
#include "platform/device_painter.h"

#include "platform/canvas_types.h"
#include "platform/text_measurer.h"

#include <algorithm>
#include <cmath>

TCanvasFont MeasuredFont(const TDeviceFont& font) {
    TCanvasFont f;
    f.Face = font.Face;
    // Size 12 gives -768 and 12.5 gives -800. The lower clamp keeps the height from becoming 0,
    // the upper one keeps it within int32_t.
    f.Height = -int32_t(std::clamp(std::lround(double(font.Size) * kDeviceSubPixels), 1L, long(INT32_MAX / 2)));
    f.Weight = font.Weight;
    f.Italic = font.Italic;
    f.Underline = font.Underline;
    return f;
}

TDeviceFontMetrics DeviceFontMetrics(TTextMeasurer& measurer, const TDeviceFont& font) {
    const TTextMetrics m = measurer.Metrics(MeasuredFont(font));
    return {float(m.Ascent) / kDeviceSubPixels, float(m.Descent) / kDeviceSubPixels,
            float(m.Underline) / kDeviceSubPixels};
}

std::vector<float> DeviceTextOffsets(TTextMeasurer& measurer, const TDeviceFont& font, const QString& text) {
    std::vector<float> offsets;
    int64_t position = 0;
    // Advances are summed as integers and divided only on output, so rounding does not build up.
    // Advances of 448 and 320 give offsets 0, 7 and 12. The end offset is always added, so
    // DeviceTextWidth can call back() even for an empty text.
    for (int32_t advance : measurer.Advances(MeasuredFont(font), text)) {
        offsets.push_back(float(position) / kDeviceSubPixels);
        position += advance;
    }
    offsets.push_back(float(position) / kDeviceSubPixels);
    return offsets;
}

float DeviceTextWidth(TTextMeasurer& measurer, const TDeviceFont& font, const QString& text) {
    return DeviceTextOffsets(measurer, font, text).back() * font.ScaleX;
}

QImage ApplyColorMatrix(const QImage& image, const TColorMatrix& m) {
    // This format is not premultiplied, so the matrix works on colours unscaled by alpha.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const float in[4] = {qRed(line[x]) / 255.0f, qGreen(line[x]) / 255.0f, qBlue(line[x]) / 255.0f,
                                 qAlpha(line[x]) / 255.0f};
            int c[4];
            for (int r = 0; r < 4; ++r) {
                // Row r starts at m[r * 5]; its fifth entry is added as it stands.
                const float v = m[r * 5] * in[0] + m[r * 5 + 1] * in[1] + m[r * 5 + 2] * in[2] + m[r * 5 + 3] * in[3] +
                                m[r * 5 + 4];
                c[r] = int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            }
            line[x] = qRgba(c[0], c[1], c[2], c[3]);
        }
    }
    return out;
}

void TDevicePainter::DrawRect(const QRectF& box, const TPaint& paint) {
    QPainterPath path;
    path.addRect(box);
    DrawPath(path, paint);
}

void TDevicePainter::FillRects(const std::vector<QRectF>& rects, const TPaint& paint) {
    if (rects.empty()) return;
    QPainterPath path;
    for (const QRectF& r : rects) path.addRect(r);
    // A copy, so that the caller's paint keeps its style.
    TPaint fill = paint;
    fill.Style = TPaintStyle::psFill;
    DrawPath(path, fill);
}

void TDevicePainter::DrawLine(QPointF from, QPointF to, const TPaint& paint) {
    QPainterPath path(from);
    path.lineTo(to);
    DrawPath(path, paint);
}
