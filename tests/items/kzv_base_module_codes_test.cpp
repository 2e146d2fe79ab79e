/*
 * Tests two kinds of module code through fake items on a bench label: the rows and columns of the
 * symbol, the item's extent in thousandths of a millimetre, and the SVG it draws. A setter changes
 * the item, a measurement or an encoding change renews the symbol, and the test then reads
 * modules, corner points or decoded text. The last test also sends an item without a symbol
 * through the binary and the JSON form of its label.
 */
#include "tests/items/item_bench.h"
#include "tests/items/svg_raster.h"

#include <gtest/gtest.h>

#include <functional>

// The Data Matrix and QR Code items: modules, sizes and data that fits no symbol.

namespace {

TEST(BaseDataMatrix, NewItemIsEncodedAndSized) {
    TBenchLabel label;
    TFakeDataMatrix code(label);
    EXPECT_EQ(code.Code(), "DMatrix");
    EXPECT_EQ(code.Modules().Rows, 14);
    EXPECT_EQ(code.Modules().Cols, 14);
    // columns x 0.3 mm + 2 x 2 mm
    EXPECT_EQ(code.GetPoint(2).bX, 14 * 300 + 4000);
    EXPECT_EQ(code.GetPoint(2).bY, 14 * 300 + 4000);
}

TEST(BaseDataMatrix, RatioSetsTheModuleHeightWithoutALowerLimit) {
    TBenchLabel label;
    TFakeDataMatrix code(label);
    code.SetRatio(2);
    code.SetBarWidth(0.4f);
    EXPECT_EQ(code.BaseBarHeight(), 800);
    // 0.1 x 300 gives 30, and the height keeps it, far below the 190 at which the width stops in
    // the next case.
    TFakeDataMatrix fresh(label);
    fresh.SetRatio(0.1f);  // of 0.3 mm
    EXPECT_EQ(fresh.BaseBarHeight(), 30);
    fresh.SetRatio(0);
    fresh.SetBarWidth(0.1f);
    // 0.1 mm would be 100, so the width has a floor of 0.19 mm even where the height has none.
    EXPECT_EQ(fresh.BaseBarWidth(), 190);
}

TEST(BaseQRCode, NewItemIsVersionOne) {
    TBenchLabel label;
    TFakeQRCode code(label);
    EXPECT_EQ(code.Code(), "QR");
    EXPECT_EQ(code.Modules().Rows, 21);
    EXPECT_EQ(code.Modules().Cols, 21);
    // 21 modules x 300 plus two paddings of 2000 make 6300 + 4000 = 10300.
    EXPECT_EQ(code.GetPoint(2).bX, 10300);
    EXPECT_EQ(code.GetPoint(2).bY, 10300);
}

TEST(BaseQRCode, CodeLosesOnlyItsAcuteAccents) {
    TBenchLabel label;
    TFakeQRCode code(label);
    code.SetCode(QStringLiteral("áéíóú ÁÉÍÓÚ ñ ü"));
    EXPECT_EQ(code.Code(), QStringLiteral("aeiou AEIOU ñ ü"));
    // a record keeps what it holds
    const char* json = R"({"Type":15,"Code":"Qué","BarWidth":0.3,"BarHeight":0.3})";
    TBenchLabel other;
    EXPECT_EQ(dynamic_cast<TFakeQRCode&>(ReadJsonRecord(other, json)).Code(), QStringLiteral("Qué"));
}

TEST(BaseQRCode, EncodingEncodesAtOnceTheCodeAtTheNextMeasurement) {
    TBenchLabel label;
    TFakeQRCode code(label);
    code.SetCode(QStringLiteral("12345678901234567890123456789012345"));
    EXPECT_EQ(code.Modules().Rows, 21);  // still "QR"
    code.SetEncoding(KZVQRCode::TQRCodeEncoding::Numeric);
    EXPECT_EQ(code.Modules().Rows, 21);  // 35 digits fit version 1 in numeric mode
    // Both symbols have 21 rows, so the count cannot tell the old one from the new; only decoding
    // the drawing shows that the digits were encoded.
    EXPECT_EQ(DecodeSvgRects(SvgOf(code), ZXing::BarcodeFormat::QRCode), "12345678901234567890123456789012345");
}

TEST(BaseQRCode, RatioRaisesTheModuleHeightToItsLeast) {
    TBenchLabel label;
    TFakeQRCode code(label);
    code.SetRatio(0.5f);
    // 0.5 x 300 would be 150, so the result is the floor of 190, which the Data Matrix height does
    // not have.
    EXPECT_EQ(code.BaseBarHeight(), 190);
}

// Data no symbol holds leaves the item without one: no exception, only the
// background, the size of its paddings, and nothing of the symbol before.
TEST(ModuleCodes, DataBeyondTheLargestSymbolDrawsNothingAndReopens) {
    struct Case {
        const char* name;
        std::function<TKZVModuleCode&(TBenchLabel&)> make;
        // Overfilling is a function for each kind because one SetCode is given bytes and the other
        // a string, so the call needs the concrete type.
        std::function<void(TKZVModuleCode&)> overfill;
    };
    const Case cases[] = {
        {"Data Matrix", [](TBenchLabel& l) -> TKZVModuleCode& { return *l.NewItem<TFakeDataMatrix>(); },
         [](TKZVModuleCode& c) { dynamic_cast<TFakeDataMatrix&>(c).SetCode(QByteArray(2000, 'x')); }},
        {"QR Code", [](TBenchLabel& l) -> TKZVModuleCode& { return *l.NewItem<TFakeQRCode>(); },
         [](TKZVModuleCode& c) { dynamic_cast<TFakeQRCode&>(c).SetCode(QString(3000, u'x')); }},
    };
    for (const Case& c : cases) {
        TBenchLabel label;
        TKZVModuleCode& code = c.make(label);
        code.SetBase(1, 20000, 30000);
        code.CalcSize(1);
        // A symbol must exist first, or the empty modules expected below would prove nothing about
        // clearing it.
        ASSERT_GT(code.Modules().Rows, 0) << c.name;
        EXPECT_NO_THROW(c.overfill(code)) << c.name;
        EXPECT_NO_THROW(code.CalcSize(1)) << c.name;
        EXPECT_EQ(code.Modules(), TKZVModules{}) << c.name;
        // The corner stays at (20000, 30000) and two paddings of 2000 on each axis end the item at
        // (24000, 34000).
        EXPECT_EQ(code.BoundsRect(), TKZVRect::Create(20000, 30000, 24000, 34000)) << c.name;
        EXPECT_EQ(SvgOf(code), QStringLiteral(R"(<rect x="20" y="30" width="4" height="4"  fill="#FFFFFF")"
                                              R"( stroke-width="0"/>)"))
            << c.name;
        TBenchLabel binary;
        EXPECT_NO_THROW(binary.LoadBinary(label.SaveBinary())) << c.name;
        // Items are numbered from 1, and the count is asserted before GetItem(1) is used.
        ASSERT_EQ(binary.ItemsCount(), 1) << c.name;
        EXPECT_EQ(binary.GetItem(1)->BoundsRect(), code.BoundsRect()) << c.name;
        TBenchLabel json;
        EXPECT_NO_THROW(json.LoadJson(label.GetJsonString(false).toUtf8())) << c.name;
        ASSERT_EQ(json.ItemsCount(), 1) << c.name;
        EXPECT_EQ(json.GetItem(1)->BoundsRect(), code.BoundsRect()) << c.name;
    }
}

}  // namespace
