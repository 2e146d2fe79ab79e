#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTransform>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class TTextMeasurer;
struct TCanvasFont;

// A float drawing surface beneath the integer canvas: device pixels, a
// transform and a clip that Save and Restore keep, and figures painted with a
// paint. Screen, preview, exports and printers draw through it alike.

enum class TPaintStyle : uint8_t { psFill, psStroke };
enum class TPaintCap : uint8_t { pcButt, pcRound, pcSquare };
enum class TPaintJoin : uint8_t { pjMiter, pjRound, pjBevel };

// Colour 0xAARRGGBB. A stroke of width 0 is one device pixel wide whatever the
// transform. Dash entries (dash, gap ...) and the phase count stroke widths,
// pixels for a stroke of width 0.
struct TPaint {
    uint32_t Color = 0xFF000000;
    TPaintStyle Style = TPaintStyle::psFill;
    float Width = 0;
    TPaintCap Cap = TPaintCap::pcButt;
    TPaintJoin Join = TPaintJoin::pjMiter;
    std::vector<float> Dash;
    float DashPhase = 0;
    bool AntiAlias = false;
    bool operator==(const TPaint&) const = default;
};

// Size is the character height (em) in pixels; ScaleX widens the glyphs.
struct TDeviceFont {
    QString Face = QStringLiteral("Arial");
    float Size = 12;
    int32_t Weight = 400;
    bool Italic = false;
    float ScaleX = 1.0f;
    bool Underline = false;
    bool operator==(const TDeviceFont&) const = default;
};

// Measures of a device font in pixels, from the text measurer.
struct TDeviceFontMetrics {
    float Ascent = 0;
    float Descent = 0;
    float Underline = 0;  // below the baseline
};
// Device fonts are measured as canvas fonts in 1/kDeviceSubPixels pixel, so
// that fractional sizes keep their precision.
constexpr float kDeviceSubPixels = 64.0f;
TCanvasFont MeasuredFont(const TDeviceFont& font);
TDeviceFontMetrics DeviceFontMetrics(TTextMeasurer& measurer, const TDeviceFont& font);
// The text's advance in pixels, ScaleX included.
float DeviceTextWidth(TTextMeasurer& measurer, const TDeviceFont& font, const QString& text);
// Each character's start from the text's start, unscaled.
std::vector<float> DeviceTextOffsets(TTextMeasurer& measurer, const TDeviceFont& font, const QString& text);

// 4 x 5 colour matrix over R, G, B, A in 0..1 (the fifth column adds).
using TColorMatrix = std::array<float, 20>;
QImage ApplyColorMatrix(const QImage& image, const TColorMatrix& matrix);

class TDevicePainter {
public:
    explicit TDevicePainter(TTextMeasurer& measurer) : fMeasurer(measurer) {}
    virtual ~TDevicePainter() = default;
    TDevicePainter(const TDevicePainter&) = delete;
    TDevicePainter& operator=(const TDevicePainter&) = delete;

    TTextMeasurer& Measurer() const { return fMeasurer; }
    // The surface in pixels, when it has bounds.
    virtual std::optional<QSize> SurfaceSize() const { return std::nullopt; }

    // State: the transform and the clip.
    virtual void Save() = 0;
    virtual void Restore() = 0;
    // Applies t before the current transform (its coordinates are the new frame's).
    virtual void Concat(const QTransform& t) = 0;
    virtual void SetTransform(const QTransform& t) = 0;
    virtual QTransform Transform() const = 0;
    // Narrows the clip to a path in the current frame.
    virtual void ClipPath(const QPainterPath& path) = 0;
    // Replaces the clip by a path in device pixels; an empty path clips nothing.
    virtual void SetClip(const QPainterPath& devicePath) = 0;
    void Translate(float dx, float dy) { Concat(QTransform::fromTranslate(dx, dy)); }
    void Rotate(float degrees) { Concat(QTransform().rotate(degrees)); }

    // Figures.
    virtual void DrawPath(const QPainterPath& path, const TPaint& paint) = 0;
    void DrawRect(const QRectF& box, const TPaint& paint);
    // Fills the rectangles with one colour as one figure (bars and modules).
    virtual void FillRects(const std::vector<QRectF>& rects, const TPaint& paint);
    void DrawLine(QPointF from, QPointF to, const TPaint& paint);
    // A glyph run with its baseline starting at the point, in the paint's colour.
    // Offsets, when given, place each character and the end of the text along
    // the baseline instead of the measured advances.
    virtual void DrawGlyphs(QPointF baseline, const QString& text, const TDeviceFont& font, const TPaint& paint,
                            const std::vector<float>* offsets = nullptr) = 0;
    virtual void DrawPicture(const QImage& picture, const QRectF& box, const TColorMatrix* matrix) = 0;

private:
    TTextMeasurer& fMeasurer;
};
