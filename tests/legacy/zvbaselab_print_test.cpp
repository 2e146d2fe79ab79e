/*
 * Checks print runs from label file to printed page: label positions, label and page counts,
 * counters, repetition, dataset records, printer settings and the way errors end a run. The
 * benches load a fixture label, measure text with fixed metrics and print on a printer that
 * records its pages as display lists. The tests then change the print information, which has to
 * follow the load because loading resets the first position, start the run and compare the
 * recorded texts and settings with values worked out by hand. The last test prints through Qt into
 * a PDF file instead.
 */
#include "legacy/zvbaselab_sheet.h"
#include "platform/canvas_recording.h"
#include "platform/dataset.h"
#include "platform/printer_qt.h"
#include "platform/printer_recording.h"
#include "platform/text_measurer.h"
#include "platform/text_measurer_qt.h"
#include "tests/legacy/draw_preview.h"
#include "tests/legacy/lab_loading.h"
#include "tests/legacy/legacy_fixture_print.h"
#include "tests/legacy/legacy_fixture_text.h"
#include "tests/legacy/test_lab.h"
#include "tests/platform/gui_application.h"
#include "tests/platform/pdf_text.h"
#include "tests/platform/qstring_printer.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// A label loaded from a file, measuring with fixed metrics, printing on the recording printer.
struct TPrintBench {
    explicit TPrintBench(const QByteArray& aFile) {
        Lab.SetTextMeasurer(&Measurer);
        Lab.SetPrinter(&Printer);
        LoadLab(Lab, aFile);
    }
    // The body runs while the members still exist, so Lab lets go of Printer before either is
    // destroyed.
    ~TPrintBench() { Lab.SetPrinter(nullptr); }
    // Members are initialised in the order of declaration, and Printer is built from Measurer, so
    // Measurer has to come first.
    TFixedTextMeasurer Measurer;
    TRecordingPrinter Printer{Measurer};
    TTestLab Lab;
};

// Equality covers text and position, so comparing two lists also checks the order of drawing.
struct TPrintedText {
    QString Text;
    TCanvasPoint At;
    friend bool operator==(const TPrintedText&, const TPrintedText&) = default;
};

std::vector<TPrintedText> TextsOf(const TDisplayList& aList) {
    std::vector<TPrintedText> texts;
    for (const TDisplayEntry* e : TextEntries(aList)) texts.push_back({e->Primitive.Text, e->Primitive.Points.at(0)});
    return texts;
}

TEST(ZVPrintRun, PageMathsOfASheet) {
    struct Case {
        int32_t NuVer, NuHor, FirstRow, FirstCol, Labels;
        int32_t First, Page, Pages;
    };
    // In these cases NuVer counts the columns and NuHor the rows. Starting at row 2, column 3
    // skips 3 + 2 positions, so the first page takes 21 - 5 = 16 labels. Of 40 labels 24 remain:
    // one full page and one with 3. In the last case 70000 x 70000 exceeds 32 bits, so the
    // capacity stops at the largest int32_t.
    const Case cases[] = {
        {3, 7, 2, 3, 40, 16, 21, 3},  // 1 + 24 div 21 + 1
        {3, 7, 1, 1, 21, 21, 21, 1},
        {3, 7, 1, 1, 22, 21, 21, 2},
        {3, 7, 7, 3, 1, 1, 21, 1},
        {3, 7, 7, 3, 2, 1, 21, 2},
        {0, 0, 1, 1, 3, 1, 1, 3},                            // counts below 1 count as 1
        {70000, 70000, 1, 1, 5, 2147483647, 2147483647, 1},  // no 16-bit wrap, no overflow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.NuVer << "x" << c.NuHor << " from " << c.FirstRow << "," << c.FirstCol);
        fixture::Sheet sheet;
        sheet.Size.NuVer = c.NuVer;
        sheet.Size.NuHor = c.NuHor;
        TTestLab lab;
        LoadLab(lab, fixture::SheetFile(2810, sheet, 0, [](fixture::Writer&) {}));
        lab.PrintInfo().SetFirstRow(c.FirstRow);  // a load starts at the first position
        lab.PrintInfo().SetFirstCol(c.FirstCol);
        // The plan does the raising to 1 and the capping for itself and does not write the results
        // back to the label.
        const TZVSheet plan(lab);
        EXPECT_EQ(plan.FirstPageCapacity(), c.First);
        EXPECT_EQ(plan.PageCapacity(), c.Page);
        EXPECT_EQ(plan.PagesFor(c.Labels), c.Pages);
        EXPECT_EQ(lab.Measure().NuVer(), c.NuVer);  // the stored values stay
    }
}

