/*
 * Builds code items with known content, renders them to SVG and has ZXing decode the drawn
 * rectangles, so the check covers encoding and drawing together. The helpers Linear, Matrix, Pdf
 * and Poly set the properties first and call CalcSize last. The table pairs each built item with a
 * format and the expected text. The test makes a new label and item for both angles, so no state
 * passes from one reading to the next.
 */
#include "tests/items/item_bench.h"
#include "tests/items/svg_raster.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// Each code item drawn from its own SVG output and read back by ZXing,
// upright and turned a quarter.

namespace {

using ZXing::BarcodeFormat;

// The format is handed to the decoder with the drawing, so a symbol has to read as the kind named
// here.
struct TDecodeCase {
    const char* name;
    BarcodeFormat format;
    std::function<TKZVBaseItem&(TBenchLabel&)> make;
    std::string expected;
};

TFakeBarcode& Linear(TBenchLabel& aLabel, TKZVBarType aType, const QByteArray& aCode, float aFactor,
                     bool aCheckSum = false) {
    auto& code = *aLabel.NewItem<TFakeBarcode>();
    code.SetBase(1, 40000, 60000);
    code.SetCodeType(aType);
    code.SetBarWidthFactor(aFactor);
    code.SetChecksum(aCheckSum);
    code.SetBarCode(aCode);
    code.CalcSize(2);
    return code;
}

// Code has to be named at the call, because it cannot be deduced from a lambda. With it named, the
// lambda converts to the std::function, which runs once between placing the item and sizing it.
template <typename Code>
Code& Matrix(TBenchLabel& aLabel, const std::function<void(Code&)>& aSet) {
    auto& code = *aLabel.NewItem<Code>();
    code.SetBase(1, 40000, 60000);
    aSet(code);
    code.CalcSize(1);
    return code;
}

TFakePDF417& Pdf(TBenchLabel& aLabel, const QByteArray& aText, TKZVPdf417CorrectionLevel aLevel, int16_t aCols = 0) {
    // Capturing by reference is fine here: Matrix calls the lambda before it returns, while the
    // arguments still exist.
    return Matrix<TFakePDF417>(aLabel, [&](TFakePDF417& code) {
        code.SetCode(aText);
        code.SetCorrectionLevel(aLevel);
        code.SetColCount(aCols);
    });
}

TFakePoly& Poly(TBenchLabel& aLabel, TKZVPolyType aType,
                std::initializer_list<std::pair<const char*, const char*>> aRuns) {
    auto& poly = *aLabel.NewItem<TFakePoly>();
    poly.SetBase(1, 40000, 60000);
    poly.SetPolyType(aType);
    poly.SetCodeType(TKZVBarType::btCODE128B);
    // Each run has an IA that goes in front of its text, and the runs are joined in order: {"",
    // "ABC"} and {"-", "123"} read back as ABC-123.
    for (const auto& [ia, text] : aRuns)
        poly.AddElement(QString::fromUtf8(text), QString()).SetIA(QString::fromUtf8(ia));
    // The bar form gets a width factor of 2, the QR form 0.
    poly.SetBarWidthFactor(aType == TKZVPolyType::poBarcode ? 2.0f : 0.0f);
    poly.SetPaddingX(3);
    poly.CalcSize(0);
    return poly;
}

const TDecodeCase kDecodeCases[] = {
    {"EAN-13", BarcodeFormat::EAN13,
     [](TBenchLabel& l) -> TKZVBaseItem& { return Linear(l, TKZVBarType::btEAN13, "400638133393", 2, true); },
     "4006381333931"},
    {"UPC-A", BarcodeFormat::UPCA,
     [](TBenchLabel& l) -> TKZVBaseItem& { return Linear(l, TKZVBarType::btUPCA, "036000291452", 2); }, "036000291452"},
    {"Code 39", BarcodeFormat::Code39,
     [](TBenchLabel& l) -> TKZVBaseItem& { return Linear(l, TKZVBarType::btCODE39, "KZV-39 OK", 3); }, "KZV-39 OK"},
    {"Code 128 automatic", BarcodeFormat::Code128,
     [](TBenchLabel& l) -> TKZVBaseItem& { return Linear(l, TKZVBarType::btCODE128AUTO, "Label 30001234 ok", 2); },
     "Label 30001234 ok"},
    {"PDF417 level 2", BarcodeFormat::PDF417,
     [](TBenchLabel& l) -> TKZVBaseItem& {
         return Pdf(l, "PDF417 item, level two", TKZVPdf417CorrectionLevel::Level2);
     },
     "PDF417 item, level two"},
    {"PDF417 level 5", BarcodeFormat::PDF417,
     [](TBenchLabel& l) -> TKZVBaseItem& {
         return Pdf(l, "PDF417 item 0123456789012345, level five", TKZVPdf417CorrectionLevel::Level5);
     },
     "PDF417 item 0123456789012345, level five"},
    {"PDF417 of 6 columns", BarcodeFormat::PDF417,
     [](TBenchLabel& l) -> TKZVBaseItem& { return Pdf(l, "Six fixed columns", TKZVPdf417CorrectionLevel::Auto, 6); },
     "Six fixed columns"},
    {"Data Matrix", BarcodeFormat::DataMatrix,
     [](TBenchLabel& l) -> TKZVBaseItem& {
         return Matrix<TFakeDataMatrix>(l, [](TFakeDataMatrix& c) { c.SetCode("Data Matrix item 2026"); });
     },
     "Data Matrix item 2026"},
    {"QR Code", BarcodeFormat::QRCode,
     [](TBenchLabel& l) -> TKZVBaseItem& {
         return Matrix<TFakeQRCode>(l, [](TFakeQRCode& c) { c.SetCode(QStringLiteral("QR code item, ZXing")); });
     },
     "QR code item, ZXing"},
    {"poly-text barcode", BarcodeFormat::Code128,
     [](TBenchLabel& l) -> TKZVBaseItem& {
         return Poly(l, TKZVPolyType::poBarcode, {{"", "ABC"}, {"-", "123"}});
     },
     "ABC-123"},
    {"poly-text QR Code", BarcodeFormat::QRCode,
     [](TBenchLabel& l) -> TKZVBaseItem& {
         // The two literals below are joined by the compiler into one expected text of 22
         // characters: 01 with its 14 digits, then 10 with LOT7.
         return Poly(l, TKZVPolyType::poQR, {{"01", "09501101530003"}, {"10", "LOT7"}});
     },
     "0109501101530003"
     "10LOT7"},
};

TEST(CodeZXing, EveryCodeItemReadsBackFromItsSvgUprightAndTurned) {
    for (const TDecodeCase& c : kDecodeCases)
        for (TKZVAngle angle : {TKZVAngle::ag0, TKZVAngle::ag90}) {
            TBenchLabel label;
            TKZVBaseItem& item = c.make(label);
            dynamic_cast<IKZVAngle&>(item).SetAngle(angle);
            const QString svg = SvgOf(item);
            // The enum value counts quarter turns, so multiplying by 90 shows degrees in the
            // failure message.
            EXPECT_EQ(DecodeSvgRects(svg, c.format), c.expected) << c.name << " at " << static_cast<int>(angle) * 90;
        }
}

}  // namespace
