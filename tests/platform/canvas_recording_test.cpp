/*
 * Draws one sample label through the canvas interface, once directly to an image and once by way
 * of a recorded display list, and compares the results. The recorder turns calls into entries that
 * point to shared states; replaying them must give the same pixels, keep text as text in a PDF,
 * and scale when stretched to a target. Further tests fix the text form of the list and push
 * coordinates to the limits of 32 bits in both the recorder and the painter.
 */
#include "platform/canvas_qpainter.h"
#include "platform/canvas_recording.h"
#include "platform/text_measurer_qt.h"

#include "tests/platform/gui_application.h"
#include "tests/platform/pdf_text.h"
#include "tests/platform/qstring_printer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// A label of 60 x 35 mm in hundredths at 300 dpi, with most of what a label draws.
void DrawLabel(TCanvas& c) {
    // Together the two extents set the scale: 6000 units span 709 pixels, so one pixel is about
    // 8.5 units. They precede the drawing because the mapping in force at each call places its
    // figure.
    c.SetWindowExt({6000, 3500});
    c.SetViewportExt({709, 413});
    c.SetBrush({TCanvasBrushStyle::bsSolid, 0x00E0FFFF});
    c.FillRect({0, 0, 6000, 3500});
    // Set after the background fill, so the fill still reaches the corners while the figures that
    // follow are cut to the ellipse.
    c.SetClipEllipses({{0, 0, 6000, 3500}});
    c.SetPen({TCanvasPenStyle::psInsideFrame, 50, 0x00800000, false});
    c.RoundRect({100, 100, 5901, 3401}, 400, 400);
    c.SetPen({TCanvasPenStyle::psSolid, 30, 0x000000FF, true});
    c.Line({300, 300}, {2000, 1200});
    c.SetPen({TCanvasPenStyle::psDot, 0, 0, false});
    c.SetBrush({TCanvasBrushStyle::bsClear, 0});
    c.Ellipse({2500, 400, 3500, 1400});
    c.Arc({3600, 400, 4600, 1400}, {4600, 900}, {3600, 900});
    c.SetPen({TCanvasPenStyle::psSolid, 10, 0, true});
    c.SetBrush({TCanvasBrushStyle::bsSolid, 0x0000FF00});
    c.Pie({4700, 400, 5700, 1400}, {5700, 900}, {5200, 400});
    // The figures up to StrokeAndFillPath belong to one path and are painted together with the pen
    // and brush in force.
    c.BeginPath();
    c.PolyBezier({{300, 2000}, {600, 1500}, {900, 2500}, {1200, 2000}});
    c.Polygon({{1300, 1600}, {1800, 1600}, {1550, 2400}});
    c.StrokeAndFillPath();
    c.Polyline({{2000, 2000}, {2400, 1700}, {2800, 2000}});
    TCanvasFont font;
    font.Height = 300;
    font.Weight = 700;
    font.Color = 0x00400040;
    c.SetFont(font);
    c.SetCharacterExtra(20);
    c.SetBrush({TCanvasBrushStyle::bsClear, 0});
    c.TextOut({3000, 2000}, QStringLiteral("Label 12"));
    font.Escapement = 900;
    // Changing the local font has no effect on the canvas until it is set again. An escapement of
    // 900 is a quarter turn, so this text runs upwards.
    c.SetFont(font);
    c.SetTextAlign(TCanvasTextAlign::taTopCentre);
    c.SetBrush({TCanvasBrushStyle::bsSolid, 0x00FFFFFF});
    c.TextOut({4500, 2900}, QStringLiteral("Up"), TCanvasRect{4300, 2300, 5000, 2900});
    QImage picture(3, 3, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    c.DrawPicture(picture, {300, 2700, 900, 3300});
}

class CanvasRecording : public ::testing::Test {
protected:
    // Qt needs its application object before text is painted, and SetUp runs before the body of
    // each test.
    void SetUp() override { EnsureGuiApplication(); }

    // Gives each drawing its own white image of the label's size, so that two results can be
    // compared whole.
    QImage Paint(const std::function<void(TCanvas&)>& draw) {
        QImage image(709, 413, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        TQPainterCanvas canvas(painter, fMeasurer);
        draw(canvas);
        // Painting is finished here, so the image is returned without a painter still open on it.
        painter.end();
        return image;
    }

    TQtTextMeasurer fMeasurer;
};

TEST_F(CanvasRecording, AReplayedPageEqualsTheDirectDrawingPixelForPixel) {
    TRecordingCanvas recorder(fMeasurer, {709, 413});
    DrawLabel(recorder);
    // Taking the page also empties the recorder, which is checked below; the later replay must
    // work from the page alone.
    const TRecordedPage page = recorder.TakePage();
    EXPECT_EQ(page.Pixels, (TCanvasSize{709, 413}));
    EXPECT_TRUE(recorder.List().Entries.empty());

    const QImage direct = Paint(DrawLabel);
    const QImage replayed = Paint([&](TCanvas& c) { page.List.Replay(c); });
    // The centre pixel must carry the background colour, otherwise two blank images would count as
    // equal.
    EXPECT_NE(direct.pixel(354, 206), 0xFFFFFFFFu);
    EXPECT_TRUE(direct == replayed);
}

TEST_F(CanvasRecording, APageReplaysIntoAPdfWriterWithItsTextsAsText) {
    TRecordingCanvas recorder(fMeasurer, {709, 413});
    DrawLabel(recorder);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    // Replays straight from the recorder's list, without taking a page first.
    WritePdfPage(path, fMeasurer, [&](TCanvas& c) { recorder.List().Replay(c); });
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));
    // Text is extracted from the finished file, which would fail if the replay had turned the
    // letters into outlines or pixels.
    const QString text = PdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Label 12"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Up"))) << text.toStdString();
}

