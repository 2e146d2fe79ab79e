#pragma once

#include "platform/device_painter.h"

#include <QSize>
#include <vector>

// One recorded drawing with the transform and clip it was drawn with.
struct TPaintEntry {
    enum class TKind : uint8_t { pkPath, pkGlyphs, pkPicture };
    TKind Kind = TKind::pkPath;
    QTransform Transform;
    QPainterPath Clip;  // device pixels; empty: none
    bool Clipped = false;
    QPainterPath Path;
    TPaint Paint;
    QPointF At;  // glyph baseline start
    QString Text;
    std::vector<float> Offsets;  // placed characters; empty: measured
    TDeviceFont Font;
    QImage Picture;
    QRectF Box;
    bool HasMatrix = false;
    TColorMatrix Matrix{};
};

// Records the float drawing exactly, for tests and golden files, and replays it.
class TRecordingDevicePainter : public TDevicePainter {
public:
    explicit TRecordingDevicePainter(TTextMeasurer& measurer) : TDevicePainter(measurer) {}

    const std::vector<TPaintEntry>& Entries() const { return fEntries; }
    void Clear() { fEntries.clear(); }
    // One line per entry: kind, figure, paint, transform and clip.
    QString Dump() const;
    void Replay(TDevicePainter& target) const { Replay(fEntries, target); }
    // Replays entries of any recording, such as a recorded printer's page.
    static void Replay(const std::vector<TPaintEntry>& aEntries, TDevicePainter& target);
    // Replays onto a white image of the size.
    QImage Render(QSize pixels, TTextMeasurer& measurer) const;

    void Save() override { fStack.push_back(fState); }
    void Restore() override;
    void Concat(const QTransform& t) override { fState.Transform = t * fState.Transform; }
    void SetTransform(const QTransform& t) override { fState.Transform = t; }
    QTransform Transform() const override { return fState.Transform; }
    void ClipPath(const QPainterPath& path) override;
    void SetClip(const QPainterPath& devicePath) override;
    void DrawPath(const QPainterPath& path, const TPaint& paint) override;
    void DrawGlyphs(QPointF baseline, const QString& text, const TDeviceFont& font, const TPaint& paint,
                    const std::vector<float>* offsets = nullptr) override;
    void DrawPicture(const QImage& picture, const QRectF& box, const TColorMatrix* matrix) override;

private:
    struct TState {
        QTransform Transform;
        QPainterPath Clip;
        bool Clipped = false;
    };
    TPaintEntry& Add(TPaintEntry::TKind kind);

    TState fState;
    std::vector<TState> fStack;
    std::vector<TPaintEntry> fEntries;
};
