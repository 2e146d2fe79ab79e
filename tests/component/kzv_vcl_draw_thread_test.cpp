/*
 * One thread repeatedly draws and prints a label's items while the main thread keeps serialising
 * them, and the bytes must stay equal to those taken before the worker started. The items are
 * fully set up, linked to a record and sized first, so from then on both threads only use them.
 */
#include "component/kzv_vcl_barcode.h"
#include "component/kzv_vcl_datamatrix.h"
#include "component/kzv_vcl_para.h"
#include "component/kzv_vcl_pdf417.h"
#include "component/kzv_vcl_qrcode.h"
#include "component/kzv_vcl_text.h"
#include "platform/binary_stream.h"
#include "tests/component/renderer_fixture.h"

#include <atomic>
#include <thread>

namespace {

QByteArray RecordOf(const TKZVBaseItem& aItem) {
    TBinaryWriter writer;
    aItem.WriteData(writer);
    return writer.Data();
}

TEST_F(RendererTest, AWorkerDrawsAndPrintsWhileTheLabelIsRead) {
    auto& text = *label.NewItem<TKZVText>(false);
    text.SetBase(1, 5000, 5000);
    text.SetText(QStringLiteral("Worker"));
    text.SetScaleX(1.5f);
    auto& para = *label.NewItem<TKZVParagraph>(false);
    para.SetBase(1, 5000, 20000);
    para.SetBase(2, 50000, 30000);
    para.SetText(QStringLiteral("A paragraph\r\nof two lines"));
    para.CalcBounds();
    auto& bar = *label.NewItem<TKZVBarcode>(false);
    bar.SetCodeType(TKZVBarType::btCODE128B);
    bar.SetBarCode("Thread");
    auto& pdf = *label.NewItem<TKZVPDF417>(false);
    pdf.SetCode("Thread");
    auto& dm = *label.NewItem<TKZVDataMatrix>(false);
    dm.SetCode("Thread");
    auto& qr = *label.NewItem<TKZVQRCode>(false);
    qr.SetData(TKZVFillType::ftNone, QStringLiteral("{v"), QString());
    LinkRecords(QStringLiteral(R"({"r": [{"v": "Record value"}]})"));
    std::vector<TKZVBaseItem*> items;
    // Item numbers start at 1 and include the count, unlike the vector filled here.
    for (int32_t i = 1; i <= label.ItemsCount(); ++i) {
        items.push_back(label.GetItem(i));
        items.back()->CalcSize(2);
    }
    std::vector<QByteArray> before;
    for (TKZVBaseItem* item : items) before.push_back(RecordOf(*item));

    std::atomic<bool> done = false;
    std::thread worker([&] {
        // The worker has its own measurer, painter and context, so the label's items are what the
        // two threads share.
        TFixedTextMeasurer own;
        TRecordingDevicePainter painter(own);
        TKZVDraw context;
        SetUpRecordingDraw(context, painter, 300);
        for (int round = 0; round < 20; ++round) {
            for (TKZVBaseItem* item : items) {
                context.SetState(TKZVDrawState::dsPDF);
                item->Draw(context);
                context.SetState(TKZVDrawState::dsPrint);
                item->Print(context);
            }
            // Drops the round's recording so it doesn't grow over 20 rounds.
            painter.Clear();
        }
        done = true;
    });
    int reads = 0;
    // The second condition forces one read even if the worker finishes first.
    while (!done || reads == 0) {
        // EXPECT rather than ASSERT: returning early would destroy a thread not yet joined, which
        // ends the program.
        for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(RecordOf(*items[i]), before[i]) << i;
        ++reads;
    }
    worker.join();
    // Checked again after the join, as the last read may have come before the last print.
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(RecordOf(*items[i]), before[i]) << i;
}

}  // namespace
