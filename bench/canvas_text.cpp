// Text on an A4 page of 21 round labels, six lines each, clipped to the union of the labels:
// glyph runs (the canvas) against the glyphs filled as outlines, raster at 300 dpi and as a
// three-page PDF at 600 dpi.
#include "platform/canvas_colors.h"
#include "platform/canvas_qpainter.h"
#include "platform/text_measurer_qt.h"

#include "tests/platform/gui_application.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

namespace {

// The text output the canvas replaced: glyphs filled as outlines of the reference font.
class TOutlineCanvas : public TQPainterCanvas {
public:
    TOutlineCanvas(QPainter& painter, TQtTextMeasurer& measurer)
        : TQPainterCanvas(painter, measurer), fPainter(painter) {}

protected:
    void Draw(const TCanvasPrimitive& p) override {
        if (p.Op != TCanvasOp::coTextOut) return TQPainterCanvas::Draw(p);
        // An empty fill sets the painter up (transform, hints, clip) as for any primitive. The
        // page below has neither clip boxes nor text backgrounds.
        TQPainterCanvas::Draw(TCanvasPrimitive{});
        const TCanvasFont& font = State().Font;
        const TTextPlacement t = PlaceText(State(), Measurer(), p.Points.at(0), p.Text);
        const double scale = TQtTextMeasurer::Scale(font);
        const QFont reference = TQtTextMeasurer::ReferenceFont(font);
        const std::vector<QString> characters = TextCharacters(p.Text);
        QPainterPath glyphs;
        for (size_t i = 0; i < characters.size() && i < t.Offsets.size(); ++i)
            glyphs.addText(QPointF(double(t.Left + t.Offsets[i]) / scale, t.Ascent / scale), reference, characters[i]);
        fPainter.fillPath((QTransform::fromScale(scale, scale) * t.LogicalToDevice).map(glyphs),
                          CanvasQColor(font.Color));
    }

private:
    QPainter& fPainter;
};

// The page without its texts: what drawing them adds is measured against it.
class TNoTextCanvas : public TQPainterCanvas {
public:
    using TQPainterCanvas::TQPainterCanvas;

protected:
    void Draw(const TCanvasPrimitive& p) override {
        TQPainterCanvas::Draw(p.Op == TCanvasOp::coTextOut ? TCanvasPrimitive{} : p);
    }
};

constexpr int kColumns = 3, kRows = 7;
constexpr TCanvasSize kPage{21000, 29700};  // hundredths of a millimetre
constexpr int32_t kLabelWidth = 6000, kLabelHeight = 3800, kPitchX = 6500, kPitchY = 4100;

TCanvasRect LabelBox(int column, int row) {
    const int32_t left = 750 + column * kPitchX, top = 1200 + row * kPitchY;
    return {left, top, left + kLabelWidth, top + kLabelHeight};
}

void DrawPage(TCanvas& c, TCanvasSize pixels, int page) {
    c.SetWindowExt(kPage);
    c.SetViewportExt(pixels);
    std::vector<TCanvasRect> labels;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) labels.push_back(LabelBox(column, row));
    c.SetClipEllipses(labels);
    c.SetBrush({TCanvasBrushStyle::bsClear, 0});
    c.SetTextAlign(TCanvasTextAlign::taTopCentre);
    const QString lines[] = {QStringLiteral("Bergkäse extra würzig"),
                             QStringLiteral("LOT %1-%2"),
                             QStringLiteral("Mindestens haltbar bis 12.06.2027"),
                             QStringLiteral("Nettogewicht 250 g"),
                             QStringLiteral("Preis 3,49 € / 100 g 1,40 €"),
                             QStringLiteral("Hofkäserei Almblick, Tirol")};
    for (size_t i = 0; i < labels.size(); ++i) {
        const TCanvasRect& box = labels[i];
        const int32_t centre = (box.Left + box.Right) / 2;
        for (int line = 0; line < 6; ++line) {
            TCanvasFont font;
            font.Height = line == 0 ? 420 : 300;
            font.Weight = line == 0 ? 700 : 400;
            c.SetFont(font);
            const QString text = line == 1 ? lines[1].arg(page).arg(i, 4, 10, QLatin1Char('0')) : lines[line];
            c.TextOut({centre, box.Top + 500 + line * 470}, text);
        }
    }
}

template <class Canvas>
void Raster(benchmark::State& state) {
    EnsureGuiApplication();
    TQtTextMeasurer measurer;
    QImage image(2480, 3508, QImage::Format_RGB32);
    int page = 0;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        Canvas canvas(painter, measurer);
        DrawPage(canvas, {image.width(), image.height()}, ++page);
    }
    state.counters["s/page"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <class Canvas>
void Pdf(benchmark::State& state) {
    EnsureGuiApplication();
    TQtTextMeasurer measurer;
    constexpr int kPages = 3;
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setResolution(600);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageMargins(QMarginsF());
            QPainter painter(&writer);
            const QRect pixels = writer.pageLayout().paintRectPixels(600);
            for (int page = 1; page <= kPages; ++page) {
                if (page > 1) writer.newPage();
                Canvas canvas(painter, measurer);
                DrawPage(canvas, {pixels.width(), pixels.height()}, page);
            }
        }
        bytes = buffer.size();
    }
    state.counters["s/page"] = benchmark::Counter(double(state.iterations()) * kPages,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bytes/3 pages"] = double(bytes);
}

BENCHMARK(Raster<TQPainterCanvas>)->Name("Raster/GlyphRuns")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Raster<TOutlineCanvas>)->Name("Raster/Outlines")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Raster<TNoTextCanvas>)->Name("Raster/NoText")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Pdf<TQPainterCanvas>)->Name("Pdf3Pages/GlyphRuns")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Pdf<TOutlineCanvas>)->Name("Pdf3Pages/Outlines")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Pdf<TNoTextCanvas>)->Name("Pdf3Pages/NoText")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
