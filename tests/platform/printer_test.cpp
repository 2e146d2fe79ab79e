#include "platform/exceptions.h"
#include "platform/printer_qt.h"
#include "platform/printer_recording.h"
#include "platform/text_measurer_qt.h"

#include "tests/platform/gui_application.h"
#include "tests/platform/pdf_text.h"
#include "tests/platform/qstring_printer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Two pages of one rectangle each, on a label-sized user paper.
void PrintTwoPages(TPrinter& printer) {
    printer.SetTitle(QStringLiteral("ZORVEK VCL PRINT: Shelf"));
    printer.SetUserPaper(600, 350);
    printer.BeginDoc();
    printer.Canvas().Rectangle({10, 10, 200, 100});
    printer.NewPage();
    printer.Canvas().SetWindowExt({6000, 3500});
    printer.Canvas().Rectangle({10, 10, 200, 100});
    printer.EndDoc();
}

TEST(RecordingPrinter, KeepsTitleTwoPagesAndUserPaper) {
    TFixedTextMeasurer measurer;
    TRecordingPrinter printer(measurer);
    PrintTwoPages(printer);
    EXPECT_EQ(printer.JobTitle(), QStringLiteral("ZORVEK VCL PRINT: Shelf"));
    ASSERT_EQ(printer.Pages().size(), 2u);
    EXPECT_EQ(printer.DeviceMode().PaperSize, TDeviceMode::kUserPaper);
    EXPECT_EQ(printer.DeviceMode().PaperWidth, 600);
    EXPECT_EQ(printer.DeviceMode().PaperLength, 350);
    // 60 x 35 mm at 600 dpi is 1417 x 827 pixels, less the margins on both sides.
    EXPECT_EQ(printer.PagePixels(), (TCanvasSize{1317, 747}));
    EXPECT_EQ(printer.PrintableSize(), (TCanvasSize{5575, 3162}));
    EXPECT_EQ(printer.PhysicalOffset(), (TCanvasPoint{50, 40}));
    for (const TRecordedPage& page : printer.Pages()) {
        EXPECT_EQ(page.Pixels, printer.PagePixels());
        EXPECT_EQ(page.List.Entries.size(), 1u);
    }
    EXPECT_EQ(printer.Pages()[1].List.States[0].Mapping.WindowExt, (TCanvasSize{6000, 3500}));
}

TEST(RecordingPrinter, ANewPageStartsWithTheStateReset) {
    TFixedTextMeasurer measurer;
    TRecordingPrinter printer(measurer);
    printer.BeginDoc();
    printer.Canvas().SetWindowExt({6000, 3500});
    printer.NewPage();
    EXPECT_EQ(printer.Canvas().State(), TCanvasState{});
    EXPECT_EQ(printer.PageNumber(), 2);
    printer.EndDoc();
}

TEST(RecordingPrinter, AnAbortedJobKeepsNoPages) {
    TFixedTextMeasurer measurer;
    TRecordingPrinter printer(measurer);
    PrintTwoPages(printer);
    printer.BeginDoc();
    printer.Canvas().Ellipse({0, 0, 10, 10});
    printer.Abort();
    EXPECT_TRUE(printer.Aborted());
    EXPECT_TRUE(printer.Pages().empty());
}

TEST(RecordingPrinter, LandscapeTurnsThePaper) {
    TFixedTextMeasurer measurer;
    TRecordingPrinter printer(measurer);
    printer.SetUserPaper(600, 350);
    printer.SetLandscape(true);
    EXPECT_EQ(printer.PaperTenths(), (TCanvasSize{350, 600}));
    printer.SetPaperCode(9);
    EXPECT_EQ(printer.PaperTenths(), (TCanvasSize{2970, 2100}));
}

TEST(RecordingPrinter, JobCallsOutOfOrderRaise) {
    TFixedTextMeasurer measurer;
    TRecordingPrinter printer(measurer);
    EXPECT_THROW(printer.NewPage(), Exception);
    EXPECT_THROW(printer.EndDoc(), Exception);
    EXPECT_THROW(printer.Canvas(), Exception);
    printer.BeginDoc();
    EXPECT_THROW(printer.BeginDoc(), Exception);
    printer.EndDoc();
}

TEST(RecordingPrinter, SelectsByIndexAndName) {
    TFixedTextMeasurer measurer;
    TRecordingPrinter printer(measurer);
    printer.SelectPrinter(QStringLiteral("Recording printer"));
    EXPECT_EQ(printer.PrinterIndex(), 0);
    EXPECT_EQ(printer.PrinterName(), QStringLiteral("Recording printer"));
    EXPECT_THROW(printer.SetPrinterIndex(1), ERangeError);
    EXPECT_THROW(printer.SelectPrinter(QStringLiteral("Elsewhere")), ERangeError);
    EXPECT_THROW(printer.SetUserPaper(0, 350), ERangeError);
}

