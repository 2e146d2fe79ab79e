/*
 * Holds a table of drawing cases with the exact pixels each must cover, and runs it against two
 * kinds of canvas. One paints straight to an image, the other records and reports the bounds it
 * computed, so the recorder's arithmetic is held to the same numbers as real painting. Each case
 * draws on a fresh target and returns its expected box, which is compared first; chosen points are
 * then tested for ink or white. The last tests cover how colour values are resolved.
 */
#include "platform/canvas_colors.h"
#include "platform/canvas_qpainter.h"
#include "platform/canvas_recording.h"
#include "platform/text_measurer_qt.h"

#include "tests/platform/gui_application.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>

namespace {

// The images must hold each case with white space around it, such as the bar that starts at x =
// 1000 and is probed at 1029.
constexpr int kWidth = 1200, kHeight = 400;
// Red is the lowest byte of a canvas colour, the reverse of Qt's order, so 0x000000FF is pure red.
constexpr TCanvasColor kBlack = 0, kGrey = 0x00C0C0C0, kRed = 0x000000FF, kWhite = 0x00FFFFFF;

// Finds the smallest box, edges included, around the pixels that are not white. It starts
// inverted, with left at the width and right at -1, so the first inked pixel sets all four edges.
// An image without ink gives a default box. Anything drawn in white goes unnoticed.
TPixelBox InkBox(const QImage& image) {
    TPixelBox box{kWidth, kHeight, -1, -1};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != 0xFFFFFFFFu)
                box = {std::min<int64_t>(box.Left, x), std::min<int64_t>(box.Top, y), std::max<int64_t>(box.Right, x),
                       std::max<int64_t>(box.Bottom, y)};
    return box.Empty() ? TPixelBox{} : box;
}

std::string Text(const TPixelBox& b) {
    return std::to_string(b.Left) + "," + std::to_string(b.Top) + " .. " + std::to_string(b.Right) + "," +
           std::to_string(b.Bottom);
}

QImage BlankImage() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A canvas under test: what it was asked to draw ends as the pixels it covers.
class TTarget {
public:
    virtual ~TTarget() = default;
    virtual TCanvas& Canvas() = 0;
    // Must be asked only after the drawing is done, since an implementation may close its canvas
    // to answer.
    virtual TPixelBox Covered() = 0;  // bounds of everything drawn
    virtual QImage Pixels() = 0;
};

// Measures what was really painted: the bounds come from scanning the finished pixels, not from
// any calculation by the canvas.
class TImageTarget : public TTarget {
public:
    explicit TImageTarget(TQtTextMeasurer& measurer)
        : fImage(BlankImage()), fPainter(&fImage), fCanvas(fPainter, measurer) {}
    TCanvas& Canvas() override { return fCanvas; }
    TPixelBox Covered() override { return InkBox(Pixels()); }
    QImage Pixels() override {
        // Ends the painting on the first request, so nothing can be drawn through the canvas
        // afterwards. The check allows repeated calls, which happen because Covered goes through
        // here too.
        if (fPainter.isActive()) fPainter.end();
        return fImage;
    }

private:
    // The order of the members matters: the painter opens on the image and the canvas uses the
    // painter, so they are built in this order and destroyed in reverse, the painter before its
    // image.
    QImage fImage;
    QPainter fPainter;
    TQPainterCanvas fCanvas;
};

// Answers the bounds from the recorded entries, without painting, and the pixels from a replay. A
// wrong bound therefore shows up even when the replayed picture is right.
class TRecordingTarget : public TTarget {
public:
    explicit TRecordingTarget(TQtTextMeasurer& measurer) : fMeasurer(measurer), fCanvas(measurer, {kWidth, kHeight}) {}
    TCanvas& Canvas() override { return fCanvas; }
    TPixelBox Covered() override {
        TPixelBox box;
        for (const TDisplayEntry& e : fCanvas.List().Entries) box = Unite(box, e.Bounds);
        return box;
    }
    // Replays onto a new image at each call and leaves the recording as it was, so it may be
    // called before or after Covered.
    QImage Pixels() override {
        QImage image = BlankImage();
        QPainter painter(&image);
        TQPainterCanvas canvas(painter, fMeasurer);
        fCanvas.List().Replay(canvas);
        painter.end();
        return image;
    }

private:
    // A reference, so the measurer must outlive the target.
    TQtTextMeasurer& fMeasurer;
    TRecordingCanvas fCanvas;
};

