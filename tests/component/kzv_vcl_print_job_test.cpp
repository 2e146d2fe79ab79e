/*
 * Runs whole print and export jobs against a recording printer and checks the pages, results and
 * states they leave behind. PrintJobTest mostly calls the job function directly and gets its
 * result back, while LabelJobs starts jobs with Print and ExportDoc, waits, and reads what the
 * result callback collected. Both fixtures begin with the sheet from SetUpSheet, three columns by
 * seven rows. Jobs started by the label work on a copy, so several tests alter the label or its
 * surroundings and check that output and original keep their state. Results are to be read only
 * after WaitForJobs.
 */
#include "component/kzv_vcl.h"
#include "component/kzv_vcl_image.h"
#include "component/kzv_vcl_job_copy.h"
#include "component/kzv_vcl_print_job.h"
#include "component/kzv_vcl_printdata.h"
#include "component/kzv_vcl_text.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_datasets.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "items/kzv_base_nutri.h"
#include "items/kzv_libsymbol.h"
#include "platform/dataset.h"
#include "platform/exceptions.h"
#include "platform/printer_recording.h"
#include "tests/component/code_image.h"
#include "tests/component/job_helpers.h"
#include "tests/component/renderer_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

class PrintJobTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        SetUpSheet(label);
        TKZVMeasure& m = label.Measure();
        m.SetMarginLeft(7.5f);
        m.SetMarginTop(4);
        m.SetGapRows(2);
        m.SetGapColumns(1);
        m.SetLabelName(QStringLiteral("Sheet job"));
        TKZVBasePrintInfo& pi = label.PrintInfo();
        pi.PrinterIndex = 0;
        auto& text = *label.NewItem<TKZVText>(false);
        text.SetBase(1, 5000, 5000);
        text.SetText(QStringLiteral("Cell"));
    }
    TKZVJobResult Run(TPrinter& aPrinter) {
        label.CheckPrintData();
        return KZVRunPrintJob(label, aPrinter, &label);
    }
    // A cell's corner in printer dots at 600 dpi, rounded: margins of 7.5 and 4 mm, gaps of 2 and 1 mm.
    static QPointF Cell(int aCol, int aRow) {
        // The steps are 62 mm across and 31 mm down, gaps included. Column 2 starts at 7.5 + 62 =
        // 69.5 mm, and 69.5 * 600 / 25.4 = 1641.7 rounds to 1642 dots; row 2 at 4 + 31 = 35 mm
        // gives 826.8, so 827. Columns and rows count from 1, hence the minus one below.
        static const double x[] = {177, 1642, 3106};
        static const double y[] = {94, 827, 1559, 2291, 3024, 3756, 4488};
        return {x[aCol - 1], y[aRow - 1]};
    }
    // Where the text of each label of a page starts, less its cell's corner.
    static std::vector<QPointF> TextStarts(const std::vector<TPaintEntry>& aPage) {
        std::vector<QPointF> starts;
        for (const TPaintEntry& e : aPage)
            if (e.Kind == TPaintEntry::TKind::pkGlyphs) starts.push_back(e.Transform.map(e.At));
        return starts;
    }
    // aCells holds (column, row) pairs in printing order and must not be empty. The first text's
    // offset within its cell is the measure for the rest, so the check does not depend on where
    // the font puts the text. A failed assertion here leaves only this helper; the calling test
    // goes on.
    void ExpectCells(const std::vector<TPaintEntry>& aPage, const std::vector<QPoint>& aCells) {
        const std::vector<QPointF> starts = TextStarts(aPage);
        ASSERT_EQ(starts.size(), aCells.size());
        const QPointF inside = starts[0] - Cell(aCells[0].x(), aCells[0].y());
        for (size_t i = 0; i < aCells.size(); ++i) {
            // With 0.01 dots of slack the corners have to land on the whole dots of the tables;
            // cells placed at unrounded positions such as 1641.7 would fail.
            const QPointF d = starts[i] - Cell(aCells[i].x(), aCells[i].y()) - inside;
            EXPECT_LT(std::abs(d.x()) + std::abs(d.y()), 0.01) << i;
        }
    }

    TRecordingPrinter printer{measurer};
};

