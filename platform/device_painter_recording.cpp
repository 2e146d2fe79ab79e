#include "platform/device_painter_recording.h"

#include "platform/device_painter_qt.h"

#include <QPainter>
#include <QStringList>

namespace {

QString Num(double v) { return QString::number(v, 'g', 6); }

QString PathText(const QPainterPath& path) {
    QStringList parts;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const char* kind = e.isMoveTo() ? "M" : e.isLineTo() ? "L" : e.isCurveTo() ? "C" : "";
        parts << QStringLiteral("%1%2,%3").arg(QLatin1String(kind), Num(e.x), Num(e.y));
    }
    return parts.join(QLatin1Char(' '));
}

QString PaintText(const TPaint& p) {
    QString s =
        p.Style == TPaintStyle::psFill ? QStringLiteral("fill") : QStringLiteral("stroke w=%1").arg(Num(p.Width));
    s += QStringLiteral(" #%1").arg(p.Color, 8, 16, QLatin1Char('0'));
    if (p.Style == TPaintStyle::psStroke) {
        s += QStringLiteral(" cap=%1 join=%2").arg(int(p.Cap)).arg(int(p.Join));
        if (!p.Dash.empty()) {
            QStringList dash;
            for (float d : p.Dash) dash << Num(d);
            s += QStringLiteral(" dash=%1@%2").arg(dash.join(QLatin1Char(',')), Num(p.DashPhase));
        }
    }
    if (p.AntiAlias) s += QStringLiteral(" aa");
    return s;
}

QString TransformText(const QTransform& t) {
    if (t.isIdentity()) return {};
    return QStringLiteral(" T=[%1 %2 %3 %4 %5 %6]")
        .arg(Num(t.m11()), Num(t.m12()), Num(t.m21()), Num(t.m22()), Num(t.dx()), Num(t.dy()));
}

}  // namespace

void TRecordingDevicePainter::Restore() {
    if (fStack.empty()) return;
    fState = fStack.back();
    fStack.pop_back();
}

void TRecordingDevicePainter::ClipPath(const QPainterPath& path) {
    const QPainterPath device = fState.Transform.map(path);
    fState.Clip = fState.Clipped ? fState.Clip.intersected(device) : device;
    fState.Clipped = true;
}

void TRecordingDevicePainter::SetClip(const QPainterPath& devicePath) {
    fState.Clip = devicePath;
    fState.Clipped = !devicePath.isEmpty();
}

TPaintEntry& TRecordingDevicePainter::Add(TPaintEntry::TKind kind) {
    TPaintEntry& e = fEntries.emplace_back();
    e.Kind = kind;
    e.Transform = fState.Transform;
    e.Clip = fState.Clip;
    e.Clipped = fState.Clipped;
    return e;
}

void TRecordingDevicePainter::DrawPath(const QPainterPath& path, const TPaint& paint) {
    TPaintEntry& e = Add(TPaintEntry::TKind::pkPath);
    e.Path = path;
    e.Paint = paint;
}

void TRecordingDevicePainter::DrawGlyphs(QPointF baseline, const QString& text, const TDeviceFont& font,
                                         const TPaint& paint, const std::vector<float>* offsets) {
    TPaintEntry& e = Add(TPaintEntry::TKind::pkGlyphs);
    e.At = baseline;
    e.Text = text;
    e.Font = font;
    e.Paint = paint;
    if (offsets) e.Offsets = *offsets;
}

void TRecordingDevicePainter::DrawPicture(const QImage& picture, const QRectF& box, const TColorMatrix* matrix) {
    TPaintEntry& e = Add(TPaintEntry::TKind::pkPicture);
    e.Picture = picture;
    e.Box = box;
    e.HasMatrix = matrix != nullptr;
    if (matrix) e.Matrix = *matrix;
}

QString TRecordingDevicePainter::Dump() const {
    QStringList lines;
    for (const TPaintEntry& e : fEntries) {
        QString line;
        switch (e.Kind) {
            case TPaintEntry::TKind::pkPath:
                line = QStringLiteral("path %1 | %2").arg(PathText(e.Path), PaintText(e.Paint));
                break;
            case TPaintEntry::TKind::pkGlyphs:
                line = QStringLiteral("text %1,%2 \"%3\" %4 %5 w%6%7 sx=%8 | %9")
                           .arg(Num(e.At.x()), Num(e.At.y()), e.Text, e.Font.Face, Num(e.Font.Size))
                           .arg(e.Font.Weight)
                           .arg(QString(e.Font.Italic ? QStringLiteral(" i") : QString()) +
                                    (e.Font.Underline ? QStringLiteral(" u") : QString()),
                                Num(e.Font.ScaleX), PaintText(e.Paint));
                break;
            case TPaintEntry::TKind::pkPicture:
                line = QStringLiteral("picture %1x%2 in %3,%4 %5x%6%7")
                           .arg(e.Picture.width())
                           .arg(e.Picture.height())
                           .arg(Num(e.Box.x()), Num(e.Box.y()), Num(e.Box.width()), Num(e.Box.height()),
                                e.HasMatrix ? QStringLiteral(" matrix") : QString());
                break;
        }
        line += TransformText(e.Transform);
        if (e.Clipped) line += QStringLiteral(" clip=%1").arg(PathText(e.Clip));
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

void TRecordingDevicePainter::Replay(const std::vector<TPaintEntry>& aEntries, TDevicePainter& target) {
    for (const TPaintEntry& e : aEntries) {
        target.Save();
        if (e.Clipped) {
            target.SetTransform({});
            target.ClipPath(e.Clip);
        }
        target.SetTransform(e.Transform);
        switch (e.Kind) {
            case TPaintEntry::TKind::pkPath: target.DrawPath(e.Path, e.Paint); break;
            case TPaintEntry::TKind::pkGlyphs:
                target.DrawGlyphs(e.At, e.Text, e.Font, e.Paint, e.Offsets.empty() ? nullptr : &e.Offsets);
                break;
            case TPaintEntry::TKind::pkPicture:
                target.DrawPicture(e.Picture, e.Box, e.HasMatrix ? &e.Matrix : nullptr);
                break;
        }
        target.Restore();
    }
}

QImage TRecordingDevicePainter::Render(QSize pixels, TTextMeasurer& measurer) const {
    QImage image(pixels, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TQtDevicePainter target(painter, measurer);
    Replay(target);
    return image;
}