// Pens are not geometric unless asked; the cases with wide or scaled solid lines pass true.
TCanvasPen Pen(TCanvasPenStyle style, int32_t width, TCanvasColor color = kBlack, bool geometric = false) {
    return {style, width, color, geometric};
}

TCanvasBrush Solid(TCanvasColor color) { return {TCanvasBrushStyle::bsSolid, color}; }
const TCanvasBrush kClear{TCanvasBrushStyle::bsClear, kWhite};

TCanvasFont Font(int32_t height, int32_t escapement = 0) {
    TCanvasFont font;
    font.Height = height;
    font.Escapement = escapement;
    return font;
}

// Writes text on a grey box and answers the box.
TPixelBox WriteAt(TCanvas& c, TCanvasPoint at, const QString& text) {
    // A solid brush fills the whole text box. Without it only the letters would leave ink, and
    // their bounds depend on the font.
    c.SetBrush(Solid(kGrey));
    // Measured with the font, extra and justification in force, so the caller sets these first.
    // Edges are inclusive: a width of 80 at x = 10 ends at 89.
    const TCanvasSize extent = c.TextExtent(text);
    c.TextOut(at, text);
    return {at.X, at.Y, at.X + extent.Cx - 1, at.Y + extent.Cy - 1};
}

// One drawing rule, checked in two ways: the box tests the outer edges, the points test what lies
// inside it, such as a hole or a cut corner that a box cannot show.
struct Case {
    const char* name;
    // The box is computed while drawing because text sizes come from the canvas itself and differ
    // between fonts.
    std::function<TPixelBox(TCanvas&)> draw;  // draws; answers the pixels it must cover
    std::vector<QPoint> inked;
    std::vector<QPoint> blank;
    // Applied to each edge separately; zero demands an exact match.
    int64_t slack = 0;  // thin curved outlines may end a pixel short of their bounds
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"a 30-wide bar at 1000 fills 1000 to 1028",
         [](TCanvas& c) {
             // The right edge is exclusive. A bar meant as 30 wide passes 1000 + 30 - 1 = 1029 and
             // so ends at pixel 1028, which makes 29 columns.
             c.SetPen(Pen(TCanvasPenStyle::psClear, 0));
             c.SetBrush(Solid(kBlack));
             c.FillRect({1000, 10, 1000 + 30 - 1, 50});
             return TPixelBox{1000, 10, 1028, 49};
         },
         {{1000, 10}, {1028, 49}},
         {{1029, 20}, {999, 20}}},
        {"an inside-frame pen stays inside the rectangle",
         [](TCanvas& c) {
             // The pen grows inwards only. The outer edge stays at 100 to 299, and the left side
             // takes the 30 columns 100 to 129, so 130 is the first blank one.
             c.SetPen(Pen(TCanvasPenStyle::psInsideFrame, 30));
             c.SetBrush(kClear);
             c.Rectangle({100, 100, 300, 200});
             return TPixelBox{100, 100, 299, 199};
         },
         {{129, 150}, {299, 150}},
         {{130, 150}, {200, 150}}},
        {"a solid wide pen straddles the outline",
         [](TCanvas& c) {
             // Half of the 30 pixels falls on each side of the outline. On the left 100 - 15 = 85;
             // on the right the outline lies at 299 and the pen covers 284 to 313.
             c.SetPen(Pen(TCanvasPenStyle::psSolid, 30, kBlack, true));
             c.SetBrush(kClear);
             c.Rectangle({100, 100, 300, 200});
             return TPixelBox{85, 85, 313, 213};
         },
         {},
         {{200, 150}}},
        {"a clear pen leaves the figure one pixel smaller",
         [](TCanvas& c) {
             // With a pen the last column would be 299. Without one the fill stops a pixel
             // earlier, at 298, and the same holds for the rows.
             c.SetPen(Pen(TCanvasPenStyle::psClear, 0));
             c.SetBrush(Solid(kBlack));
             c.Rectangle({100, 100, 300, 200});
             return TPixelBox{100, 100, 298, 198};
         },
         {},
         {}},
        {"a width-0 pen is one pixel at any mapping",
         [](TCanvas& c) {
             // One unit is 10 pixels here, so x runs from 100 to 499, as the end point is not
             // drawn. The line stays one pixel high because width 0 is not scaled.
             c.SetWindowExt({100, 100});
             c.SetViewportExt({1000, 1000});
             c.SetPen(Pen(TCanvasPenStyle::psSolid, 0));
             c.Line({10, 10}, {50, 10});
             return TPixelBox{100, 100, 499, 100};
         },
         {{300, 100}},
         {{300, 101}, {300, 99}}},
        {"a negative width draws as width 0",
         [](TCanvas& c) {
             // A geometric pen would scale with the mapping, but a width below zero must fall back
             // to a single pixel and match the case above.
             c.SetWindowExt({100, 100});
             c.SetViewportExt({1000, 1000});
             c.SetPen(Pen(TCanvasPenStyle::psSolid, -5, kBlack, true));
             c.Line({10, 10}, {50, 10});
             return TPixelBox{100, 100, 499, 100};
         },
         {},
         {}},
        {"a width-1 geometric pen scales with the mapping",
         [](TCanvas& c) {
             // One unit of width becomes 10 pixels around y = 300, the rows 295 to 304. The ends
             // stay flat: x still runs from 100 to 499.
             c.SetWindowExt({100, 100});
             c.SetViewportExt({1000, 1000});
             c.SetPen(Pen(TCanvasPenStyle::psSolid, 1, kBlack, true));
             c.Line({10, 30}, {50, 30});
             return TPixelBox{100, 295, 499, 304};
         },
         {},
         {}},
        {"a pie runs counter-clockwise from the start ray to the end ray",
         [](TCanvas& c) {
             // The centre is (50, 50). The first ray points right and the second up, so going
             // counter-clockwise on the screen sweeps only the top right quarter.
             c.SetPen(Pen(TCanvasPenStyle::psClear, 0));
             c.SetBrush(Solid(kBlack));
             c.Pie({0, 0, 101, 101}, {100, 50}, {50, 0});
             return TPixelBox{50, 0, 99, 49};
         },
         {{75, 25}},
         {{25, 25}, {75, 75}}},
        {"the same rays the other way round leave that quarter out",
         [](TCanvas& c) {
             // Starting from the upward ray, the same turn passes left and down before it reaches
             // the right, leaving three quarters filled.
             c.SetPen(Pen(TCanvasPenStyle::psClear, 0));
             c.SetBrush(Solid(kBlack));
             c.Pie({0, 0, 101, 101}, {50, 0}, {100, 50});
             return TPixelBox{0, 0, 99, 99};
         },
         {{25, 25}, {75, 75}, {25, 75}},
         {{75, 25}}},
        {"a pie's outline runs along both radii",
         [](TCanvas& c) {
             // A clear brush leaves the inside white, so the probes at (75, 50) and (50, 25) can
             // only find the two straight sides.
             c.SetPen(Pen(TCanvasPenStyle::psSolid, 0, kRed));
             c.SetBrush(kClear);
             c.Pie({0, 0, 101, 101}, {100, 50}, {50, 0});
             return TPixelBox{50, 0, 100, 50};
         },
         {{75, 50}, {50, 25}},
         {{75, 25}},
         1},
        {"escapement 900 turns the text box upwards about its point",
         [](TCanvas& c) {
             // The text turns about its own point: its width now reaches upwards from y = 299 and
             // its height runs to the right from x = 100.
             c.SetFont(Font(40, 900));
             c.SetBrush(Solid(kGrey));
             const TCanvasSize extent = c.TextExtent(QStringLiteral("HH"));
             c.TextOut({100, 300}, QStringLiteral("HH"));
             return TPixelBox{100, 300 - extent.Cx, 100 + extent.Cy - 1, 299};
         },
         {},
         {}},
        {"top-centre alignment centres the box on the point",
         [](TCanvas& c) {
             // The halved width is rounded down once and used for both edges. A width of 81 would
             // start at 500 - 40 = 460 and end at 540.
             c.SetFont(Font(40));
             c.SetTextAlign(TCanvasTextAlign::taTopCentre);
             c.SetBrush(Solid(kGrey));
             const TCanvasSize extent = c.TextExtent(QStringLiteral("HHH"));
             c.TextOut({500, 100}, QStringLiteral("HHH"));
             return TPixelBox{500 - extent.Cx / 2, 100, 500 - extent.Cx / 2 + extent.Cx - 1, 100 + extent.Cy - 1};
         },
         {},
         {}},
        {"character extra widens the extent by one extra per character",
         [](TCanvas& c) {
             // The plain width is taken before the extra is set. Four characters at 10 each add
             // 40, so the last character gets its extra too.
             c.SetFont(Font(40));
             const int32_t plain = c.TextExtent(QStringLiteral("ABCD")).Cx;
             c.SetCharacterExtra(10);
             EXPECT_EQ(c.TextExtent(QStringLiteral("ABCD")).Cx, plain + 40);
             return WriteAt(c, {10, 10}, QStringLiteral("ABCD"));
         },
         {},
         {}},
        {"justification spreads 120 over 3 breaks",
         [](TCanvas& c) {
             // The 120 is a total and not an amount for each space: three spaces share it at 40
             // apiece, and the extent grows by 120 in all.
             c.SetFont(Font(40));
             const int32_t plain = c.TextExtent(QStringLiteral("a b c d")).Cx;
             c.SetTextJustification(120, 3);
             EXPECT_EQ(c.TextExtent(QStringLiteral("a b c d")).Cx, plain + 120);
             return WriteAt(c, {10, 10}, QStringLiteral("a b c d"));
         },
         {},
         {}},
        {"a clip box cuts the text",
         [](TCanvas& c) {
             // The clip box has exclusive right and bottom edges, like the figures, so 40 and 30
             // leave 39 and 29 as the last pixels.
             c.SetFont(Font(40));
             c.SetBrush(Solid(kGrey));
             c.TextOut({10, 10}, QStringLiteral("ABCDEFGH"), TCanvasRect{10, 10, 40, 30});
             return TPixelBox{10, 10, 39, 29};
         },
         {},
         {}},
        {"a clip box narrows the clip of ellipses for its text only",
         [](TCanvas& c) {
             // The text's clip box is larger than the ellipse, yet (250, 40) must stay white, so
             // the two clips are intersected. The fill that follows has to reach (20, 50), which
             // shows that the ellipse is still the clip once the text is done.
             c.SetClipEllipses({{0, 0, 200, 100}});
             c.SetFont(Font(40));
             c.SetBrush(Solid(kGrey));
             c.TextOut({100, 30}, QStringLiteral("HHHHHHHHHHHH"), TCanvasRect{0, 0, 400, 400});
             c.SetBrush(Solid(kBlack));
             c.FillRect({0, 0, 300, 300});
             return TPixelBox{0, 0, 199, 99};
         },
         {{100, 50}, {20, 50}},
         {{250, 40}, {5, 5}}},
        {"a path fills even-odd and leaves a hole",
         [](TCanvas& c) {
             // A point inside both squares is enclosed twice, an even number, and stays white.
             // That only works when both belong to one path; painted separately the inner square
             // would be filled.
             c.SetPen(Pen(TCanvasPenStyle::psClear, 0));
             c.SetBrush(Solid(kBlack));
             c.BeginPath();
             c.Polygon({{10, 10}, {110, 10}, {110, 110}, {10, 110}});
             c.Polygon({{40, 40}, {80, 40}, {80, 80}, {40, 80}});
             c.StrokeAndFillPath();
             return TPixelBox{10, 10, 109, 109};
         },
         {{20, 20}, {100, 100}},
         {{60, 60}}},
        {"an open figure of a path is closed",
         [](TCanvas& c) {
             // The polyline has no segment from its last point (200, 60) back to (200, 10). Ink at
             // (200, 35) shows that the path adds this side before it is stroked and filled.
             c.SetPen(Pen(TCanvasPenStyle::psSolid, 0, kRed));
             c.SetBrush(Solid(kGrey));
             c.BeginPath();
             c.Polyline({{200, 10}, {300, 10}, {300, 60}, {200, 60}});
             c.StrokeAndFillPath();
             return TPixelBox{200, 10, 300, 60};
         },
         {{200, 35}, {250, 35}},
         {}},
        {"a clip of united ellipses lets through their union only",
         [](TCanvas& c) {
             // The two ellipses meet near x = 100. Points in either one pass, while the corners at
             // (2, 2) and (198, 98) are inside the bounds but outside both curves.
             c.SetClipEllipses({{0, 0, 100, 100}, {100, 0, 200, 100}});
             c.SetBrush(Solid(kBlack));
             c.FillRect({0, 0, 300, 300});
             return TPixelBox{0, 0, 199, 99};
         },
         {{50, 50}, {150, 50}, {100, 50}},
         {{2, 2}, {198, 98}, {250, 50}}},
        {"an offset moves the clip",
         [](TCanvas& c) {
             // The ellipse moves from 0..99 to 10..109 across and 20..119 down. Both blank points,
             // (15, 25) and (5, 70), lie inside the ellipse's old place, so they catch an offset
             // that was ignored.
             c.SetClipEllipses({{0, 0, 100, 100}});
             c.OffsetClip(10, 20);
             c.SetBrush(Solid(kBlack));
             c.FillRect({0, 0, 300, 300});
             return TPixelBox{10, 20, 109, 119};
         },
         {{60, 70}},
         {{15, 25}, {5, 70}}},
        {"a picture is stretched into its box",
         [](TCanvas& c) {
             // Four source pixels must fill the whole 40 x 20 box, again without its right and
             // bottom edges.
             QImage picture(2, 2, QImage::Format_RGB32);
             picture.fill(Qt::black);
             c.DrawPicture(picture, {300, 300, 340, 320});
             return TPixelBox{300, 300, 339, 319};
         },
         {{339, 319}},
         {{340, 320}}},
    };
    return cases;
}