TEST(ZVPrintRun, PrintsCountersOnThreePagesAtTheirPositions) {
    TPrintBench bench(fixture::CounterSheet());
    bench.Lab.PrintInfo().SetFirstRow(2);
    bench.Lab.PrintInfo().SetFirstCol(3);
    QStringList titles;
    bench.Lab.Title().Print = true;
    bench.Lab.Title().SetPositionX(10);
    // Called for each page with its number counted from 1; the text left in aTitle is what gets
    // printed.
    bench.Lab.OnPrintTitle = [&](TZVCustomLab&, int32_t aPage, QString& aTitle) {
        aTitle = QStringLiteral("Page %1").arg(aPage);
        titles << aTitle;
    };
    // Where the text lands on a label drawn at the origin.
    const TCanvasPoint inLabel = TextsOf(DrawLabPreview(bench.Lab, TZVFillType::ftNone)).at(0).At;
    bench.Lab.PrintLabels(-1, TZVPrintKind::pkDriver);

    EXPECT_EQ(bench.Printer.JobTitle(), QStringLiteral("ZORVEK VCL PRINT: Shelf"));
    ASSERT_EQ(bench.Printer.Pages().size(), 3u);
    EXPECT_EQ(titles, (QStringList{"Page 1", "Page 2", "Page 3"}));
    // Margins from the printer's unprintable offsets: 50 and 40 pixels at 600 dpi.
    EXPECT_EQ(bench.Lab.PrintInfo().MarginLeft(), 212);
    EXPECT_EQ(bench.Lab.PrintInfo().MarginTop(), 169);
    int32_t label = 0;
    for (size_t page = 0; page < 3; ++page) {
        // The title comes first in the page's list, at 10 mm = 1000 hundredths. Unlike the labels,
        // it is not moved by the printer's margins.
        std::vector<TPrintedText> expected = {{QStringLiteral("Page %1").arg(page + 1), {1000, 0}}};
        for (int32_t r = 1; r <= 7; ++r)
            for (int32_t c = 1; c <= 3; ++c) {
                // Leaves out the five positions before row 2, column 3 on the first page, and
                // everything after label 40. The pages hold 16, 21 and 3 labels.
                if ((page == 0 && (r < 2 || (r == 2 && c < 3))) || label == 40) continue;
                // Labels lie 6400 apart across and 3900 down, less the printer's margins. The
                // first one, in row 2 and column 3, starts at x = 500 + 12800 - 212 = 13088 and y
                // = 1000 + 3900 - 169 = 4731.
                const int32_t x = 500 + (c - 1) * 6400 - 212, y = 1000 + (r - 1) * 3900 - 169;
                expected.push_back({QString::number(++label), {x + inLabel.X, y + inLabel.Y}});
            }
        SCOPED_TRACE(page);
        EXPECT_EQ(TextsOf(bench.Printer.Pages()[page].List), expected);
        // The printable area in hundredths of a millimetre is mapped onto the full pixel size of
        // the page.
        const TCanvasMapping& mapping = bench.Printer.Pages()[page].List.States.at(0).Mapping;
        EXPECT_EQ(mapping.WindowExt, bench.Printer.PrintableSize());
        EXPECT_EQ(mapping.ViewportExt, bench.Printer.PagePixels());
    }
    EXPECT_EQ(label, 40);
}

