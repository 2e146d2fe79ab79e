/*
 * Builds the class entries for barcodes, poly text, PDF417, Data Matrix and the two QR code
 * elements. A function for each class hands MakeClass a stored type code, a factory, the parent's
 * lineage and its own property rows, and MakeClass puts the inherited rows in front. The templates
 * before them make rows, or groups of rows, for whichever element type E has the matching
 * accessors. The rows only store accessors, which run later, when a property is read or written on
 * an element. Row order is the order of publication, so moving a row changes what a reader of the
 * table sees.
 */
#include "legacy/zvbarcode.h"
#include "legacy/zvdatamatrix.h"
#include "legacy/zvelement_rows.h"
#include "legacy/zvpdf417.h"
#include "legacy/zvpolytext.h"
#include "legacy/zvqrcode.h"
#include "legacy/zvqrcodepoly.h"

namespace {

using namespace ZVRows;

// EnumRow takes a name's position here as its ordinal, so the order must follow the enumeration
// behind CodeType. The 23 names allow ordinals 0 to 22: 0 is EAN13, 22 is CODE128AUTO, and a write
// of 23 is ignored.
const QStringList kBarNames{"EAN13",    "EAN8",     "UPCA",     "UPCE0",      "CODE39",     "CODE39EX",
                            "CODE93",   "CODE93EX", "CODABAR",  "EAN128A",    "EAN128B",    "EAN128C",
                            "CODE128A", "CODE128B", "CODE128C", "INTER_25",   "INDUS_25",   "MATRIX_25",
                            "CODE11",   "MSI",      "POSTNET",  "EAN128AUTO", "CODE128AUTO"};
// Six names, so EncodingRow accepts ordinals 0 (Automatic) to 5 (UTF8BOM).
const QStringList kEncodingNames{"Automatic", "Numeric", "Alphanumeric", "ISO88591", "UTF8NoBOM", "UTF8BOM"};

// Text passes as QString both ways, without the code page conversion of AnsiRow.
template <typename E>
TZVPropInfo WideRow(const char* aName, const QString& (E::*aGet)() const, void (E::*aSet)(const QString&)) {
    return Row<E>(
        aName, pkString, [aGet](const E& e) { return (e.*aGet)(); },
        [aSet](E& e, const QVariant& v) { (e.*aSet)(v.toString()); });
}

// The setter is empty on purpose of the row's shape: Set can be called as on other rows, but the
// element stays as it was.
template <typename E>
TZVPropInfo EditPolyRow() {
    return Row<E>(
        "EditPoly", pkString, [](const E& e) { return QString::fromLatin1(e.EditPoly()); }, [](E&, const QVariant&) {});
}

// For 16-bit accessors, where IntRow serves 32-bit ones. The value is clamped before it is
// narrowed, because a bare cast would wrap: 40000 reaches the setter as 32767, not as -25536.
template <typename E>
TZVPropInfo IntegerRow(const char* aName, int16_t (E::*aGet)() const, void (E::*aSet)(int16_t)) {
    return Row<E>(
        aName, pkInteger, [aGet](const E& e) { return int((e.*aGet)()); },
        [aSet](E& e, const QVariant& v) { (e.*aSet)(int16_t(std::clamp(v.toInt(), -32768, 32767))); });
}

// The bar settings a barcode and a poly text both publish.
template <typename E>
Rows BarRows() {
    return {EnumRow("CodeType", "TZVBar", &E::CodeType, &E::SetCodeType, kBarNames),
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
    // The flags are tested at run time, so E needs BHeight and Ratio accessors even when their
    // rows are left out, as for TZVQRCodePoly. That class gets three rows from here; true for both
    // flags gives five.
    if (aRowHeight) rows.push_back(FloatRow("BHeight", &E::BHeight, &E::SetBHeight));
    if (aRatio) rows.push_back(FloatRow("Ratio", &E::Ratio, &E::SetRatio));
    return rows;
}

template <typename E>
TZVPropInfo EncodingRow() {
    return EnumRow("Encoding", "TQRCodeEncoding", &E::Encoding, &E::SetEncoding, kEncodingNames);
}

TZVElementClass BarCodeClass() {
    // The font accessors are TZVData's, but their rows stand in this class's own list, so
    // DeclaredIn names TZVBarCode for them.
    return MakeClass(TZVEle::deBar, "TZVBarCode", Reader<TZVBarCode>(), Data(),
                     Rows{IDRow(), AngleRow(), FloatRow("FontHeight", &TZVData::FontHeight, &TZVData::SetFontHeight),
                          AnsiRow("FontName", &TZVData::FontName, &TZVData::SetFontName),
                          AnsiRow("BarCode", &TZVBarCode::BarCode, &TZVBarCode::SetBarCode)} +
                         BarRows<TZVBarCode>());
}

TZVElementClass PolyTextClass() {
    // The factory is written out because Reader passes two constructor arguments and this call
    // needs a third. TextAlign spells out EnumRow's template arguments since its getter is named
    // through TZVElement and its setter through TZVPolyText, which could otherwise deduce two
    // different classes for E.
    return MakeClass(
        TZVEle::dePolyText, "TZVPolyText",
        [](TZVCustomLab& aOwner) { return std::make_unique<TZVPolyText>(aOwner, TZVMadeBy::Reader, false); },
        BaseEx1D(),
        Rows{IDRow(), AngleRow(), EditPolyRow<TZVPolyText>(),
             BoolRow("IsBarcode", &TZVPolyText::IsBarcode, &TZVPolyText::SetIsBarcode),
             EnumRow<TZVPolyText, TTextAlign>(
                 "TextAlign", "TTextAlign", &TZVElement::TextAlign, &TZVPolyText::SetTextAlign,
                 {"taLeBo", "taCeBo", "taRiBo", "taLeTo", "taCeTo", "taRiTo", "taLeCe", "taCeCe", "taRiCe"})} +
            BarRows<TZVPolyText>());
}

TZVElementClass Pdf417Class() {
    using E = TZVPdf417;
    return MakeClass(
        TZVEle::dePdf417, "TZVPdf417", Reader<E>(), Data(),
        Rows{
            IDRow(), AngleRow(), AnsiRow("Code", &E::Code, &E::SetCode),
            EnumRow("CorrectionLevel", "TZVPdf417CorrectionLevel", &E::CorrectionLevel, &E::SetCorrectionLevel,
                    {"Level0", "Level1", "Level2", "Level3", "Level4", "Level5", "Level6", "Level7", "Level8", "Auto"}),
            IntegerRow("RowCount", &E::RowCount, &E::SetRowCount),
            IntegerRow("ColCount", &E::ColCount, &E::SetColCount),
            BoolRow("Truncated", &E::Truncated, &E::SetTruncated)} +
            SizeRows<E>(true, true));
}

TZVElementClass DataMatrixClass() {
    using E = TZVDataMatrix;
    return MakeClass(TZVEle::deDataMatrix, "TZVDataMatrix", Reader<E>(), Data(),
                     Rows{IDRow(), AngleRow(), AnsiRow("Code", &E::Code, &E::SetCode)} + SizeRows<E>(true, true));
}

TZVElementClass QRCodeClass() {
    using E = TZVQRCode;
    return MakeClass(
        TZVEle::deQRCode, "TZVQRCode", Reader<E>(), Data(),
        Rows{IDRow(), AngleRow(), WideRow("Code", &E::Code, &E::SetCode), EncodingRow<E>()} + SizeRows<E>(true, true));
}

TZVElementClass QRCodePolyClass() {
    using E = TZVQRCodePoly;
    // The parent is BaseEx1D, not Data, so the Data and FieldName rows of TZVQRCode are absent
    // here.
    return MakeClass(
        TZVEle::deQRCodePoly, "TZVQRCodePoly",
        [](TZVCustomLab& aOwner) { return std::make_unique<E>(aOwner, TZVMadeBy::Reader, false); }, BaseEx1D(),
        Rows{IDRow(), AngleRow(), WideRow("Code", &E::Code, &E::SetCode), EncodingRow<E>(), EditPolyRow<E>()} +
            SizeRows<E>(false, false));
}

}  // namespace

// The name lists above are initialised at program start, so a static object in another source file
// must not call this from its own initialiser: the lists might not exist yet.
std::vector<TZVElementClass> ZVCodeElementClasses() {
    return {BarCodeClass(), PolyTextClass(), Pdf417Class(), DataMatrixClass(), QRCodeClass(), QRCodePolyClass()};
}
