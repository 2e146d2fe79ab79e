/*
 * Checks that text drawn through TQPainterCanvas lands where PlaceText lays it out, and that it
 * arrives as text rather than as filled shapes. One table of cases feeds two comparisons: glyph
 * positions against sums of measured advances, and raster ink against outlines filled separately
 * from the same placement. Two further tests look at what comes out at the far end, one through a
 * paint engine that counts its calls and one by reading the text back from a PDF page.
 */
#include "platform/canvas_glyphs.h"
#include "platform/canvas_qpainter.h"
#include "platform/canvas_recording.h"
#include "platform/text_measurer_qt.h"

#include "tests/platform/gui_application.h"
#include "tests/platform/pdf_text.h"
#include "tests/platform/qstring_printer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QTemporaryDir>

namespace {

constexpr TCanvasColor kClearColor = 0x00FFFFFF;

// Escapement counts tenths of a degree: the case turned by 30 degrees passes 300, and the one
// turned upwards 900.
TCanvasFont TextFont(int32_t height, int32_t weight = 400, int32_t escapement = 0, bool underline = false) {
    return {.Height = height, .Weight = weight, .Underline = underline, .Escapement = escapement};
}

// A text written with the state a case sets.
struct TTextCase {
    const char* name;
    TCanvasFont font;
    QString text;
    int32_t extra = 0;
    TCanvasJustification justification;
    TCanvasTextAlign align = TCanvasTextAlign::taLeftTop;
};

// The fallback case has to stay last, because ACharacterTheFontLacksIsDrawnWithAFallbackFont picks
// it with back().
const std::vector<TTextCase>& TextCases() {
    static const std::vector<TTextCase> cases = {
        {"plain", TextFont(40), QStringLiteral("Lot 4711-B"), 0, {}, TCanvasTextAlign::taLeftTop},
        {"bold, character extra", TextFont(60, 700), QStringLiteral("AVWAY"), 9, {}, TCanvasTextAlign::taLeftTop},
        {"justified", TextFont(-30), QStringLiteral("a b c d"), 0, {30, 3}, TCanvasTextAlign::taLeftTop},
        {"top-centre", TextFont(50), QStringLiteral("Preis 3,49 €"), 0, {}, TCanvasTextAlign::taTopCentre},
        {"turned upwards", TextFont(45, 400, 900), QStringLiteral("Größe"), 3, {}, TCanvasTextAlign::taLeftTop},
        {"underlined", TextFont(40, 400, 0, true), QStringLiteral("Nr. 17"), 0, {}, TCanvasTextAlign::taLeftTop},
        {"turned 30 degrees", TextFont(45, 400, 300), QStringLiteral("Mjk 0"), 0, {}, TCanvasTextAlign::taLeftTop},
        {"fallback font", TextFont(40), QStringLiteral("a\u2714b"), 0, {}, TCanvasTextAlign::taLeftTop},
    };
    return cases;
}

TCanvasState StateOf(const TTextCase& t) {
    TCanvasState state;
    state.Font = t.font;
    state.CharacterExtra = t.extra;
    state.Justification = t.justification;
    state.TextAlign = t.align;
    state.Brush = {TCanvasBrushStyle::bsClear, kClearColor};
    return state;
}

// The middle of the 600 by 400 image from Blank, which leaves room for texts that run right, are
// centred or turn upwards.
constexpr TCanvasPoint kAt{300, 200};

class CanvasText : public ::testing::Test {
protected:
    // Google Test constructs the fixture, and fMeasurer with it, before it calls SetUp, so
    // constructing a measurer must not depend on this call.
    void SetUp() override { EnsureGuiApplication(); }

