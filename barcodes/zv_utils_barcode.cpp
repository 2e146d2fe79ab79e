#include "barcodes/zv_utils_barcode.h"

#include "barcodes/kzv_barcode_engine.h"
#include "core/kzv_round.h"
#include "platform/codepage.h"
#include "platform/exceptions.h"

#include <QString>
#include <array>

namespace {

constexpr std::array<TKZVBarType, 23> KZVBars = [] {
    using enum TKZVBarType;
    return std::array<TKZVBarType, 23>{btEAN13,    btEAN8,     btUPCA,     btUPCE0,      btCODE39,     btCODE39EX,
                                       btCODE93,   btCODE93EX, btCODABAR,  btEAN128A,    btEAN128B,    btEAN128C,
                                       btCODE128A, btCODE128B, btCODE128C, btINTER_25,   btINDUS_25,   btMATRIX_25,
                                       btCODE11,   btMSI,      btPOSTNET,  btEAN128AUTO, btCODE128AUTO};
}();

// Each byte tested as the character it stands for in the system code page.
const TBarCharTable& ZVBarCharTable() {
    static const TBarCharTable table = MakeBarCharTable([](std::string_view chars, uint8_t byte) {
        return QString::fromLatin1(chars.data(), static_cast<qsizetype>(chars.size())).contains(AnsiToChar(byte));
    });
    return table;
}

TKZV128AutoType ToKZV(TZV128AutoType auto128) { return static_cast<TKZV128AutoType>(static_cast<uint8_t>(auto128)); }

// Width codes 1 to 4 in device units: code 2 rounded half to even, code 3 truncated.
template <size_t N>
void Positions(const QByteArray& code, int32_t narrow, int32_t start, float factor, const int (&counts)[N],
               const std::array<int64_t*, N>& outputs) {
    const int64_t wide = KZVRound(static_cast<double>(narrow) * factor);
    const int64_t widths[4] = {narrow, wide, wide * 3 / 2, wide * 2};
    BarcodeEngine::TextPositions<int64_t>(code, widths, start, counts, outputs);
}

}  // namespace

TKZVBarType ZVToKZVBar(TZVBar barType) {
    const auto ordinal = static_cast<size_t>(barType);
    if (ordinal >= KZVBars.size()) throw ERangeError(QStringLiteral("Invalid legacy barcode type %1").arg(ordinal));
    return KZVBars[ordinal];
}

QByteArray ZVBarCodeText(const QByteArray& code, TZVBar barType, bool checkSum, bool ignoreParentheses,
                         bool /*isPolyText*/, QByteArray& digitCtrl, TZV128AutoType& auto128) {
    TKZV128AutoType chosen = TKZV128AutoType::at128None;
    const QByteArray text = BarcodeEngine::Prepare(code, ZVToKZVBar(barType), checkSum, ignoreParentheses, digitCtrl,
                                                   chosen, ZVBarCharTable());
    auto128 = static_cast<TZV128AutoType>(static_cast<uint8_t>(chosen));
    return text;
}

QByteArray ZVBarPattern(const QByteArray& code, TZVBar barType, TZV128AutoType auto128, bool showNumber,
                        bool checkSum) {
    return BarcodeEngine::Pattern(code, ZVToKZVBar(barType), ToKZV(auto128), showNumber, checkSum, ZVBarCharTable());
}

bool ZVBarDataValid(const QByteArray& code, TZVBar barType, bool checkSum, bool ignoreParentheses) {
    return BarcodeEngine::IsValid(code, ZVToKZVBar(barType), checkSum, ignoreParentheses, ZVBarCharTable());
}

TDigitControl ZVCheckSumMod(const QByteArray& s, TZVCheckType checkType) {
    return TBarcode::CheckSumMod(s, static_cast<TKZVCheckType>(static_cast<uint8_t>(checkType)));
}

int32_t ZVDigitSum(int32_t n) {
    int32_t sum = 0;
    for (; n > 0; n /= 10) sum += n % 10;
    return sum;
}

void ZVUpcETextPositions(const QByteArray& code, int32_t narrow, int32_t start, float factor, int64_t& text1,
                         int64_t& text2) {
    Positions(code, narrow, start, factor, BarcodeEngine::UpcECounts, {&text1, &text2});
}

void ZVUpcATextPositions(const QByteArray& code, int32_t narrow, int32_t start, float factor, int64_t& text1,
                         int64_t& text2, int64_t& text3) {
    Positions(code, narrow, start, factor, BarcodeEngine::UpcACounts, {&text1, &text2, &text3});
}

void ZVEan13TextPositions(const QByteArray& code, int32_t narrow, int32_t start, float factor, int64_t& text1,
                          int64_t& text2) {
    Positions(code, narrow, start, factor, BarcodeEngine::Ean13Counts, {&text1, &text2});
}

void ZVEan8TextPositions(const QByteArray& code, int32_t narrow, int32_t start, float factor, int64_t& text1,
                         int64_t& text2) {
    Positions(code, narrow, start, factor, BarcodeEngine::Ean8Counts, {&text1, &text2});
}