TEST_F(CanvasRecording, AStretchedPageLandsOnItsTargetScaled) {
    TRecordingCanvas recorder(fMeasurer, {709, 413});
    DrawLabel(recorder);
    const TRecordedPage page = recorder.TakePage();
    const QImage plain = Paint([&](TCanvas& c) { page.List.Replay(c); });
    // The target is as large as the page, so the scale is 1 and stretching must not change a
    // single pixel.
    const QImage same = Paint([&](TCanvas& c) { page.List.ReplayStretched(c, page.Pixels, {0, 0, 709, 413}); });
    EXPECT_TRUE(plain == same);

    // A page of 100 x 50 pixels whose window is 1000 x 500: the box at 10..50 x 10..30
    // lands at twice the size behind the target's corner (30, 20).
    TRecordingCanvas box(fMeasurer, {100, 50});
    box.SetWindowExt({1000, 500});
    box.SetViewportExt({100, 50});
    box.SetBrush({TCanvasBrushStyle::bsSolid, 0x000000FF});
    box.FillRect({100, 100, 500, 300});
    const TRecordedPage small = box.TakePage();
    // The target is 200 x 100 pixels for a page of 100 x 50. The left edge becomes 30 + 10 * 2 =
    // 50 and the right edge 30 + 50 * 2 = 130, which is exclusive, so 129 is the last red column.
    // By the same sum the rows run from 40 to 79.
    const QImage image = Paint([&](TCanvas& c) { small.List.ReplayStretched(c, small.Pixels, {30, 20, 230, 120}); });
    struct Case {
        QPoint at;
        bool red;
    };
    // The points sit on both sides of these edges. The last one, (35, 25), is inside the target
    // but outside the box, and shows that empty parts of a page leave the target unpainted.
    for (const Case& c : {Case{{50, 40}, true}, Case{{129, 79}, true}, Case{{49, 40}, false}, Case{{130, 60}, false},
                          Case{{60, 80}, false}, Case{{35, 25}, false}})
        EXPECT_EQ(image.pixelColor(c.at) == QColor(Qt::red), c.red) << c.at.x() << "," << c.at.y();
}

TEST_F(CanvasRecording, EveryEntryKeepsTheStateInForceOncePerChange) {
    TRecordingCanvas recorder(fMeasurer, {709, 413});
    DrawLabel(recorder);
    const TDisplayList& list = recorder.List();
    // Six figures come before the path, then four entries for the path from BeginPath to
    // StrokeAndFillPath, one polyline, two texts and one picture: 6 + 4 + 1 + 2 + 1 = 14.
    ASSERT_EQ(list.Entries.size(), 14u);
    // A state is stored when a primitive is drawn after a change, not at each setter. The ellipse
    // and arc share one, the pie, path and polyline another, and the second text and the picture a
    // third; the fill, round rectangle, line and first text have their own.
    EXPECT_EQ(list.States.size(), 7u);
    // Entry 2 is the line, after the fill and the round rectangle. It must see its own pen
    // together with the mapping and clip set earlier.
    const TCanvasState& line = list.States.at(list.Entries.at(2).State);
    EXPECT_EQ(line.Pen, (TCanvasPen{TCanvasPenStyle::psSolid, 30, 0x000000FF, true}));
    EXPECT_EQ(line.Mapping.ViewportExt, (TCanvasSize{709, 413}));
    EXPECT_EQ(line.Clip.Ellipses.size(), 1u);
}