TEST(ZVPrintRun, TheTitleIsPrintedOnlyThroughItsEvent) {
    TPrintBench bench(fixture::CounterSheet());
    bench.Lab.PrintInfo().SetFirstRow(2);
    bench.Lab.PrintInfo().SetFirstCol(3);
    bench.Lab.Title().Print = true;
    bench.Lab.PrintLabels(-1, TZVPrintKind::pkDriver);
    for (const TRecordedPage& page : bench.Printer.Pages())
        for (const TPrintedText& text : TextsOf(page.List)) EXPECT_NE(text.Text, QStringLiteral("Title"));
    // With a handler set, an emptied title still puts no text on the page, so the first page shows
    // its 16 labels alone.
    bench.Lab.OnPrintTitle = [](TZVCustomLab&, int32_t, QString& aTitle) { aTitle.clear(); };
    bench.Lab.PrintLabels(-1, TZVPrintKind::pkDriver);
    EXPECT_EQ(TextsOf(bench.Printer.Pages()[0].List).size(), 16u);
    EXPECT_EQ(bench.Lab.Title().Text, QStringLiteral("Title"));  // the page's title only
}

TEST(ZVPrintRun, CountersAndRepetitionGiveTheLabelCount) {
    struct Case {
        int64_t To;  // 0: no counter
        int32_t NumLabs, Repetition;
        TZVFillType Fill;
        int32_t Labels, RepetitionAfter;
    };
    // A counter from 1 to 10 printed twice each makes 20 labels, whatever NumLabs says. Without a
    // counter NumLabs decides, and the run sets the repetition back to 1.
    const Case cases[] = {
        {10, 1, 2, TZVFillType::ftCounter, 20, 2},
        {0, 5, 3, TZVFillType::ftNone, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.To);
        fixture::Sheet sheet;
        sheet.Range.NumLabs = c.NumLabs;
        if (c.To > 0) sheet.Counters = {{1, c.To, int32_t(c.To), 1, -1, -1, {}, "NUM"}};
        fixture::Data data;
        // The text is bound to NUM only in the case that defines that counter; otherwise it prints
        // its own contents.
        data.Bound = c.To > 0;
        data.FieldName = "NUM";
        TPrintBench bench(fixture::SheetFile(2810, sheet, 1, [&](fixture::Writer& w) {
            fixture::Text(w, fixture::Points(500, 600, 500, 600), data, {});
        }));
        bench.Lab.PrintInfo().SetRepetition(c.Repetition);
        bench.Lab.PrintLabels(-1, TZVPrintKind::pkDriver);
        EXPECT_EQ(bench.Lab.PrintInfo().FillType, c.Fill);
        EXPECT_EQ(bench.Lab.PrintInfo().LabelsToPrint, c.Labels);
        EXPECT_EQ(bench.Lab.PrintInfo().Repetition(), c.RepetitionAfter);
        QStringList printed;
        for (const TRecordedPage& page : bench.Printer.Pages())
            for (const TPrintedText& text : TextsOf(page.List)) printed << text.Text;
        ASSERT_EQ(printed.size(), c.Labels);
        if (c.To > 0) {
            // Only the counter case gets here, with a repetition of 2: labels 0 and 1 show 1,
            // labels 2 and 3 show 2, and label 19 shows 10.
            for (int32_t i = 0; i < c.Labels; ++i) EXPECT_EQ(printed[i], QString::number(i / 2 + 1));
        }
    }
}

// A form with the dataset "Items": NAME and COPIES.
struct TDataBench {
    // One record for each entry, named R1, R2 and so on. The counts are variants so that a test
    // can also store one that is not a number.
    explicit TDataBench(const std::vector<QVariant>& aCopies) {
        Items.SetName(QStringLiteral("Items"));
        Items.AddField(QStringLiteral("NAME"), TFieldType::ftString);
        Items.AddField(QStringLiteral("COPIES"), TFieldType::ftInteger);
        for (size_t i = 0; i < aCopies.size(); ++i) Items.AppendRecord({QStringLiteral("R%1").arg(i + 1), aCopies[i]});
        Lab.SetTextMeasurer(&Measurer);
        Lab.SetPrinter(&Printer);
        Lab.OpenCloseData = true;
        LoadLab(Lab, fixture::DataLabel(QStringLiteral("Items")));
    }
    // Lab belongs to Form, the first member and so the last destroyed. It outlives Printer and has
    // to let go of it here.
    ~TDataBench() { Lab.SetPrinter(nullptr); }
    QStringList Printed() const {
        QStringList printed;
        for (const TRecordedPage& page : Printer.Pages())
            for (const TPrintedText& text : TextsOf(page.List)) printed << text.Text;
        return printed;
    }
    // Declared first because Items and Lab below are references to objects that it creates and
    // owns.
    TComponent Form;
    TMemDataSet& Items = *Form.Own<TMemDataSet>();
    TFixedTextMeasurer Measurer;
    TRecordingPrinter Printer{Measurer};
    TTestLab& Lab = *Form.Own<TTestLab>();
};