TEST_F(PrintJobTest, TheFirstSheetStartsAtTheFirstCellAndLaterSheetsAtTheCorner) {
    TKZVBasePrintInfo& pi = label.PrintInfo();
    pi.SetFirstRow(2);
    pi.SetFirstCol(3);
    pi.SetNumLabs(5);
    ASSERT_TRUE(Run(printer).Done);
    ASSERT_EQ(printer.PaintPages().size(), 1u);
    // From row 2, column 3 one label fits in that row, the next three fill row 3 and the fifth
    // opens row 4.
    ExpectCells(printer.PaintPages()[0], {{3, 2}, {1, 3}, {2, 3}, {3, 3}, {1, 4}});
    // The counter ends one past the last label: five printed, so 6.
    EXPECT_EQ(pi.CurrentLabel, 6);
    EXPECT_EQ(printer.JobTitle(), QStringLiteral("Sheet job"));

    // The first column is still 3, so this job starts at the last cell of the sheet: one label
    // fits and the other two go to a second sheet. The two pages are this job's alone, as a new
    // job replaces the pages recorded before.
    pi.SetFirstRow(7);
    pi.SetNumLabs(3);
    ASSERT_TRUE(Run(printer).Done);
    ASSERT_EQ(printer.PaintPages().size(), 2u);
    ExpectCells(printer.PaintPages()[0], {{3, 7}});
    ExpectCells(printer.PaintPages()[1], {{1, 1}, {2, 1}});
}

TEST_F(PrintJobTest, TheDeviceModeTakesAPortraitUserPaperAndCopiesAboveZero) {
    struct Case {
        int32_t Copies;
        TPrinterOrientation Orientation;
        bool CopiesSet;
    };
    for (const Case& c :
         {Case{0, TPrinterOrientation::poPortrait, false}, Case{2, TPrinterOrientation::poLandscape, true}}) {
        TRecordingPrinter fresh(measurer);
        label.PrintInfo().Copies = c.Copies;
        label.PrintInfo().Orientation = c.Orientation;
        ASSERT_TRUE(Run(fresh).Done);
        const TDeviceMode& mode = fresh.DeviceMode();
        EXPECT_EQ((mode.Fields & TDeviceMode::dmCopies) != 0, c.CopiesSet);
        // With zero copies the field bit stays off and Copies keeps the default of a new
        // TDeviceMode; with 2 both are set.
        EXPECT_EQ(mode.Copies, c.CopiesSet ? c.Copies : TDeviceMode{}.Copies);
        // The orientation stays portrait even when the print settings say landscape. The paper
        // sizes below are in tenths of a millimetre, so 210 x 297 mm.
        EXPECT_EQ(mode.Orientation, TDeviceMode::kPortrait);
        EXPECT_EQ(mode.PaperSize, TDeviceMode::kUserPaper);
        EXPECT_EQ(mode.PaperWidth, 2100);
        EXPECT_EQ(mode.PaperLength, 2970);
    }
}

TEST_F(PrintJobTest, OnlyItemsWhoseLayerAndSelfPrintArePrinted) {
    // The cases below are the full table of layer and item with and without lopPrint. Both stay
    // visible throughout, so a missing text comes from the print option and not from a hidden
    // item.
    const TKZLayerOpts printing{TKZLayerOp::lopVisible, TKZLayerOp::lopPrint};
    const TKZLayerOpts silent{TKZLayerOp::lopVisible};
    struct Case {
        TKZLayerOpts Layer, Item;
        size_t Texts;
    };
    for (const Case& c :
         {Case{printing, printing, 1}, Case{printing, silent, 0}, Case{silent, printing, 0}, Case{silent, silent, 0}}) {
        TKZVBaseItem& item = *label.GetItem(1);
        item.Layer()->SetOptions(c.Layer);
        item.SetOptions(c.Item);
        // An item kept from printing is no failure: the job is still done and its page exists,
        // only without the text.
        ASSERT_TRUE(Run(printer).Done);
        EXPECT_EQ(TextStarts(printer.PaintPages().at(0)).size(), c.Texts);
    }
}

// Fails when the second sheet begins.
class TPaperOutPrinter : public TRecordingPrinter {
public:
    using TRecordingPrinter::TRecordingPrinter;

protected:
    void DoNewPage() override { throw Exception(QStringLiteral("Paper out")); }
};

