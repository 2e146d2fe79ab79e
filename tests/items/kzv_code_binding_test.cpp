/*
 * Loads a JSON document with one item and two nested lines into a label's data, binds code items
 * to its fields and checks the values they take. LinkData has to run first, since it supplies the
 * linked and prepared data the bindings read. The four single codes are refreshed through
 * UpdateData, while poly-text is mainly read through GetResText, which gives the data value once
 * the label is in its print state.
 */
#include "core/kzv_base_data.h"
#include "core/kzv_base_label.h"
#include "tests/items/item_bench.h"

#include <gtest/gtest.h>

// Code items bound to the label's data take its values when labels are printed.

namespace {

const char* kItems = R"({"items": [{"code": "Café 42", "lines": [{"lot": "L1"}, {"lot": "L2"}]}]})";

void LinkData(TBenchLabel& aLabel) {
    TKZVData& data = *aLabel.Data();
    data.SetJson(kItems);
    data.SetDataSel(QStringLiteral("items"));
    data.SetLinkData(true);
    data.PrepareData();
}

TEST(CodeBinding, CodesTakeTheDataValueThroughTheCodePage) {
    TBenchLabel label;
    LinkData(label);
    auto& linear = *label.NewItem<TFakeBarcode>();
    auto& pdf = *label.NewItem<TFakePDF417>();
    auto& matrix = *label.NewItem<TFakeDataMatrix>();
    auto& qr = *label.NewItem<TFakeQRCode>();
    for (IKZVData* item : std::initializer_list<IKZVData*>{&linear, &pdf, &matrix, &qr})
        item->SetData(TKZVFillType::ftNone, QStringLiteral("{code"), QString());
    for (TKZVBaseItem* item : std::initializer_list<TKZVBaseItem*>{&linear, &pdf, &matrix, &qr}) {
        EXPECT_TRUE(item->IsData());
        item->UpdateData(true);
    }
    // The é becomes the single byte 0xE9 in the three items that hold bytes; the QR item holds a
    // QString and ends up with a plain e.
    EXPECT_EQ(linear.BarCode(), QByteArray("Caf\xe9 42"));
    EXPECT_EQ(pdf.Code(), QByteArray("Caf\xe9 42"));
    EXPECT_EQ(matrix.Code(), QByteArray("Caf\xe9 42"));
    EXPECT_EQ(qr.Code(), QStringLiteral("Cafe 42"));
    // the renderer's size calculation ran on the new data
    EXPECT_EQ(pdf.UsedCWords(), 5);  // "Caf 42": the byte 0xE9 is left out
    // 21 modules a side is the smallest QR symbol, version 1.
    EXPECT_EQ(qr.Modules().Rows, 21);
}

TEST(CodeBinding, PolyRunsTakeTheirValuesFromTheDataOrADetail) {
    TBenchLabel label;
    LinkData(label);
    auto& own = *label.NewItem<TFakePoly>();
    own.SetData(QStringLiteral("¬items"));
    own.AddElement(QStringLiteral("code"), QString()).SetField(QStringLiteral("{code"));
    auto& detail = *label.NewItem<TFakePoly>();
    detail.SetData(QStringLiteral(":lines"));
    TKZVDataPoly& lot = detail.AddElement(QStringLiteral("lot"), QString());
    lot.SetField(QStringLiteral("{lot"));
    lot.SetIA(QStringLiteral("10"));
    // Puts the detail on its first row, so {lot gives L1 and the IA 10 in front makes 10L1.
    label.Data()->FirstDetail(QStringLiteral("lines"));
    EXPECT_TRUE(own.IsData());
    EXPECT_EQ(own.GetResText(), "code");  // not printing
    label.IncludeState(TKZorvekState::lsPrint);
    EXPECT_EQ(own.GetResText(), QStringLiteral("Café 42"));
    EXPECT_EQ(detail.GetResText(), "10L1");
    own.UpdateData(false);
    EXPECT_EQ(own.GetItem(1)->Text(), QStringLiteral("Café 42"));
}

}  // namespace