TEST(ZVPrintRun, RecordsRepeatedByTheirFieldAndThoseOfNoLabelSkipped) {
    TDataBench bench({2, 0, 3});
    bench.Lab.PrintLabels(-1, TZVPrintKind::pkDriver);
    EXPECT_EQ(bench.Lab.PrintInfo().FillType, TZVFillType::ftField);
    EXPECT_EQ(bench.Lab.PrintInfo().LabelsToPrint, 5);
    // The labels are 2 + 0 + 3 = 5; R2 asks for none and leaves no gap between R1 and R3.
    EXPECT_EQ(bench.Printed(), (QStringList{"R1", "R1", "R3", "R3", "R3"}));
    EXPECT_FALSE(bench.Items.ControlsDisabled());
}

TEST(ZVPrintRun, LeadingAndUnreadableCountsAndNegativeOnes) {
    // 0 and -2 both print nothing, "x" falls back to the repetition of 2 set below, and 1 prints a
    // single label.
    TDataBench bench({0, -2, QStringLiteral("x"), 1});
    bench.Lab.PrintInfo().SetRepetition(2);
    bench.Lab.PrintLabels(-1, TZVPrintKind::pkDriver);
    // The first record counts 0, so the field drives; "x" counts Repetition.
    EXPECT_EQ(bench.Printed(), (QStringList{"R3", "R3", "R4"}));
}

TEST(ZVPrintRun, AnErrorDuringARunEnablesTheControlsAgain) {
    TDataBench bench({1, 1});
    // The handler is called while a page is being made, so the error strikes in the middle of a
    // run, with the dataset's controls disabled and the printer at work.
    bench.Lab.OnPrintTitle = [](TZVCustomLab&, int32_t, QString&) { throw EZvError(QStringLiteral("stop")); };
    bench.Lab.Title().Print = true;
    EXPECT_THROW(bench.Lab.PrintLabels(-1, TZVPrintKind::pkDriver), EZvError);
    EXPECT_FALSE(bench.Items.ControlsDisabled());
    EXPECT_FALSE(bench.Printer.Printing());
    // The page that was under way is not recorded.
    EXPECT_TRUE(bench.Printer.Pages().empty());
}

TEST(ZVPrintRun, AnInvalidFieldEndsTheRunBeforeAnythingIsPrinted) {
    TDataBench bench({1});
    auto* text = bench.Lab.GetElement(1)->DataBinding();
    // Changed after the load, so the wrong name can first be noticed by the run itself.
    text->FieldName = QStringLiteral("MISSING");
    // Caught by hand because the message is checked too; a run that ends without an error is
    // reported as a failure.
    try {
        bench.Lab.PrintLabels(-1, TZVPrintKind::pkDriver);
        ADD_FAILURE() << "printed";
    } catch (const EZvError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("INVALID FIELD NAME :MISSING"));
    }
    // The field is checked before the first page is begun, so the printer has counted none.
    EXPECT_EQ(bench.Printer.PageNumber(), 0);
    EXPECT_FALSE(bench.Items.ControlsDisabled());
}