TEST_F(PrintJobTest, AFailureAbortsTheJobClearsThePrintStateAndIsReported) {
    // The sheet has 21 cells, so 30 labels force a second page and with it DoNewPage.
    label.PrintInfo().SetNumLabs(30);
    int before = 0, after = 0;
    // Starts as true, so that a handler that does not run cannot pass for a cleared state.
    bool printingAfter = true;
    label.OnBeforePrint = [&](void*) { ++before; };
    // The state is sampled inside the handler: lsPrint must be gone by the time OnAfterPrint runs,
    // and the handler must run once even though the job failed.
    label.OnAfterPrint = [&](void*) {
        ++after;
        printingAfter = label.States().Contains(TKZorvekState::lsPrint);
    };
    TPaperOutPrinter failing(measurer);
    const TKZVJobResult result = Run(failing);
    EXPECT_FALSE(result.Done);
    EXPECT_EQ(result.Error, QStringLiteral("Paper out"));
    EXPECT_TRUE(failing.Aborted());
    EXPECT_TRUE(failing.PaintPages().empty());
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(printingAfter);
}

TEST_F(PrintJobTest, ANegativePrinterIndexPrintsNothing) {
    label.PrintInfo().PrinterIndex = -1;
    int events = 0;
    label.OnBeforePrint = [&](void*) { ++events; };
    const TKZVJobResult result = Run(printer);
    EXPECT_FALSE(result.Done);
    // No event at all: the job is refused before OnBeforePrint, not aborted after it.
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(printer.Printing());
    EXPECT_TRUE(printer.PaintPages().empty());
}

TEST_F(PrintJobTest, AJobPrintsTheLabelAsItWasWhileTheUIDeletesItems) {
    for (int i = 0; i < 20; ++i) {
        auto& text = *label.NewItem<TKZVText>(false);
        text.SetBase(1, 5000, 8000 + i * 500);
        text.SetText(QStringLiteral("More"));
    }
    // Two full sheets of 21 cells. With the text from SetUp there are 21 items, so each page holds
    // 21 * 21 = 441 texts.
    label.PrintInfo().SetNumLabs(42);
    label.SetPrinter(&printer);
    std::vector<TKZVJobResult> results;
    label.SetOnJobResult([&](void*, const TKZVJobResult& r) { results.push_back(r); });
    label.Print();
    EXPECT_TRUE(label.States().Contains(TKZorvekState::lsPrint));
    while (label.ItemsCount() > 0) label.ReleaseItem(*label.GetItem(label.ItemsCount()));
    // The label is empty by now, so the texts counted below come from what the job took when Print
    // was called.
    label.WaitForJobs();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].Done) << results[0].Error.toStdString();
    EXPECT_FALSE(label.States().Contains(TKZorvekState::lsPrint));
    ASSERT_EQ(printer.PaintPages().size(), 2u);
    EXPECT_EQ(TextStarts(printer.PaintPages()[0]).size(), 21u * 21u);
    EXPECT_EQ(TextStarts(printer.PaintPages()[1]).size(), 21u * 21u);
}

TEST_F(PrintJobTest, AJobReadsItsOwnCopyOfEachDatasetAndLeavesTheHostsCursor) {
    TMemDataSet people;
    people.SetName(QStringLiteral("People"));
    people.AddField(QStringLiteral("name"), TFieldType::ftString);
    for (const char* name : {"Ann", "Bob", "Cy"}) people.AppendRecord({QString::fromLatin1(name)});
    people.Open();
    TKZVDatasetItem& source = label.Data()->Datasets().Add();
    source.SetDataset(&people);
    label.Data()->SetDataSel(QStringLiteral("People"));
    label.Data()->SetLinkData(true);
    auto& bound = *label.NewItem<TKZVText>(false);
    bound.SetBase(1, 5000, 15000);
    bound.SetData(TKZVFillType::ftNone, QStringLiteral("~name"), QString());
    label.CheckPrintData();
    people.SetRecNo(2);

    // This pointer owns the copy, which has to outlive the job that runs on it.
    const std::unique_ptr<TKZorvek> copy = KZVJobCopy(label);
    TDataSet* own = copy->Data()->GetDataset(QStringLiteral("People"))->Dataset();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &people);
    EXPECT_EQ(people.RecNo(), 2);
    people.Close();  // the host may close or change its dataset meanwhile
    // The host's dataset is closed before the job runs, so the three names come from the records
    // already read into the copy.
    ASSERT_TRUE(KZVRunPrintJob(*copy, printer, copy.get()).Done);
    // One label is printed for each record, and the filter leaves out the fixed text that comes
    // with it.
    QStringList texts;
    for (const TPaintEntry& e : printer.PaintPages().at(0))
        if (e.Kind == TPaintEntry::TKind::pkGlyphs && e.Text != QLatin1String("Cell")) texts << e.Text;
    EXPECT_EQ(texts, (QStringList{"Ann", "Bob", "Cy"}));
}

}  // namespace