// The parameter picks the target: true records, false paints on an image.
class CanvasRules : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { EnsureGuiApplication(); }
    std::unique_ptr<TTarget> MakeTarget() {
        if (GetParam()) return std::make_unique<TRecordingTarget>(fMeasurer);
        return std::make_unique<TImageTarget>(fMeasurer);
    }
    TQtTextMeasurer fMeasurer;
};

TEST_P(CanvasRules, EachPrimitiveCoversThePixelsThePlatformRulesGive) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // A new target for each case keeps pens, clips and mappings from leaking into the next
        // one.
        std::unique_ptr<TTarget> target = MakeTarget();
        // Drawing comes first, because Covered and Pixels may end the painting.
        const TPixelBox expected = c.draw(target->Canvas());
        const TPixelBox covered = target->Covered();
        const bool near = std::abs(covered.Left - expected.Left) <= c.slack &&
                          std::abs(covered.Top - expected.Top) <= c.slack &&
                          std::abs(covered.Right - expected.Right) <= c.slack &&
                          std::abs(covered.Bottom - expected.Bottom) <= c.slack;
        // Both boxes are printed, since the name of a case does not tell which edge is off.
        EXPECT_TRUE(near) << Text(covered) << " instead of " << Text(expected);
        const QImage image = target->Pixels();
        for (const QPoint& p : c.inked) EXPECT_NE(image.pixel(p), 0xFFFFFFFFu) << p.x() << "," << p.y();
        for (const QPoint& p : c.blank) EXPECT_EQ(image.pixel(p), 0xFFFFFFFFu) << p.x() << "," << p.y();
    }
}

