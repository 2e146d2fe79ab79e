#include "legacy/zvbarcode.h"
#include "legacy/zvdatamatrix.h"
#include "legacy/zvelement_rows.h"
#include "legacy/zvpdf417.h"
#include "legacy/zvpolytext.h"
#include "legacy/zvqrcode.h"
#include "legacy/zvqrcodepoly.h"

namespace {

using namespace ZVRows;

const QStringList kBarNames{"EAN13",    "EAN8",     "UPCA",     "UPCE0",      "CODE39",     "CODE39EX",
                            "CODE93",   "CODE93EX", "CODABAR",  "EAN128A",    "EAN128B",    "EAN128C",
                            "CODE128A", "CODE128B", "CODE128C", "INTER_25",   "INDUS_25",   "MATRIX_25",
                            "CODE11",   "MSI",      "POSTNET",  "EAN128AUTO", "CODE128AUTO"};
const QStringList kEncodingNames{"Automatic", "Numeric", "Alphanumeric", "ISO88591", "UTF8NoBOM", "UTF8BOM"};

template <typename E>
TZVPropInfo WideRow(const char* aName, const QString& (E::*aGet)() const, void (E::*aSet)(const QString&)) {
    return Row<E>(
        aName, pkString, [aGet](const E& e) { return (e.*aGet)(); },
        [aSet](E& e, const QVariant& v) { (e.*aSet)(v.toString()); });
}

template <typename E>
TZVPropInfo EditPolyRow() {
    return Row<E>(
        "EditPoly", pkString, [](const E& e) { return QString::fromLatin1(e.EditPoly()); }, [](E&, const QVariant&) {});
}

template <typename E>
TZVPropInfo IntegerRow(const char* aName, int16_t (E::*aGet)() const, void (E::*aSet)(int16_t)) {
    return Row<E>(
        aName, pkInteger, [aGet](const E& e) { return int((e.*aGet)()); },
        [aSet](E& e, const QVariant& v) { (e.*aSet)(int16_t(std::clamp(v.toInt(), -32768, 32767))); });
}

// The bar settings a barcode and a poly text both publish.
template <typename E>
Rows BarRows() {
    return {EnumRow("CodeType", &E::CodeType, &E::SetCodeType, kBarNames),
            FloatRow("BarWidth", &E::BarWidth, &E::SetBarWidth),
            FloatRow("Distance", &E::Distance, &E::SetDistance),
            FloatRow("BHeight", &E::BHeight, &E::SetBHeight),
            FloatRow("LeftMargin", &E::LeftMargin, &E::SetLeftMargin),
            FloatRow("TopMargin", &E::TopMargin, &E::SetTopMargin),
            FloatRow("Factor", &E::Factor, &E::SetFactor),
            BoolRow("ShowNumber", &E::ShowNumber, &E::SetShowNumber),
            BoolRow("Checksum", &E::Checksum, &E::SetChecksum)};
}

// Module width, row height (unless aRowHeight is false), margins and, with aRatio, the ratio.
template <typename E>
Rows SizeRows(bool aRowHeight, bool aRatio) {
    Rows rows{FloatRow("BarWidth", &E::BarWidth, &E::SetBarWidth),
              FloatRow("LeftMargin", &E::LeftMargin, &E::SetLeftMargin),
              FloatRow("TopMargin", &E::TopMargin, &E::SetTopMargin)};
    if (aRowHeight) rows.push_back(FloatRow("BHeight", &E::BHeight, &E::SetBHeight));
    if (aRatio) rows.push_back(FloatRow("Ratio", &E::Ratio, &E::SetRatio));
    return rows;
}

TZVElementClass BarCodeClass() {
    return {TZVEle::deBar, QStringLiteral("TZVBarCode"),
            [](TZVCustomLab& aOwner) { return std::make_unique<TZVBarCode>(aOwner, TZVMadeBy::Reader); },
            Rows{IDRow(), AngleRow(), FloatRow("FontHeight", &TZVData::FontHeight, &TZVData::SetFontHeight),
                 AnsiRow("FontName", &TZVData::FontName, &TZVData::SetFontName),
                 AnsiRow("BarCode", &TZVBarCode::BarCode, &TZVBarCode::SetBarCode)} +
                BarRows<TZVBarCode>() + DataRows()};
}

TZVElementClass PolyTextClass() {
    return {TZVEle::dePolyText, QStringLiteral("TZVPolyText"),
            [](TZVCustomLab& aOwner) { return std::make_unique<TZVPolyText>(aOwner, TZVMadeBy::Reader, false); },
            Rows{IDRow(), AngleRow(), EditPolyRow<TZVPolyText>(),
                 BoolRow("IsBarcode", &TZVPolyText::IsBarcode, &TZVPolyText::SetIsBarcode),
                 EnumRow<TZVPolyText, TTextAlign>(
                     "TextAlign", &TZVElement::TextAlign, &TZVPolyText::SetTextAlign,
                     {"taLeBo", "taCeBo", "taRiBo", "taLeTo", "taCeTo", "taRiTo", "taLeCe", "taCeCe", "taRiCe"})} +
                BarRows<TZVPolyText>() + BaseEx1DRows()};
}

TZVElementClass Pdf417Class() {
    using E = TZVPdf417;
    return {TZVEle::dePdf417, QStringLiteral("TZVPdf417"),
            [](TZVCustomLab& aOwner) { return std::make_unique<E>(aOwner, TZVMadeBy::Reader); },
            Rows{IDRow(), AngleRow(), AnsiRow("Code", &E::Code, &E::SetCode),
                 EnumRow("CorrectionLevel", &E::CorrectionLevel, &E::SetCorrectionLevel,
                         {"Level0", "Level1", "Level2", "Level3", "Level4", "Level5", "Level6", "Level7", "Level8",
                          "Auto"}),
                 IntegerRow("RowCount", &E::RowCount, &E::SetRowCount),
                 IntegerRow("ColCount", &E::ColCount, &E::SetColCount),
                 BoolRow("Truncated", &E::Truncated, &E::SetTruncated)} +
                SizeRows<E>(true, true) + DataRows()};
}

TZVElementClass DataMatrixClass() {
    using E = TZVDataMatrix;
    return {TZVEle::deDataMatrix, QStringLiteral("TZVDataMatrix"),
            [](TZVCustomLab& aOwner) { return std::make_unique<E>(aOwner, TZVMadeBy::Reader); },
            Rows{IDRow(), AngleRow(), AnsiRow("Code", &E::Code, &E::SetCode)} + SizeRows<E>(true, true) + DataRows()};
}

TZVElementClass QRCodeClass() {
    using E = TZVQRCode;
    return {TZVEle::deQRCode, QStringLiteral("TZVQRCode"),
            [](TZVCustomLab& aOwner) { return std::make_unique<E>(aOwner, TZVMadeBy::Reader); },
            Rows{IDRow(), AngleRow(), WideRow("Code", &E::Code, &E::SetCode),
                 EnumRow("Encoding", &E::Encoding, &E::SetEncoding, kEncodingNames)} +
                SizeRows<E>(true, true) + DataRows()};
}

TZVElementClass QRCodePolyClass() {
    using E = TZVQRCodePoly;
    return {TZVEle::deQRCodePoly, QStringLiteral("TZVQRCodePoly"),
            [](TZVCustomLab& aOwner) { return std::make_unique<E>(aOwner, TZVMadeBy::Reader, false); },
            Rows{IDRow(), AngleRow(), WideRow("Code", &E::Code, &E::SetCode),
                 EnumRow("Encoding", &E::Encoding, &E::SetEncoding, kEncodingNames), EditPolyRow<E>()} +
                SizeRows<E>(false, false) + BaseEx1DRows()};
}

}  // namespace

std::vector<TZVElementClass> ZVCodeElementClasses() {
    return {BarCodeClass(), PolyTextClass(), Pdf417Class(), DataMatrixClass(), QRCodeClass(), QRCodePolyClass()};
}