namespace {

TEST_F(PrintJobTest, PrintDataReadsThePrinter) {
    TKZVPrintData data(label, printer);
    printer.SetUserPaper(2100, 2970);
    EXPECT_EQ(data.DpiH(), 600);
    EXPECT_EQ(data.DpiV(), 600);
    // One dot at 600 dpi is 25400 / 600 = 42.33 thousandths of a millimetre, so 50 dots make
    // 2116.7, rounded to 2117, and 40 dots make 1693.3, rounded to 1693.
    EXPECT_EQ(data.MarginLeft(), 2117);  // 50 dots
    EXPECT_EQ(data.MarginTop(), 1693);   // 40 dots
    // 4960 - 100 dots of 210 mm: 205.7 mm printable.
    EXPECT_EQ(data.Width(), 205000);
    // The 4860 printable dots are 205.74 mm, but the width is cut to whole millimetres. The right
    // margin is what the paper has left: 210000 - 2117 - 205000 = 2883.
    EXPECT_EQ(data.MarginRight(), 210000 - 2117 - 205000);
    EXPECT_EQ(data.MarginBottom(), 297000 - 1693 - data.Height());
}

TEST_F(PrintJobTest, TheLabelsPrintDataReadsThePrinterThatPrints) {
    printer.SetUserPaper(2100, 2970);
    label.SetPrinter(&printer);
    // The reference is held while the printer changes below: the same object has to serve
    // whichever printer is current.
    const TKZVPrintData& data = label.PrintData();
    EXPECT_EQ(data.DpiH(), TRecordingPrinter::kDpi);
    EXPECT_EQ(data.MarginLeft(), 2117);
    EXPECT_EQ(data.MarginTop(), 1693);
    EXPECT_EQ(data.MarginRight(), 210000 - 2117 - data.Width());

    // Without a printer of its own, the print system's.
    label.SetPrinter(nullptr);
    EXPECT_EQ(&label.PrintData(), &data);
    EXPECT_GT(data.DpiH(), 0);
    EXPECT_GT(data.Width(), 0);
    EXPECT_EQ(data.MarginRight(), 210000 - data.MarginLeft() - data.Width());
}

}  // namespace

namespace {

constexpr QRgb kPictureRed = qRgb(255, 0, 0);

// The working directory for a while.
class TScopedCurrentDir {
public:
    // The working directory belongs to the whole process, so it has to be put back even when a
    // failed assertion ends the test early; the destructor does that.
    explicit TScopedCurrentDir(const QString& aPath) : fOld(QDir::currentPath()) { QDir::setCurrent(aPath); }
    ~TScopedCurrentDir() { QDir::setCurrent(fOld); }
    TScopedCurrentDir(const TScopedCurrentDir&) = delete;
    TScopedCurrentDir& operator=(const TScopedCurrentDir&) = delete;

private:
    QString fOld;
};

// A recording printer that dwells on each job's first page, so that a second job comes while it prints.
class TSlowPrinter : public TRecordingPrinter {
public:
    using TRecordingPrinter::TRecordingPrinter;

protected:
    void DoBegin() override {
        // The base class begins the job first, so the wait falls inside an open job and gives the
        // second Print call time to arrive.
        TRecordingPrinter::DoBegin();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
};

// The label's own print and export, run as users start them and awaited.
class LabelJobs : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        SetUpSheet(label);
        label.PrintInfo().PrinterIndex = 0;
        label.PrintInfo().SetNumLabs(1);
        label.SetPrinter(&printer);
        label.SetOnJobResult([this](void*, const TKZVJobResult& r) { results.push_back(r); });
        auto& text = *label.NewItem<TKZVText>(false);
        text.SetBase(1, 5000, 5000);
        text.SetText(QStringLiteral("Job"));
    }
    // Clears the old results and demands exactly one new one; none or several come back as a
    // failed result, so a caller needs to test just Done.
    TKZVJobResult Printed() {
        results.clear();
        label.Print();
        label.WaitForJobs();
        return results.size() == 1 ? results[0] : TKZVJobResult{false, QStringLiteral("no single result")};
    }
    // Writes into the fixture's temporary directory. aScale multiplies the picture's resolution:
    // 96 dpi at 1, 192 dpi at 2.
    TKZVJobResult Exported(TKZVExport aType, const QString& aName, float aScale = 1) {
        results.clear();
        label.ExportDoc(aType, dir.filePath(aName), 0, aScale, 75, false, false, false);
        label.WaitForJobs();
        return results.size() == 1 ? results[0] : TKZVJobResult{false, QStringLiteral("no single result")};
    }
    // Any pixel of the page in the picture's red.
    static bool HasRed(const QImage& aPage) {
        for (int y = 0; y < aPage.height(); ++y)
            for (int x = 0; x < aPage.width(); ++x) {
                const QRgb p = aPage.pixel(x, y);
                // Limits rather than an exact match, since drawing the PDF as a picture may blend
                // the colour a little.
                if (qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60) return true;
            }
        return false;
    }