TEST(ZVPrintRun, PrinterSettingsFromThePrintInformation) {
    TPrintBench bench(fixture::CounterSheet());
    bench.Lab.PrintInfo().Copies = 3;
    bench.Lab.PrintInfo().Orientation = TPrinterOrientation::poLandscape;
    bench.Lab.Measure().SetPaperSizeMM(100.05, 50.15);
    bench.Lab.AdjustDevMode();
    // The device mode takes paper sizes in tenths of a millimetre. 100.05 mm is 1000.5 tenths and
    // goes to the even 1000; 50.15 mm is 501.5 and goes to 502.
    const TDeviceMode& mode = bench.Printer.DeviceMode();
    EXPECT_EQ(mode.Copies, 3);
    EXPECT_EQ(mode.Orientation, TDeviceMode::kLandscape);
    EXPECT_EQ(mode.PaperSize, TDeviceMode::kUserPaper);
    EXPECT_EQ(mode.PaperWidth, 1000);  // 10005 hundredths: ties to even
    EXPECT_EQ(mode.PaperLength, 502);  // 5015

    bench.Lab.Measure().SetPaperSizeMM(80, 40);
    bench.Lab.PrintInfo().Orientation = TPrinterOrientation::poPortrait;
    bench.Lab.PrintInfo().PrinterName = QStringLiteral("Recording printer");
    bench.Lab.AdjustPrinter();
    EXPECT_EQ(bench.Printer.DeviceMode().PaperWidth, 800);
    EXPECT_EQ(bench.Printer.DeviceMode().PaperLength, 400);
    EXPECT_EQ(bench.Printer.DeviceMode().Orientation, TDeviceMode::kPortrait);
    // The lock on the device mode must not outlast the adjustment.
    EXPECT_FALSE(bench.Lab.PrintInfo().DeviceModeLocked());

    bench.Lab.MakeAdjustPrint = false;
    bench.Lab.PrintInfo().Copies = 2;
    // Even with MakeAdjustPrint off, the number of copies reaches the printer.
    bench.Lab.ApplyPrinterSettings();
    EXPECT_EQ(bench.Printer.Copies(), 2);
}

