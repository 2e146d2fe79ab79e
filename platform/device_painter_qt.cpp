/*
 * Carries out the device painter's drawing on a QPainter owned by the caller. Transform, clip and
 * their saved states live in that QPainter, so Save and Restore must be paired as its own calls
 * are. Paths and rectangles go to it almost directly, while glyphs are laid out at a reference
 * font's size and brought to the wanted size by a transform.
 */
#include "platform/device_painter_qt.h"

#include "platform/canvas_geometry.h"
#include "platform/canvas_glyphs.h"
#include "platform/canvas_types.h"
#include "platform/text_measurer_qt.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace {

QColor ArgbColor(uint32_t c) { return QColor::fromRgba(c); }

// Both tables are indexed by the enum's value, so their order must follow TPaintCap and
// TPaintJoin.
constexpr Qt::PenCapStyle kCaps[] = {Qt::FlatCap, Qt::RoundCap, Qt::SquareCap};
constexpr Qt::PenJoinStyle kJoins[] = {Qt::MiterJoin, Qt::RoundJoin, Qt::BevelJoin};

}  // namespace

QPen PaintPen(const TPaint& paint) {
    QPen pen(ArgbColor(paint.Color), paint.Width, Qt::SolidLine, kCaps[int(paint.Cap)], kJoins[int(paint.Join)]);
    if (!paint.Dash.empty()) {
        // An odd pattern is doubled, which keeps dashes and gaps alternating: 3, 1, 2 becomes 3,
        // 1, 2, 3, 1, 2.
        QList<qreal> pattern(paint.Dash.begin(), paint.Dash.end());
        // QPen wants pairs.
        if (pattern.size() % 2 != 0) pattern += pattern;
        pen.setDashPattern(pattern);
        pen.setDashOffset(paint.DashPhase);
    }
    return pen;
}

TQtDevicePainter::TQtDevicePainter(QPainter& painter, TTextMeasurer& measurer)
    : TDevicePainter(measurer), fPainter(painter) {}

std::optional<QSize> TQtDevicePainter::SurfaceSize() const {
    const QPaintDevice* device = fPainter.device();
    if (!device) return std::nullopt;
    return QSize(device->width(), device->height());
}

void TQtDevicePainter::Save() { fPainter.save(); }
void TQtDevicePainter::Restore() { fPainter.restore(); }
void TQtDevicePainter::Concat(const QTransform& t) { fPainter.setTransform(t, true); }
void TQtDevicePainter::SetTransform(const QTransform& t) { fPainter.setTransform(t); }
QTransform TQtDevicePainter::Transform() const { return fPainter.transform(); }

void TQtDevicePainter::ClipPath(const QPainterPath& path) {
    // The first path sets the clip and later ones narrow it. After SetClip with an empty path,
    // hasClipping is false and the next path starts afresh.
    fPainter.setClipPath(path, fPainter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void TQtDevicePainter::SetClip(const QPainterPath& devicePath) {
    if (devicePath.isEmpty()) {
        fPainter.setClipping(false);
        return;
    }
    // QPainter reads a clip path in the current frame, so the transform is reset while the
    // device-pixel path is set and then put back.
    const QTransform frame = fPainter.transform();
    fPainter.resetTransform();
    fPainter.setClipPath(devicePath);
    fPainter.setTransform(frame);
}

void TQtDevicePainter::DrawPath(const QPainterPath& path, const TPaint& paint) {
    fPainter.setRenderHint(QPainter::Antialiasing, paint.AntiAlias);
    if (paint.Style == TPaintStyle::psFill) {
        fPainter.fillPath(path, ArgbColor(paint.Color));
        return;
    }
    fPainter.strokePath(path, PaintPen(paint));
}

// Native rectangles: PDF and print output get one "re" per rectangle under a
// single fill. The pen and brush are left set; the other figures pass their own.
void TQtDevicePainter::FillRects(const std::vector<QRectF>& rects, const TPaint& paint) {
    fPainter.setRenderHint(QPainter::Antialiasing, paint.AntiAlias);
    fPainter.setPen(Qt::NoPen);
    fPainter.setBrush(ArgbColor(paint.Color));
    // drawRects takes an int count, so long lists go in batches: 150,000 rectangles are drawn as
    // 65,536, 65,536 and 18,928.
    constexpr size_t kBatch = 1 << 16;
    for (size_t i = 0; i < rects.size(); i += kBatch)
        fPainter.drawRects(rects.data() + i, int(std::min(kBatch, rects.size() - i)));
}

void TQtDevicePainter::DrawGlyphs(QPointF baseline, const QString& text, const TDeviceFont& font, const TPaint& paint,
                                  const std::vector<float>* offsets) {
    const TCanvasFont measured = MeasuredFont(font);
    const double scale = TQtTextMeasurer::Scale(measured);
    // The scale is a divisor further down, so a scale of zero or less draws nothing.
    if (scale <= 0 || text.isEmpty()) return;
    TTextPlacement placement;
    // Offsets go from pixels to the sub-pixel unit the font was measured in: 7.25 becomes 464.
    for (float offset : offsets ? *offsets : DeviceTextOffsets(Measurer(), font, text))
        placement.Offsets.push_back(std::llround(double(offset) * kDeviceSubPixels));
    const QFont reference = TQtTextMeasurer::ReferenceFont(measured);
    // Leads from the reference font's coordinates to pixels: an offset of 464 lies at 464 / scale
    // there, and times scale / 64 it is 7.25 pixels again.
    const double unit = scale / kDeviceSubPixels;
    fPainter.save();
    fPainter.setRenderHint(QPainter::Antialiasing, paint.AntiAlias);
    fPainter.setRenderHint(QPainter::TextAntialiasing, paint.AntiAlias);
    // Scaling applies before the translation, so the baseline point itself stays unscaled in the
    // caller's frame. It becomes the origin, which is why the runs are drawn at QPointF(). ScaleX
    // stretches only along the baseline.
    fPainter.setTransform(
        QTransform::fromScale(unit * font.ScaleX, unit) * QTransform::fromTranslate(baseline.x(), baseline.y()), true);
    fPainter.setPen(ArgbColor(paint.Color));
    for (const QGlyphRun& run : PlacedGlyphRuns(reference, text, placement, scale))
        fPainter.drawGlyphRun(QPointF(), run);
    if (font.Underline && !placement.Offsets.empty()) {
        // Along the whole text: a run's own underline is misplaced under a scaling transform.
        const QFontMetricsF metrics(reference);
        // Dividing by scale gives reference font coordinates, the same as underlinePos and
        // lineWidth; the transform then sizes all of them together.
        const double left = double(placement.Offsets.front()) / scale;
        fPainter.fillRect(
            QRectF(left, metrics.underlinePos(), double(placement.Offsets.back()) / scale - left, metrics.lineWidth()),
            ArgbColor(paint.Color));
    }
    fPainter.restore();
}

void TQtDevicePainter::DrawPicture(const QImage& picture, const QRectF& box, const TColorMatrix* matrix) {
    // Without smoothing, an enlarged picture keeps hard pixel edges.
    fPainter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    fPainter.drawImage(box, matrix ? ApplyColorMatrix(picture, *matrix) : picture);
}