    TRecordingPrinter printer{measurer};
    std::vector<TKZVJobResult> results;
    QTemporaryDir dir;
};

// A print or an export works on a copy: the label keeps its Modified mark, its
// unused library symbol and its undo history.
TEST_F(LabelJobs, APrintAndAnExportLeaveTheLabelAsItWas) {
    label.AddSymbol(
        TKZVLibSymbol::AddSymbol(QStringLiteral("Box"), QStringLiteral("shapes"), QString(), TKZVUnits::unMM, 0, 0),
        false);
    label.AddBaseRectangle(30000, 5000, 10000, 5000);
    // The rectangle is added and deleted just to leave something in the undo history; with a count
    // of zero the later comparison would prove nothing.
    label.DeleteItem(label.GetItem(label.ItemsCount()), true);
    label.SetModified();
    const int32_t undo = label.UndoCount();
    ASSERT_GT(undo, 0);
    for (const char* job : {"print", "export"}) {
        SCOPED_TRACE(job);
        const TKZVJobResult r = job[0] == 'p' ? Printed() : Exported(TKZVExport::exPNG, QStringLiteral("sheet.png"));
        ASSERT_TRUE(r.Done) << r.Error.toStdString();
        EXPECT_TRUE(label.Modified());
        EXPECT_EQ(label.SymbolCount(), 1);
        EXPECT_EQ(label.UndoCount(), undo);
    }
}

// A picture stored by its file name is found in the label's image folder by the
// job's copy too; a relative folder counts from the program's folder, whatever
// the working directory.
TEST_F(LabelJobs, APictureStoredByFileNameIsPrintedAndExported) {
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("pictures")));
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(kPictureRed);
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("pictures/logo.png"))));
    // The folder is stored relative to the program's directory and the working directory is then
    // moved away, so a name resolved against the working directory would miss the file.
    label.SetImageFolder(QDir(QCoreApplication::applicationDirPath()).relativeFilePath(dir.filePath("pictures")));
    const TScopedCurrentDir elsewhere(dir.path());
    auto& image = *label.NewItem<TKZVImage>(false);
    image.SetEmbeded(false);
    image.SetBase(1, 20000, 5000);
    image.SetBase(2, 40000, 15000);
    image.SetFileName(QStringLiteral("logo.png"));
    image.CalcSize(0);
    // A width of 8 pixels shows that the label itself found the file, so a failure further down
    // lies with the job or its copy.
    ASSERT_EQ(image.ImgWidth(), 8);

    ASSERT_TRUE(Printed().Done);
    bool printed = false;
    for (const TPaintEntry& e : printer.PaintPages().at(0))
        printed = printed || (e.Kind == TPaintEntry::TKind::pkPicture && e.Picture.pixel(0, 0) == kPictureRed);
    EXPECT_TRUE(printed);

    ASSERT_TRUE(Exported(TKZVExport::exPDF, QStringLiteral("sheet.pdf")).Done);
    const std::vector<QImage> pages = RenderPdf(dir.filePath(QStringLiteral("sheet.pdf")), dir.path(), 50);
    ASSERT_EQ(pages.size(), 1u) << "pdftoppm (poppler-utils) draws the PDF";
    EXPECT_TRUE(HasRed(pages[0]));
}