TEST(DeviceMode, MergeTakesOnlyTheFlaggedFields) {
    TDeviceMode mode;
    TDeviceMode change;
    change.Fields = TDeviceMode::dmCopies | TDeviceMode::dmOrientation | TDeviceMode::dmDuplex;
    change.Copies = 3;
    change.Orientation = TDeviceMode::kLandscape;
    change.Duplex = 2;
    change.PaperWidth = 999;  // not flagged
    change.Scale = 50;        // not flagged
    mode.Merge(change);
    EXPECT_EQ(mode.Copies, 3);
    EXPECT_EQ(mode.Orientation, TDeviceMode::kLandscape);
    EXPECT_EQ(mode.Duplex, 2);
    EXPECT_EQ(mode.PaperWidth, 2100);
    EXPECT_EQ(mode.Scale, 100);
    EXPECT_EQ(mode.Fields, change.Fields);
}

TEST(DeviceMode, AWholeModeMergesEveryField) {
    TDeviceMode mode;
    TDeviceMode other;
    other.Fields = TDeviceMode::kAllFields;
    other.Orientation = TDeviceMode::kLandscape;
    other.PaperSize = TDeviceMode::kUserPaper;
    other.PaperLength = 350;
    other.PaperWidth = 600;
    other.Scale = 90;
    other.Copies = 2;
    other.DefaultSource = 7;
    other.PrintQuality = 300;
    other.Color = TDeviceMode::kMonochrome;
    other.Duplex = TDeviceMode::kDuplexShortEdge;
    other.YResolution = 300;
    other.TTOption = 2;
    mode.Merge(other);
    const auto fields = [](const TDeviceMode& m) {
        return std::vector<int>{m.Orientation, m.PaperSize, m.PaperLength,   m.PaperWidth,
                                m.Scale,       m.Copies,    m.DefaultSource, m.PrintQuality,
                                m.Color,       m.Duplex,    m.YResolution,   m.TTOption};
    };
    EXPECT_EQ(fields(mode), fields(other));
}

class QtPrinter : public ::testing::Test {
protected:
    void SetUp() override { EnsureGuiApplication(); }
    QTemporaryDir fDir;
    const QString fPath = fDir.filePath(QStringLiteral("job.pdf"));
    TQtTextMeasurer fMeasurer;
};

TEST_F(QtPrinter, WritesTwoPagesToAPdfFile) {
    TQtPrinter printer(fMeasurer, fPath);
    EXPECT_EQ(printer.DpiX(), TQtPrinter::kPdfDpi);
    PrintTwoPages(printer);
    EXPECT_EQ(PdfPages(fPath), 2);
    EXPECT_EQ(printer.PhysicalOffset(), (TCanvasPoint{0, 0}));
    // The PDF page holds whole points, so the pixels may fall short by a point (8.3 pixels at 600 dpi).
    EXPECT_NEAR(printer.PagePixels().Cx, 1417, 9);
    EXPECT_NEAR(printer.PagePixels().Cy, 827, 9);
}

TEST_F(QtPrinter, EachPrintedPageHoldsItsTextsAsText) {
    TQtPrinter printer(fMeasurer, fPath);
    printer.SetUserPaper(600, 350);
    printer.BeginDoc();
    for (int page = 1; page <= 2; ++page) {
        if (page > 1) printer.NewPage();
        TCanvas& c = printer.Canvas();
        c.SetWindowExt({6000, 3500});
        c.SetViewportExt(printer.PagePixels());
        c.SetClipEllipses({{0, 0, 6000, 3500}});
        TCanvasFont font;
        font.Height = 400;
        c.SetFont(font);
        c.TextOut({1500, 1500}, QStringLiteral("Seite %1").arg(page));
    }
    printer.EndDoc();
    // pdftotext ends each page with a form feed.
    QStringList pages = PdfText(fPath).split(QLatin1Char('\f'));
    for (QString& page : pages) page = page.trimmed();
    pages.removeAll(QString());
    EXPECT_EQ(pages, (QStringList{QStringLiteral("Seite 1"), QStringLiteral("Seite 2")}));
}

TEST_F(QtPrinter, AnAbortedPdfJobLeavesNoFile) {
    TQtPrinter printer(fMeasurer, fPath);
    printer.BeginDoc();
    printer.Canvas().Rectangle({10, 10, 200, 100});
    printer.Abort();
    EXPECT_FALSE(QFile::exists(fPath));
}

TEST_F(QtPrinter, WithoutAPrinterTheJobRaisesInsteadOfStarting) {
    TQtPrinter printer(fMeasurer);
    if (!printer.Printers().isEmpty()) GTEST_SKIP() << "this machine has printers";
    EXPECT_THROW(printer.BeginDoc(), Exception);
    EXPECT_FALSE(printer.Printing());
}

}  // namespace