    // In Format_RGB32 the alpha of a pixel reads as 0xFF, so white comes back as 0xFFFFFFFF, the
    // value that Ink and StrayInk take for empty.
    static QImage Blank() {
        QImage image(600, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }

    QImage Drawn(const TTextCase& t) {
        QImage image = Blank();
        QPainter painter(&image);
        TQPainterCanvas canvas(painter, fMeasurer);
        canvas.SetState(StateOf(t));
        canvas.TextOut(kAt, t.text);
        return image;
    }

    // The glyphs as filled outlines, each character alone at its placed offset: an
    // independent drawing of the same layout.
    QImage Outlines(const TTextCase& t) {
        const TTextPlacement placement = PlaceText(StateOf(t), fMeasurer, kAt, t.text);
        const double scale = TQtTextMeasurer::Scale(t.font);
        const QFont reference = TQtTextMeasurer::ReferenceFont(t.font);
        QPainterPath glyphs;
        const std::vector<QString> characters = TextCharacters(t.text);
        // The path is built at the size of the reference font, so offsets and ascent are divided
        // by scale. With a scale of 0.5 an offset of 10 is placed at 20 and returns to 10 in the
        // transform below.
        for (size_t i = 0; i < characters.size(); ++i)
            glyphs.addText(QPointF(double(placement.Left + placement.Offsets[i]) / scale, placement.Ascent / scale),
                           reference, characters[i]);
        QImage image = Blank();
        QPainter painter(&image);
        // Qt applies the left factor of a transform product first: the glyphs are scaled to
        // logical units, and only then moved and turned by LogicalToDevice.
        painter.fillPath((QTransform::fromScale(scale, scale) * placement.LogicalToDevice).map(glyphs), Qt::black);
        return image;
    }

    TQtTextMeasurer fMeasurer;
};

// Inked pixels of a that have no inked pixel of b within one pixel.
int StrayInk(const QImage& a, const QImage& b) {
    // Positions outside the image count as not inked, so the search around a pixel needs no
    // special case at the border.
    const auto inked = [](const QImage& image, int x, int y) {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() && image.pixel(x, y) != 0xFFFFFFFFu;
    };
    int stray = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!inked(a, x, y)) continue;
            bool near = false;
            // A pixel at (10, 10) is stray only if b is white in the whole square from (9, 9) to
            // (11, 11).
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) near = inked(b, x + dx, y + dy);
            stray += near ? 0 : 1;
        }
    return stray;
}

int Ink(const QImage& image) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += image.pixel(x, y) != 0xFFFFFFFFu;
    return ink;
}

TEST_F(CanvasText, EachCharacterIsOneGlyphAtItsMeasuredAdvance) {
    for (const TTextCase& t : TextCases()) {
        SCOPED_TRACE(t.name);
        const TTextPlacement placement = PlaceText(StateOf(t), fMeasurer, {}, t.text);
        const double scale = TQtTextMeasurer::Scale(t.font);
        const std::vector<QGlyphRun> runs =
            PlacedGlyphRuns(TQtTextMeasurer::ReferenceFont(t.font), t.text, placement, scale);
        // Run positions are in the size of the reference font, and scale brings them back to the
        // units of the advances. They are taken before LogicalToDevice, so turned texts can be
        // checked along a level baseline like the others.
        std::vector<QPointF> positions;
        for (const QGlyphRun& run : runs)
            for (const QPointF& p : run.positions()) positions.push_back(p * scale);
        // Each character starts after the advances, extras and break shares of those before it.
        const std::vector<int32_t> advances = fMeasurer.Advances(t.font, t.text);
        const std::vector<QString> characters = TextCharacters(t.text);
        // A mismatch ends the test here, because the loop below indexes the positions by
        // character.
        ASSERT_EQ(positions.size(), characters.size());
        double x = double(placement.Left);
        int breaks = 0;
        for (size_t i = 0; i < characters.size(); ++i) {
            EXPECT_NEAR(positions[i].x(), x, 1e-6) << i;
            EXPECT_NEAR(positions[i].y(), placement.Ascent, 1e-6) << i;
            x += advances[i] + t.extra;
            // An Extra of 30 over 3 Breaks, for example, adds 10 after each of the first three
            // spaces. The increment stands behind the &&, so it counts spaces only, and spaces
            // beyond Breaks get no share.
            if (characters[i] == QStringLiteral(" ") && breaks++ < t.justification.Breaks)
                x += double(t.justification.Extra) / t.justification.Breaks;
        }
    }
}

TEST_F(CanvasText, ACharacterTheFontLacksIsDrawnWithAFallbackFont) {
    const TTextCase& t = TextCases().back();
    const TTextPlacement placement = PlaceText(StateOf(t), fMeasurer, {}, t.text);
    const double scale = TQtTextMeasurer::Scale(t.font);
    const std::vector<QGlyphRun> runs =
        PlacedGlyphRuns(TQtTextMeasurer::ReferenceFont(t.font), t.text, placement, scale);
    // The check mark splits the text into three runs: "a", the mark in the fallback font, and "b".
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].rawFont().familyName(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(runs[1].rawFont().familyName(), QStringLiteral("DejaVu Sans"));
    // Index 0 is the glyph a font shows for a missing character. value(0) also gives 0 for an
    // empty run, so that fails here too.
    EXPECT_NE(runs[1].glyphIndexes().value(0), 0u);
    EXPECT_EQ(runs[2].rawFont(), runs[0].rawFont());
}

TEST_F(CanvasText, RasterInkMatchesTheOutlinesOfTheSameLayout) {
    for (const TTextCase& t : TextCases()) {
        SCOPED_TRACE(t.name);
        const QImage drawn = Drawn(t);
        const QImage outlines = Outlines(t);
        // Two blank images would match each other perfectly, so the drawing must first show some
        // ink.
        EXPECT_GT(Ink(drawn), 100);
        // Rasterisers may differ at the edges of a glyph, never by more than a pixel.
        EXPECT_EQ(StrayInk(drawn, outlines), 0);
        // StrayInk looks one way only: the call above finds ink that should not be there, this one
        // finds ink that is missing.
        EXPECT_EQ(StrayInk(outlines, drawn), 0);
    }
}