// Two prints on one printer: the second waits for the first, and both print.
TEST_F(LabelJobs, TwoPrintsOnOnePrinterRunOneAfterTheOther) {
    TSlowPrinter slow{measurer};
    label.SetPrinter(&slow);
    results.clear();
    label.Print();
    label.Print();
    // The label reaches slow through its address alone, so both jobs must end before this local
    // goes out of scope.
    label.WaitForJobs();
    ASSERT_EQ(results.size(), 2u);
    for (const TKZVJobResult& r : results) EXPECT_TRUE(r.Done) << r.Error.toStdString();
    // Both jobs are done, but the recorder keeps the pages of the last one only.
    EXPECT_EQ(slow.PaintPages().size(), 1u);
}

// The copy reads the open datasets into its own and drops the closed ones,
// which the host may open or free while the job runs.
TEST_F(LabelJobs, TheJobCopyOwnsEveryDatasetItReads) {
    TMemDataSet open, closed, openDetail, closedDetail;
    for (TMemDataSet* d : {&open, &closed, &openDetail, &closedDetail})
        d->AddField(QStringLiteral("v"), TFieldType::ftString);
    open.AppendRecord({QStringLiteral("A")});
    openDetail.AppendRecord({QStringLiteral("a")});
    open.Open();
    openDetail.Open();
    TKZVData& data = *label.Data();
    TKZVDatasetItem& first = data.Datasets().Add();
    first.SetDataset(&open);
    first.DataDetails().Add().SetDataset(&openDetail);
    TKZVDatasetItem& second = data.Datasets().Add();
    second.SetDataset(&closed);
    second.DataDetails().Add().SetDataset(&closedDetail);
    const std::unique_ptr<TKZorvek> copy = KZVJobCopy(label);
    std::vector<TDataSet*> copied;
    for (const auto& source : copy->Data()->Datasets()) {
        copied.push_back(source->Dataset());
        for (const auto& detail : source->DataDetails()) copied.push_back(detail->Dataset());
    }
    // The order is open, its detail, closed, its detail. A closed dataset leaves its entry in
    // place with no dataset behind it, so the count stays four and the null pointers stand at 2
    // and 3.
    ASSERT_EQ(copied.size(), 4u);
    for (TDataSet* d : {copied[0], copied[1]}) {
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Owner(), copy.get());
        EXPECT_EQ(d->RecordCount(), 1);
    }
    EXPECT_EQ(copied[2], nullptr);
    EXPECT_EQ(copied[3], nullptr);
}

// A label bound to a source without records has nothing to print, and says so.
TEST_F(LabelJobs, ASourceWithoutRecordsHasNothingToPrint) {
    static_cast<TKZVText&>(*label.GetItem(1)).SetData(TKZVFillType::ftNone, QStringLiteral("{v"), QString());
    label.Data()->SetJson(QStringLiteral(R"({"r": []})"));
    label.Data()->SetDataSel(QStringLiteral("r"));
    label.Data()->SetLinkData(true);
    const TKZVJobResult printed = Printed();
    EXPECT_FALSE(printed.Done);
    EXPECT_EQ(printed.Error, QStringLiteral("The data source \"r\" holds no records: there is nothing to print"));
    // The job ends before a page is recorded, rather than printing one with an empty text.
    EXPECT_TRUE(printer.PaintPages().empty());
}

// Codes made by choosing only their symbology read back from a picture at 192 dpi
// (at 96 dpi a module of 0.3 mm is barely more than a pixel).
TEST_F(LabelJobs, DefaultEan13AndCode128ExportedAsPngDecode) {
    struct Case {
        TKZVBarType Type;
        QByteArray Code;
        ZXing::BarcodeFormat Format;
    };
    for (const Case& c : {Case{TKZVBarType::btEAN13, "5901234123457", ZXing::BarcodeFormat::EAN13},
                          Case{TKZVBarType::btCODE128B, "Zorvek-128", ZXing::BarcodeFormat::Code128}}) {
        SCOPED_TRACE(c.Code.toStdString());
        // Drops the text from SetUp or the code of the case before, so that the picture holds a
        // single code to decode.
        label.Clear(TKZVClearOpts{TKZVClear::cleItems}, true);
        label.AddBaseBarcode(10000, 10000, c.Code, c.Type);
        ASSERT_TRUE(Exported(TKZVExport::exPNG, QStringLiteral("code.png"), 2).Done);
        EXPECT_EQ(DecodeImage(QImage(dir.filePath(QStringLiteral("code.png"))), c.Format), c.Code.toStdString());
    }
}

