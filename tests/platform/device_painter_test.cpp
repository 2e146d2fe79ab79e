#include "platform/canvas_device.h"
#include "platform/device_painter_qt.h"
#include "platform/device_painter_recording.h"
#include "platform/printer_qt.h"
#include "platform/printer_recording.h"
#include "platform/text_measurer_qt.h"
#include "tests/platform/gui_application.h"
#include "tests/platform/pdf_text.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>

namespace {

TPaint Stroke(float width, std::vector<float> dash = {}) {
    TPaint p;
    p.Style = TPaintStyle::psStroke;
    p.Width = width;
    p.Dash = std::move(dash);
    return p;
}

TEST(DevicePainter, RecordsEachDrawingWithItsTransformAndClip) {
    TFixedTextMeasurer measurer;
    TRecordingDevicePainter rec(measurer);
    rec.Save();
    rec.Translate(10, 20);
    rec.Rotate(-90);
    QPainterPath clip;
    clip.addRect(0, 0, 5, 5);
    rec.ClipPath(clip);
    rec.DrawLine({0, 0}, {4, 0}, Stroke(2, {3, 1.5f}));
    rec.Restore();
    rec.DrawRect(QRectF(1, 2, 3, 4), TPaint{});
    TPaint ink;
    ink.Color = 0xFF0000FF;
    rec.DrawGlyphs({5, 6}, QStringLiteral("Ab"), TDeviceFont{}, ink);
    // The clip is kept in device pixels: the square turned to the left of (10, 20).
    EXPECT_EQ(rec.Dump(), QStringLiteral("path M0,0 L4,0 | stroke w=2 #ff000000 cap=0 join=0 dash=3,1.5@0 "
                                         "T=[0 -1 1 0 10 20] clip=M10,20 L10,15 L15,15 L15,20 L10,20\n"
                                         "path M1,2 L4,2 L4,6 L1,6 L1,2 | fill #ff000000\n"
                                         "text 5,6 \"Ab\" Arial 12 w400 sx=1 | fill #ff0000ff"));
}

TEST(DevicePainter, MeasuresFractionalFontSizes) {
    TFixedTextMeasurer measurer;
    TDeviceFont font;
    font.Size = 10.5f;
    // The fixed measurer advances half the character height per character.
    EXPECT_FLOAT_EQ(DeviceTextWidth(measurer, font, QStringLiteral("abcd")), 21.0f);
    font.ScaleX = 1.5f;
    EXPECT_FLOAT_EQ(DeviceTextWidth(measurer, font, QStringLiteral("abcd")), 31.5f);
    const TDeviceFontMetrics m = DeviceFontMetrics(measurer, font);
    EXPECT_NEAR(m.Ascent + m.Descent, 10.5 * 10 / 9, 0.05);
}

TEST(DevicePainter, ReplaysOntoAnImageWithDashesInStrokeWidths) {
    EnsureGuiApplication();
    TFixedTextMeasurer measurer;
    TRecordingDevicePainter rec(measurer);
    // Dashes of 3 and gaps of 1 stroke width: 6 px on, 2 px off.
    rec.DrawLine({0, 5}, {40, 5}, Stroke(2, {3, 1}));
    TPaint fill;
    fill.Color = 0xFFFF0000;
    rec.Save();
    rec.Translate(20, 10);
    rec.DrawRect(QRectF(0, 0, 4, 4), fill);
    rec.Restore();
    const QImage image = rec.Render({40, 20}, measurer);
    std::string row;
    for (int x = 0; x < 16; ++x) row += qGray(image.pixel(x, 5)) < 128 ? 'X' : ' ';
    EXPECT_EQ(row, "XXXXXX  XXXXXX  ");
    EXPECT_EQ(image.pixel(21, 11), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(19, 11), qRgb(255, 255, 255));
}

TEST(DevicePainter, AColourMatrixRecolours) {
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(10, 20, 30, 255));
    image.setPixel(1, 0, qRgba(200, 100, 50, 255));
    // Red and blue swapped, alpha halved.
    const TColorMatrix swap{0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0.5f, 0};
    const QImage out = ApplyColorMatrix(image, swap);
    EXPECT_EQ(out.pixel(0, 0), qRgba(30, 20, 10, 128));
    EXPECT_EQ(out.pixel(1, 0), qRgba(50, 100, 200, 128));
}

TEST(DevicePainter, ARecordingPrinterKeepsThePaintedPages) {
    TFixedTextMeasurer measurer;
    TRecordingPrinter printer(measurer);
    printer.BeginDoc();
    printer.Painter().DrawRect(QRectF(0, 0, 1, 1), TPaint{});
    printer.NewPage();
    printer.EndDoc();
    ASSERT_EQ(printer.PaintPages().size(), 2u);
    EXPECT_EQ(printer.PaintPages()[0].size(), 1u);
    EXPECT_TRUE(printer.PaintPages()[1].empty());
}

