#include "component/kzv_vcl_print_job.h"
#include "component/kzv_vcl_printdata.h"
#include "component/kzv_vcl_text.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_datasets.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "core/kzv_round.h"
#include "platform/dataset.h"
#include "platform/exceptions.h"
#include "platform/printer_recording.h"
#include "tests/component/job_helpers.h"
#include "tests/component/renderer_fixture.h"

#include <cmath>

namespace {

using enum TKZVMeasureType;

class PrintJobTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        SetUpSheet(label);
        label.Measure().SetLabelName(QStringLiteral("Sheet job"));
        TKZVBasePrintInfo& pi = label.PrintInfo();
        pi.PrinterIndex = 0;
        auto& text = label.NewItem<TKZVText>(false);
        text.SetBase(1, 5000, 5000);
        text.SetText(QStringLiteral("Cell"));
    }
    TKZVJobResult Run(TPrinter& aPrinter) {
        label.CheckPrintData();
        return KZVRunPrintJob(label, aPrinter, &label);
    }
    // A cell's corner in printer dots, from the sheet's sizes.
    QPointF Cell(int aCol, int aRow) {
        const TKZVMeasure& m = label.Measure();
        auto at = [](int64_t margin, int64_t size, int64_t gap, int i) {
            return double(KZVRound(double(margin + (size + gap) * (i - 1)) * TRecordingPrinter::kDpi / 25400.0));
        };
        return {at(m.GetSize(mtMarginLeft, false), m.GetSize(mtLabelWidth, false), m.GetSize(mtGapHorz, false), aCol),
                at(m.GetSize(mtMarginTop, false), m.GetSize(mtLabelHeight, false), m.GetSize(mtGapVert, false), aRow)};
    }
    // Where the text of each label of a page starts, less its cell's corner.
    static std::vector<QPointF> TextStarts(const std::vector<TPaintEntry>& aPage) {
        std::vector<QPointF> starts;
        for (const TPaintEntry& e : aPage)
            if (e.Kind == TPaintEntry::TKind::pkGlyphs) starts.push_back(e.Transform.map(e.At));
        return starts;
    }
    void ExpectCells(const std::vector<TPaintEntry>& aPage, const std::vector<QPoint>& aCells) {
        const std::vector<QPointF> starts = TextStarts(aPage);
        ASSERT_EQ(starts.size(), aCells.size());
        const QPointF inside = starts[0] - Cell(aCells[0].x(), aCells[0].y());
        for (size_t i = 0; i < aCells.size(); ++i) {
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
    ExpectCells(printer.PaintPages()[0], {{3, 2}, {1, 3}, {2, 3}, {3, 3}, {1, 4}});
    EXPECT_EQ(pi.CurrentLabel, 6);
    EXPECT_EQ(printer.JobTitle(), QStringLiteral("Sheet job"));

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
        EXPECT_EQ(mode.Copies, c.CopiesSet ? c.Copies : TDeviceMode{}.Copies);
        EXPECT_EQ(mode.Orientation, TDeviceMode::kPortrait);
        EXPECT_EQ(mode.PaperSize, TDeviceMode::kUserPaper);
        EXPECT_EQ(mode.PaperWidth, 2100);
        EXPECT_EQ(mode.PaperLength, 2970);
    }
}

TEST_F(PrintJobTest, OnlyItemsWhoseLayerAndSelfPrintArePrinted) {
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
    label.PrintInfo().SetNumLabs(30);
    int before = 0, after = 0;
    bool printingAfter = true;
    label.OnBeforePrint = [&](void*) { ++before; };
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
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(printer.Printing());
    EXPECT_TRUE(printer.PaintPages().empty());
}

TEST_F(PrintJobTest, AJobPrintsTheLabelAsItWasWhileTheUIDeletesItems) {
    for (int i = 0; i < 20; ++i) {
        auto& text = label.NewItem<TKZVText>(false);
        text.SetBase(1, 5000, 8000 + i * 500);
        text.SetText(QStringLiteral("More"));
    }
    label.PrintInfo().SetNumLabs(42);
    label.SetPrinter(&printer);
    std::vector<TKZVJobResult> results;
    label.SetOnJobResult([&](void*, const TKZVJobResult& r) { results.push_back(r); });
    label.Print();
    EXPECT_TRUE(label.States().Contains(TKZorvekState::lsPrint));
    while (label.ItemsCount() > 0) label.ReleaseItem(*label.GetItem(label.ItemsCount()));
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
    auto& bound = label.NewItem<TKZVText>(false);
    bound.SetBase(1, 5000, 15000);
    bound.SetData(TKZVFillType::ftNone, QStringLiteral("~name"), QString());
    label.CheckPrintData();
    people.SetRecNo(2);

    const std::unique_ptr<TKZorvek> copy = KZVJobCopy(label);
    TDataSet* own = copy->Data()->GetDataset(QStringLiteral("People"))->Dataset();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &people);
    EXPECT_EQ(people.RecNo(), 2);
    people.Close();  // the host may close or change its dataset meanwhile
    ASSERT_TRUE(KZVRunPrintJob(*copy, printer, copy.get()).Done);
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
    EXPECT_EQ(data.MarginLeft(), 2117);  // 50 dots
    EXPECT_EQ(data.MarginTop(), 1693);   // 40 dots
    // 4960 - 100 dots of 210 mm: 205.7 mm printable.
    EXPECT_EQ(data.Width(), 205000);
    EXPECT_EQ(data.MarginRight(), 210000 - 2117 - 205000);
    EXPECT_EQ(data.MarginBottom(), 297000 - 1693 - data.Height());
}

TEST_F(PrintJobTest, TheLabelsPrintDataReadsThePrinterThatPrints) {
    printer.SetUserPaper(2100, 2970);
    label.SetPrinter(&printer);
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
