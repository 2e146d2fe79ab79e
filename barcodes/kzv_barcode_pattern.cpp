#include "barcodes/kzv_barcode.h"
#include "barcodes/kzv_barcode_engine.h"
#include "barcodes/kzv_barcode_symbols.h"

#include <array>

namespace BarcodeEngine {

QByteArray Pattern(const QByteArray& calCode, TKZVBarType codeType, TKZV128AutoType auto128, bool showNumbers,
                   bool checkSum, const TBarCharTable& table) {
    using enum TKZVBarType;
    TPatternWriter out(calCode.size() * 12 + 32);
    switch (codeType) {
        case btEAN13: AppendEan13(out, calCode, showNumbers); break;
        case btEAN8: AppendEan8(out, calCode, showNumbers); break;
        case btUPCA: AppendUpcA(out, calCode, showNumbers); break;
        case btUPCE0: AppendUpcE(out, calCode, showNumbers); break;
        case btCODE39: AppendCode39(out, calCode); break;
        case btCODE39EX:
            // The check character is a Code 39 character already: it is not expanded.
            if (checkSum && !calCode.isEmpty())
                AppendCode39(out, ExpandCode39(calCode.chopped(1)) + calCode.back());
            else
                AppendCode39(out, ExpandCode39(calCode));
            break;
        case btCODE93: AppendCode93(out, calCode); break;
        case btCODE93EX: AppendCode93(out, ExpandCode93(calCode)); break;
        case btCODABAR: AppendCodabar(out, calCode); break;
        case btEAN128A:
        case btEAN128B:
        case btEAN128C:
        case btCODE128A:
        case btCODE128B:
        case btCODE128C: AppendCode128(out, calCode, codeType); break;
        case btEAN128AUTO:
        case btCODE128AUTO: AppendCode128Auto(out, calCode, codeType, auto128, table); break;
        case btINTER_25: AppendInterleaved25(out, calCode); break;
        case btINDUS_25: AppendIndustrial25(out, calCode); break;
        case btMATRIX_25: AppendMatrix25(out, calCode); break;
        case btCODE11: AppendCode11(out, calCode); break;
        case btMSI: AppendMsi(out, calCode); break;
        case btPOSTNET: AppendPostnet(out, calCode); break;
    }
    return out.Take();
}

}  // namespace BarcodeEngine

namespace {

struct TBarData {
    bool Valid;
    TKZVDrawBar Kind;
    TKZVDrawWidth Width;
};

// Pattern characters "0" to "D" (codes 48 to 68); ":" to "@" are not pattern characters.
constexpr std::array<TBarData, 21> BarDataTable = [] {
    using enum TKZVDrawBar;
    using enum TKZVDrawWidth;
    std::array<TBarData, 21> t{};
    constexpr TKZVDrawWidth widths[4] = {dw0, dw1, dw2, dw3};
    for (int w = 0; w < 4; ++w) {
        t[w] = {true, dbW, widths[w]};
        t[5 + w] = {true, dbB, widths[w]};
        t[17 + w] = {true, dbB2, widths[w]};
    }
    t[4] = {true, dbEW, dw0};
    t[9] = {true, dbEB, dw0};
    return t;
}();

template <size_t N>
void Positions(const QByteArray& pattern, float narrow, float factor, const int (&counts)[N],
               const std::array<float*, N>& outputs) {
    const float wide = narrow * factor;
    const float widths[4] = {narrow, wide, wide * 3 / 2, wide * 2};
    BarcodeEngine::TextPositions<float>(pattern, widths, 0.0f, counts, outputs);
}

}  // namespace

QByteArray TBarcode::FillBarPattern(const QByteArray& calCode, TKZVBarType codeType, TKZV128AutoType auto128,
                                    bool showNumbers, bool checkSum) {
    return BarcodeEngine::Pattern(calCode, codeType, auto128, showNumbers, checkSum, KZVBarCharTable);
}

void TBarcode::FillBarData(char cde, TKZVDrawWidth& width, TKZVDrawBar& kind) {
    const int index = cde - '0';
    if (index < 0 || index >= static_cast<int>(BarDataTable.size()) || !BarDataTable[index].Valid) return;
    width = BarDataTable[index].Width;
    kind = BarDataTable[index].Kind;
}

void TBarcode::UPCEPos(const QByteArray& pattern, float narrow, float factor, float& text1, float& text2) {
    Positions(pattern, narrow, factor, BarcodeEngine::UpcECounts, {&text1, &text2});
}

void TBarcode::UPCAPos(const QByteArray& pattern, float narrow, float factor, float& text1, float& text2,
                       float& text3) {
    Positions(pattern, narrow, factor, BarcodeEngine::UpcACounts, {&text1, &text2, &text3});
}

void TBarcode::Ean13Pos(const QByteArray& pattern, float narrow, float factor, float& text1, float& text2) {
    Positions(pattern, narrow, factor, BarcodeEngine::Ean13Counts, {&text1, &text2});
}

void TBarcode::Ean8Pos(const QByteArray& pattern, float narrow, float factor, float& text1, float& text2) {
    Positions(pattern, narrow, factor, BarcodeEngine::Ean8Counts, {&text1, &text2});
}