TEST(DevicePainter, FilledRectanglesCoverWhatEachRectangleCovers) {
    EnsureGuiApplication();
    TQtTextMeasurer measurer;
    const std::vector<QRectF> rects{{0, 0, 2, 1}, {3, 0, 1, 1}, {1, 1, 3, 1}, {0, 2.5, 4, 0.5}};
    TPaint ink;
    ink.Style = TPaintStyle::psStroke;  // a fill all the same
    const auto paint = [&](bool together) {
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        TQtDevicePainter device(painter, measurer);
        device.Translate(5, 35);
        device.Rotate(-90);
        device.Concat(QTransform::fromScale(7, 5));
        if (together) {
            device.FillRects(rects, ink);
        } else {
            TPaint fill = ink;
            fill.Style = TPaintStyle::psFill;
            for (const QRectF& r : rects) device.DrawRect(r, fill);
        }
        return image;
    };
    EXPECT_EQ(paint(true), paint(false));
    // Recorded as one filled figure of four.
    TRecordingDevicePainter rec(measurer);
    rec.FillRects(rects, ink);
    ASSERT_EQ(rec.Entries().size(), 1u);
    EXPECT_EQ(rec.Entries()[0].Paint.Style, TPaintStyle::psFill);
    EXPECT_EQ(rec.Entries()[0].Path.toSubpathPolygons().size(), rects.size());
}

TEST(DevicePainter, GlyphRunsStayTextInAPdf) {
    EnsureGuiApplication();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("glyphs.pdf"));
    TQtTextMeasurer measurer;
    TQtPrinter printer(measurer, path);
    printer.SetUserPaper(600, 350);
    printer.BeginDoc();
    TDevicePainter& p = printer.Painter();
    TDeviceFont font;
    font.Size = 60;
    font.ScaleX = 1.5f;
    p.Save();
    p.Translate(100, 400);
    p.Rotate(-90);
    p.DrawGlyphs({0, 0}, QStringLiteral("Turned"), font, TPaint{});
    p.Restore();
    p.DrawGlyphs({300, 200}, QStringLiteral("Plain"), font, TPaint{});
    printer.EndDoc();
    const QString text = PdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Plain"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Turned"))) << text.toStdString();
}

}  // namespace

namespace {

TEST(DeviceCanvas, IntegerPrimitivesReachThePainterInDevicePixels) {
    TFixedTextMeasurer measurer;
    TRecordingDevicePainter rec(measurer);
    TDeviceCanvas canvas(rec, measurer);
    // Two logical units per pixel, clipped to an ellipse.
    canvas.SetWindowExt({200, 200});
    canvas.SetViewportExt({100, 100});
    canvas.SetClipEllipses({{0, 0, 200, 200}});
    canvas.SetBrush({TCanvasBrushStyle::bsSolid, 0x0000FF});
    canvas.SetPen({TCanvasPenStyle::psClear, 0, 0, false});
    canvas.FillRect({20, 40, 60, 80});
    TCanvasFont font;
    font.Height = -40;
    font.Underline = true;
    canvas.SetFont(font);
    canvas.SetBrush({TCanvasBrushStyle::bsClear, 0});
    canvas.SetCharacterExtra(4);
    canvas.TextOut({100, 100}, QStringLiteral("ab"));
    ASSERT_EQ(rec.Entries().size(), 2u);
    const TPaintEntry& fill = rec.Entries()[0];
    EXPECT_EQ(fill.Path.boundingRect(), QRectF(10, 20, 20, 20));
    EXPECT_EQ(fill.Paint.Color, 0xFFFF0000u);  // platform red
    EXPECT_TRUE(fill.Clipped);
    EXPECT_EQ(fill.Clip.boundingRect(), QRectF(0, 0, 100, 100));
    const TPaintEntry& text = rec.Entries()[1];
    EXPECT_EQ(text.Kind, TPaintEntry::TKind::pkGlyphs);
    EXPECT_FLOAT_EQ(text.Font.Size, 40);
    EXPECT_TRUE(text.Font.Underline);
    // Each character 20 logical units wide, plus the character extra.
    EXPECT_EQ(text.Offsets, (std::vector<float>{0, 24, 48}));
    EXPECT_EQ(text.Transform.map(QPointF(0, 0)), QPointF(50, 50));
    EXPECT_TRUE(text.Clipped);
}

}  // namespace
