/*
 * Prints a data-bound label through the Qt printer and checks what comes out at the far end. The
 * fixture binds a text and a QR code to the same field, so each label carries its record twice.
 * One test writes a PDF, turns its pages into pictures and looks for ink and a readable code in
 * the cells. The other runs a job against a named print queue and checks only the job's result.
 * Each skips when the tool or queue it depends on is absent.
 */
#include "component/kzv_vcl_print_job.h"
#include "component/kzv_vcl_qrcode.h"
#include "component/kzv_vcl_text.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "platform/printer_qt.h"
#include "platform/text_measurer_qt.h"
#include "tests/component/code_image.h"
#include "tests/component/job_helpers.h"
#include "tests/component/renderer_fixture.h"

#include <QTemporaryDir>

namespace {

using enum TKZVMeasureType;

// 25 records on 3 x 7 sheets: two pages, the second with four labels.
class PdfPrintTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        SetUpSheet(label);
        auto& text = *label.NewItem<TKZVText>(false);
        text.SetBase(1, 3000, 6000);
        text.SetData(TKZVFillType::ftNone, QStringLiteral("{v"), QString());
        AddBoundQR(label, 35000, 3000, QStringLiteral("v"));
        QString records;
        for (int i = 1; i <= 25; ++i)
            records += QStringLiteral("%1{\"v\": \"Record %2\"}").arg(i > 1 ? "," : "").arg(i);
        LinkRecords(QStringLiteral("{\"r\": [%1]}").arg(records));
        label.PrintInfo().PrinterIndex = 0;
    }
    // The pages of the PDF as pictures at 100 dpi; empty when pdftoppm is missing.
    std::vector<QImage> Render(const QString& aPdf) { return RenderPdf(aPdf, dir.path(), 100); }
    QImage CellOf(const QImage& aPage, int aCol, int aRow) { return ::CellOf(label, aPage, aCol, aRow, 100); }

    QTemporaryDir dir;
};

TEST_F(PdfPrintTest, ADataBoundRunPrintsTwoSheetsToAPdfFile) {
    const QString pdf = dir.filePath("run.pdf");
    TQtTextMeasurer qtMeasurer;
    TQtPrinter printer(qtMeasurer, pdf);
    label.SetPrinter(&printer);
    std::vector<TKZVJobResult> results;
    label.SetOnJobResult([&](void*, const TKZVJobResult& r) { results.push_back(r); });
    label.Print();
    // The callback fills results, so they are read only after this wait.
    label.WaitForJobs();
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].Done) << results[0].Error.toStdString();
    const std::vector<QImage> pages = Render(pdf);
    if (pages.empty()) GTEST_SKIP() << "pdftoppm is not installed";
    ASSERT_EQ(pages.size(), 2u);
    for (int i = 0; i < 21; ++i) EXPECT_TRUE(HasInk(CellOf(pages[0], i % 3 + 1, i / 3 + 1))) << i;
    // Cells run row by row: i = 4 is column 2, row 2. Records 22 to 25 take i = 0 to 3, and the
    // other 17 cells must stay blank.
    for (int i = 0; i < 21; ++i) EXPECT_EQ(HasInk(CellOf(pages[1], i % 3 + 1, i / 3 + 1)), i < 4) << i;
    // Page one uses up 21 records, so the second cell of page two shows record 21 + 2 = 23.
    EXPECT_EQ(DecodeImage(CellOf(pages[1], 2, 1), ZXing::BarcodeFormat::QRCode), "Record 23");
}

// A print-system queue that writes PDF files (cups-pdf), named by KZV_CUPS_PDF_QUEUE.
TEST_F(PdfPrintTest, ARunReachesACupsPdfQueue) {
    const QString queue = qEnvironmentVariable("KZV_CUPS_PDF_QUEUE");
    if (queue.isEmpty()) GTEST_SKIP() << "no CUPS PDF queue: run scripts/cups_pdf_queue and set KZV_CUPS_PDF_QUEUE";
    TQtTextMeasurer qtMeasurer;
    TQtPrinter printer(qtMeasurer);
    const int index = int(printer.Printers().indexOf(queue));
    // indexOf gives -1 for a name that is not in the list, so the test stops before using it as an
    // index.
    ASSERT_GE(index, 0) << "queue not found: " << queue.toStdString();
    label.PrintInfo().PrinterIndex = index;
    label.CheckPrintData();
    // The job is run directly, so its result is returned here and no callback is needed.
    const TKZVJobResult result = KZVRunPrintJob(label, printer, &label);
    EXPECT_TRUE(result.Done) << result.Error.toStdString();
}

}  // namespace