// A 100 x 40 mm Nutri-Score exported as a picture, on a millimetre and an inch
// label: under the title band its five cells of 18.8 mm fill the strip, each
// with its letter, the grade C a millimetre larger on each side.
TEST_F(LabelJobs, ANutriScoreExportedAsPngShowsItsCellsAndLetters) {
    // Each channel may differ by up to 11, which takes in slight blending yet keeps the five cell
    // colours apart.
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) < 12 && std::abs(qGreen(a) - qGreen(b)) < 12 &&
               std::abs(qBlue(a) - qBlue(b)) < 12;
    };
    const auto px = [](double mm) { return mm * 96 / 25.4; };
    const QRgb colours[] = {0xFF00862D, 0xFF5BBF00, 0xFFFFC800, 0xFFFE7000, 0xFFFF0000};
    for (const TKZVUnits units : {TKZVUnits::unMM, TKZVUnits::unINCH}) {
        SCOPED_TRACE(static_cast<int>(units));
        label.Clear(TKZVClearOpts{TKZVClear::cleItems}, true);
        label.SetUnits(units);
        label.Measure().SetRows(1);
        label.Measure().SetColumns(1);
        label.Measure().SetPaperSizeMM(110, 50);
        label.Measure().SetLabelSizeMM(110, 50);
        label.Measure().SetMarginLeft(0);
        label.Measure().SetMarginTop(0);
        static_cast<TKZVBaseNutri&>(*label.AddBaseNutriScore(5000, 5000, 100000, 40000)).SetValue(u'C');
        ASSERT_TRUE(Exported(TKZVExport::exPNG, QStringLiteral("nutri.png")).Done);
        const QImage page = QImage(dir.filePath(QStringLiteral("nutri.png"))).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(page.size(), QSize(416, 189));
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE(k);
            // Inside the 2 mm margin, the title's third and the 1 mm inset: cells from (8, 21.6) mm.
            const double grow = k == 2 ? 1 : 0;
            // The 2 mm margin leaves 96 x 36 mm from (7, 7). The title takes 12 mm and the inset 1
            // mm, so the strip is 94 x 22 mm from (8, 20). Five cells are 94 / 5 = 18.8 mm each,
            // and centring adds (22 - 18.8) / 2 = 1.6, hence 21.6. The grade, k = 2, runs from
            // 44.6 to 65.4 mm.
            const QRectF cell(px(8 + 18.8 * k - grow), px(21.6 - grow), px(18.8 + 2 * grow), px(18.8 + 2 * grow));
            // The grade's cell covers a millimetre of each neighbour.
            const double left = k == 3 ? px(65.4) : cell.left(), right = k == 1 ? px(44.6) : cell.right();
            QRect filled;
            int letter = 0;
            for (int y = 0; y < page.height(); ++y)
                for (int x = 0; x < page.width(); ++x) {
                    const QRgb p = page.pixel(x, y);
                    // The whole page is searched, not just the cell, so a cell painted too large
                    // or in the wrong place widens this box.
                    if (near(p, colours[k])) filled |= QRect(x, y, 1, 1);
                    // The grade's letter is light green and the others are white. Counting stays
                    // inside the cell, since white may also occur around it.
                    if (cell.contains(x, y) && near(p, k == 2 ? 0xFF90EE90 : 0xFFFFFFFF)) ++letter;
                }
            EXPECT_NEAR(filled.left(), left, 2);
            // QRect::right() is the last column inside the rectangle, one less than its edge,
            // hence the 1 added here and for the bottom.
            EXPECT_NEAR(filled.right() + 1, right, 2);
            EXPECT_NEAR(filled.top(), cell.top(), 2);
            EXPECT_NEAR(filled.bottom() + 1, cell.bottom(), 2);
            EXPECT_GT(letter, 100) << "the letter's pixels";
        }
    }
}

}  // namespace