// A paint engine that counts what reaches it, as the PDF and print engines receive it.
class TCountingEngine : public QPaintEngine {
public:
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
        // One update can carry both flags and still counts as a single change.
        if (state.state() & (DirtyClipPath | DirtyClipRegion)) ++ClipChanges;
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override { ++Paths; }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++Paths; }
    void drawTextItem(const QPointF&, const QTextItem&) override { ++Texts; }
    Type type() const override { return User; }

    int ClipChanges = 0;
    int Paths = 0;
    int Texts = 0;
};

class TCountingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &fEngine; }
    TCountingEngine& Engine() { return fEngine; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth: return 600;
            case PdmHeight: return 400;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY: return 72;
            // The millimetres agree with the pixels at 72 dpi: 600 / 72 * 25.4 is about 212, and
            // 400 / 72 * 25.4 about 141.
            case PdmWidthMM: return 212;
            case PdmHeightMM: return 141;
            case PdmDepth: return 32;
            case PdmDevicePixelRatio: return 1;
            default: return QPaintDevice::metric(metric);
        }
    }

private:
    // Mutable because paintEngine() is const in QPaintDevice but hands out a pointer through which
    // the painter changes the engine.
    mutable TCountingEngine fEngine;
};

TEST_F(CanvasText, TextsReachThePaintEngineAsTextUnderAClipSetOnce) {
    // Lives outside the block so that the counters can be read after the painter has ended.
    TCountingDevice device;
    {
        QPainter painter(&device);
        TQPainterCanvas canvas(painter, fMeasurer);
        canvas.SetClipEllipses({{0, 0, 300, 400}, {300, 0, 600, 400}});
        canvas.SetFont(TextFont(30));
        canvas.SetBrush({TCanvasBrushStyle::bsClear, kClearColor});
        for (int line = 0; line < 6; ++line) canvas.TextOut({100, 50 + 40 * line}, QStringLiteral("Line %1").arg(line));
    }
    const TCountingEngine& engine = device.Engine();
    EXPECT_EQ(engine.Texts, 6);
    EXPECT_EQ(engine.Paths, 0);
    // The six texts must leave the clip alone: setting it again for each of them would raise this
    // count.
    EXPECT_EQ(engine.ClipChanges, 1);
}

// Texts of a label, with a clip of its round outline, a clip box, turns and spacing.
void DrawTexts(TCanvas& c) {
    // One logical unit becomes about 0.118 device units both ways (709 / 6000 and 413 / 3500), so
    // the font of height 300 comes out about 35 high.
    c.SetWindowExt({6000, 3500});
    c.SetViewportExt({709, 413});
    c.SetClipEllipses({{0, 0, 6000, 3500}});
    c.SetBrush({TCanvasBrushStyle::bsClear, kClearColor});
    c.SetFont(TextFont(300, 700));
    c.SetTextAlign(TCanvasTextAlign::taTopCentre);
    c.TextOut({3000, 400}, QStringLiteral("Bergkäse"));
    c.SetTextAlign(TCanvasTextAlign::taLeftTop);
    c.SetFont(TextFont(220));
    c.TextOut({1200, 1000}, QStringLiteral("LOT 2026-0042"));
    c.SetCharacterExtra(15);
    c.TextOut({1200, 1400}, QStringLiteral("Preis 3,49 €"));
    // State stays on the canvas until it is set again, so the spacing is taken back before the
    // remaining texts.
    c.SetCharacterExtra(0);
    c.SetBrush({TCanvasBrushStyle::bsSolid, 0x00E0E0E0});
    c.TextOut({1200, 1800}, QStringLiteral("Nur bis hier"), TCanvasRect{1200, 1800, 6000, 2100});
    c.SetFont(TextFont(200, 400, 900));
    c.TextOut({700, 2600}, QStringLiteral("Seite"));
}

TEST_F(CanvasText, APdfPageHoldsTheTextsAsText) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    WritePdfPage(path, fMeasurer, DrawTexts);
    const QString text = PdfText(path);
    // The text written with extra spacing, the clipped one and the turned one must each come back
    // as one unbroken string. The literals are narrow, hence fromUtf8 for the umlaut and the euro
    // sign.
    for (const char* expected : {"Bergkäse", "LOT 2026-0042", "Preis 3,49 €", "Nur bis hier", "Seite"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " not in:\n" << text.toStdString();
}

}  // namespace