// The names replace the bare parameter index, so a failing test tells which of the two canvases
// was at fault.
INSTANTIATE_TEST_SUITE_P(RecordingAndImage, CanvasRules, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Recording" : "Image"; });

TEST(CanvasColors, SystemColoursResolveThroughTheTable) {
    struct Row {
        TCanvasColor color;
        TCanvasColor resolved;
    };
    // With the top bit set, the low part is an index into a table, and 0x800000FF, beyond its
    // entries, resolves to black. Without that bit the value is a plain colour cut to 24 bits, as
    // 0x1FFFFFFF becomes 0x00FFFFFF.
    const Row rows[] = {{0x8000000F, 0x00F0F0F0}, {0x80000005, 0x00FFFFFF}, {0x80000008, 0x00000000},
                        {0x80000010, 0x00A0A0A0}, {0x800000FF, 0x00000000}, {0x00123456, 0x00123456},
                        {0x1FFFFFFF, 0x00FFFFFF}};
    for (const Row& r : rows) EXPECT_EQ(ResolveCanvasColor(r.color), r.resolved) << std::hex << r.color;
    // The low byte lands in Qt's red channel; swapped channels would give blue.
    EXPECT_EQ(CanvasQColor(0x000000FF), QColor(255, 0, 0));
}

TEST(CanvasColors, ALineInASystemColourDrawsInItsTableColour) {
    EnsureGuiApplication();
    TQtTextMeasurer measurer;
    TImageTarget target(measurer);
    target.Canvas().SetPen(Pen(TCanvasPenStyle::psSolid, 0, 0x80000010, true));
    target.Canvas().Line({10, 10}, {20, 10});
    // The table gives 0x00A0A0A0 for this index, and A0 is 160. The pixel at x = 15 is in the
    // middle of the line, away from its ends.
    EXPECT_EQ(QColor(target.Pixels().pixel(15, 10)), QColor(160, 160, 160));
}

}  // namespace