// The first primitive is preceded by the full state, later ones only by what changed. Coordinates
// before the @ are those of the call; those after it are the covered pixels with inclusive edges,
// so a right side of 39 ends at 38.
TEST(CanvasRecordingDump, WritesOneLinePerStateChangeAndPrimitive) {
    // Fixed text sizes keep the expected bounds independent of the installed fonts.
    TFixedTextMeasurer measurer;
    TRecordingCanvas recorder(measurer, {100, 100});
    recorder.SetBrush({TCanvasBrushStyle::bsSolid, 0x00000000});
    recorder.SetPen({TCanvasPenStyle::psClear, 0, 0, false});
    recorder.FillRect({10, 10, 39, 50});
    recorder.SetPen({TCanvasPenStyle::psInsideFrame, 4, 0x000000FF, false});
    recorder.SetBrush({TCanvasBrushStyle::bsClear, 0});
    recorder.Rectangle({0, 0, 20, 10});
    TCanvasFont font;
    font.Height = 20;
    font.Escapement = 900;
    recorder.SetFont(font);
    // Turned upwards, the text of 18 x 20 pixels covers 20 columns from x = 50 and the 18 rows
    // above y = 60, which gives 50,42..69,59.
    recorder.TextOut({50, 60}, QStringLiteral("AB"), TCanvasRect{0, 0, 100, 100});
    EXPECT_EQ(recorder.List().Dump(),
              "mapping window 0,0 1x1 viewport 0,0 1x1\n"
              "pen clear 0 00000000\n"
              "brush solid 00000000\n"
              "font \"Arial\" 0 w400 cs1 esc0 00000000\n"
              "align lefttop\n"
              "extra 0\n"
              "justify 0 0\n"
              "clip [] offset 0,0\n"
              "fillrect 10,10 39,50 @ 10,10..38,49\n"
              "pen insideframe 4 000000FF\n"
              "brush clear\n"
              "rectangle 0,0 20,10 @ 0,0..19,9\n"
              "font \"Arial\" 20 w400 cs1 esc900 00000000\n"
              "textout 50,60 \"AB\" clip 0,0 100,100 @ 50,42..69,59\n");
}

// Uses values whose plain 32-bit arithmetic would overflow: the rectangle's width is 2^32 - 1, and
// INT32_MIN has no positive counterpart for a font height. The same calls run on the recorder and
// on the painter.
void DrawExtremes(TCanvas& c) {
    c.SetViewportExt({INT32_MAX, INT32_MAX});
    c.SetWindowOrg({INT32_MIN, INT32_MIN});
    c.SetPen({TCanvasPenStyle::psInsideFrame, INT32_MAX, 0, true});
    c.Rectangle({INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX});
    c.Pie({INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN}, {INT32_MIN, 0}, {0, INT32_MAX});
    c.SetClipEllipses({{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}});
    c.OffsetClip(INT32_MAX, INT32_MAX);
    TCanvasFont font;
    font.Height = INT32_MIN;
    font.Escapement = INT32_MIN;
    c.SetFont(font);
    c.SetCharacterExtra(INT32_MAX);
    c.SetTextJustification(INT32_MAX, 1);
    c.TextOut({INT32_MAX, INT32_MIN}, QStringLiteral("a b"));
    // Three characters, each with INT32_MAX extra, add up to more than 32 bits can hold; a wrapped
    // sum could turn negative.
    EXPECT_GE(c.TextExtent(QStringLiteral("a b")).Cx, 0);
}

TEST(CanvasExtremes, RecordsHugeCoordinatesAndSizesWithoutOverflow) {
    TFixedTextMeasurer measurer;
    TRecordingCanvas recorder(measurer, {100, 100});
    DrawExtremes(recorder);
    // The rectangle, the pie and the text each leave one entry, even though their coordinates lie
    // at the limits; setters leave none.
    EXPECT_EQ(recorder.List().Entries.size(), 3u);
}

TEST(CanvasExtremes, PaintsHugeCoordinatesWithoutOverflow) {
    EnsureGuiApplication();
    TQtTextMeasurer measurer;
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TQPainterCanvas canvas(painter, measurer);
    canvas.SetFont({});
    DrawExtremes(canvas);
    painter.end();
    // The window origin maps the rectangle's top left corner to device (0, 0), and its inside-frame
    // pen, clamped yet far wider than the image, inks every pixel; the pie's curve and the text lie
    // far outside.
    QImage inked(image.size(), image.format());
    inked.fill(Qt::black);
    EXPECT_EQ(image, inked);
}

}  // namespace