TEST(ZVPrintRun, DeviceModeErrors) {
    // No printer is attached, which is what makes the calls below fail.
    TTestLab lab;
    // Returns an empty string when nothing is thrown, so a missing error fails the comparison with
    // the expected message.
    auto messageOf = [](auto&& aCall) {
        try {
            aCall();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_EQ(messageOf([&] { lab.AdjustDevMode(); }), QStringLiteral("CANT INITIALIZE DEVMODE STRUCT"));
    EXPECT_EQ(messageOf([&] { lab.PrintInfo().LockDeviceMode(); }), QStringLiteral("LockDeviceMode invalid FHandle"));
    EXPECT_THROW(lab.PrintInfo().DpiH(), Exception);
    // Unlike the calls above, this one passes without a printer and without an error.
    lab.PrintInfo().LoadDeviceMode();
    EXPECT_EQ(lab.PrintInfo().PrinterIndex, -99);
}

TEST(ZVPrintRun, PrinterDerivedProperties) {
    TPrintBench bench(fixture::CounterSheet());
    bench.Printer.SetUserPaper(2100, 2970);
    const TZVPrintInfo& info = bench.Lab.PrintInfo();
    EXPECT_EQ(info.DpiH(), 600);
    EXPECT_EQ(info.DpiV(), 600);
    EXPECT_EQ(info.Width(), bench.Printer.PrintableSize().Cx);
    EXPECT_EQ(info.Height(), bench.Printer.PrintableSize().Cy);
    // The user paper of 2100 x 2970 tenths is 21000 x 29700 hundredths. What the left margin and
    // the printable width leave over is the right margin; the bottom margin follows in the same
    // way.
    EXPECT_EQ(info.MarginRight(), 21000 - 212 - info.Width());
    EXPECT_EQ(info.MarginBottom(), 29700 - 169 - info.Height());
}

TEST(ZVPrintRun, ADamagedFileEndsInAnErrorAndPrintsNothing) {
    // Announces INT32_MAX elements but holds one, so the reader has to stop at the end of the data
    // instead of relying on the count.
    const QByteArray huge = fixture::SheetFile(
        2810, {}, INT32_MAX, [](fixture::Writer& w) { fixture::Text(w, fixture::Points(500, 600, 500, 600), {}, {}); });
    std::vector<QByteArray> damaged = {huge};
    // Each of the four files is cut after 60 bytes, at half its length and 5 bytes before its end.
    // With the file above that makes 13 damaged files.
    for (const QByteArray& file : {fixture::CounterSheet(), fixture::FramedTexts19(), fixture::RoundLabel(),
                                   fixture::DataLabel(QStringLiteral("Items"))})
        for (qsizetype size : {qsizetype(60), file.size() / 2, file.size() - 5}) damaged.push_back(file.left(size));
    for (const QByteArray& bytes : damaged) {
        SCOPED_TRACE(bytes.size());
        TFixedTextMeasurer measurer;
        TRecordingPrinter printer(measurer);
        TTestLab lab;
        lab.SetTextMeasurer(&measurer);
        lab.SetPrinter(&printer);
        EXPECT_TRUE(IsReadingError(lab, LoadErrorOf(lab, bytes)));
        // Elements read before the damage are not kept, so the run below has no text to print.
        EXPECT_EQ(lab.ElementCount(), 0);
        lab.PrintLabels(-1, TZVPrintKind::pkDriver);
        for (const TRecordedPage& page : printer.Pages()) EXPECT_TRUE(TextEntries(page.List).empty());
        lab.SetPrinter(nullptr);
    }
}

TEST(ZVPrintRun, ASheetOfNoLabelsStoredPrintsOneLabelAPage) {
    fixture::Sheet sheet;
    sheet.Size.NuVer = 0;
    sheet.Size.NuHor = 0;
    sheet.Range.NumLabs = 3;
    TPrintBench bench(fixture::SheetFile(
        2810, sheet, 1, [](fixture::Writer& w) { fixture::Text(w, fixture::Points(500, 600, 500, 600), {}, {}); }));
    bench.Lab.PrintLabels(-1, TZVPrintKind::pkDriver);
    // Both counts of 0 are taken as 1, so a page holds one label and three labels need three
    // pages. The stored 0 stays as it was.
    EXPECT_EQ(bench.Lab.PrintInfo().PagesToPrint, 3);
    ASSERT_EQ(bench.Printer.Pages().size(), 3u);
    for (const TRecordedPage& page : bench.Printer.Pages()) EXPECT_EQ(TextsOf(page.List).size(), 1u);
    EXPECT_EQ(bench.Lab.Measure().NuVer(), 0);
}

}  // namespace

namespace {

TEST(ZVPrintRun, AVersion19LabelPrintsItsFrameAndTexts) {
    TPrintBench bench(fixture::FramedTexts19());
    bench.Lab.PrintLabels(-1, TZVPrintKind::pkDriver);
    ASSERT_EQ(bench.Printer.Pages().size(), 1u);
    const TDisplayList& list = bench.Printer.Pages()[0].List;
    std::vector<QString> texts;
    for (const TPrintedText& text : TextsOf(list)) texts.push_back(text.Text);
    EXPECT_EQ(texts, (std::vector<QString>{"Plain", "Bold"}));
    const int32_t x = 500 - 212, y = 1000 - 169;
    // The frame is drawn after both texts, so it is the last entry of the page.
    const TDisplayEntry& frame = list.Entries.back();
    EXPECT_EQ(frame.Primitive.Op, TCanvasOp::coRoundRect);
    // The box is measured from the label's printing position, x = 288 and y = 831: it runs from
    // 388, 931 to 6189, 4232.
    EXPECT_EQ(frame.Primitive.Box, (TCanvasRect{x + 100, y + 100, x + 5901, y + 3401}));
}

TEST(ZVPrintRun, TheQtPrinterWritesARunToAPdfFile) {
    // Comes before the measurer and the printer, because Qt needs a GUI application object for its
    // font work.
    EnsureGuiApplication();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.pdf"));
    TQtTextMeasurer measurer;
    TQtPrinter printer(measurer, path);
    TTestLab lab;
    lab.SetTextMeasurer(&measurer);
    lab.SetPrinter(&printer);
    LoadLab(lab, fixture::FramedTexts19());
    // One label a page, so that the three labels set below become three pages.
    lab.Measure().SetNuVer(1);
    lab.Measure().SetNuHor(1);
    lab.Measure().SetPaperSizeMM(70, 50);
    lab.PrintInfo().SetNumLabs(3);
    lab.PrintLabels(-1, TZVPrintKind::pkDriver);
    // Read while the printer is still attached: the file has to be complete when PrintLabels
    // returns.
    EXPECT_EQ(PdfPages(path), 3);
    lab.SetPrinter(nullptr);
}

}  // namespace
