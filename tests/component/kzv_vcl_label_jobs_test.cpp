#include "component/kzv_vcl.h"
#include "component/kzv_vcl_image.h"
#include "component/kzv_vcl_job_copy.h"
#include "component/kzv_vcl_text.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_datasets.h"
#include "core/kzv_base_printinfo.h"
#include "items/kzv_libsymbol.h"
#include "platform/dataset.h"
#include "platform/printer_recording.h"
#include "tests/component/code_image.h"
#include "tests/component/job_helpers.h"
#include "tests/component/renderer_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

namespace {

constexpr QRgb kPictureRed = qRgb(255, 0, 0);

// The working directory for a while.
class TScopedCurrentDir {
public:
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
        auto& text = label.NewItem<TKZVText>(false);
        text.SetBase(1, 5000, 5000);
        text.SetText(QStringLiteral("Job"));
    }
    TKZVJobResult Printed() {
        results.clear();
        label.Print();
        label.WaitForJobs();
        return results.size() == 1 ? results[0] : TKZVJobResult{false, QStringLiteral("no single result")};
    }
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
    label.SetImageFolder(QDir(QCoreApplication::applicationDirPath()).relativeFilePath(dir.filePath("pictures")));
    const TScopedCurrentDir elsewhere(dir.path());
    auto& image = label.NewItem<TKZVImage>(false);
    image.SetEmbeded(false);
    image.SetBase(1, 20000, 5000);
    image.SetBase(2, 40000, 15000);
    image.SetFileName(QStringLiteral("logo.png"));
    image.CalcSize(0);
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
    label.WaitForJobs();
    ASSERT_EQ(results.size(), 2u);
    for (const TKZVJobResult& r : results) EXPECT_TRUE(r.Done) << r.Error.toStdString();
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
        label.Clear(TKZVClearOpts{TKZVClear::cleItems}, true);
        label.AddBaseBarcode(10000, 10000, c.Code, c.Type);
        ASSERT_TRUE(Exported(TKZVExport::exPNG, QStringLiteral("code.png"), 2).Done);
        EXPECT_EQ(DecodeImage(QImage(dir.filePath(QStringLiteral("code.png"))), c.Format), c.Code.toStdString());
    }
}

}  // namespace
