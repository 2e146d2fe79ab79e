/*
 * Turns text into Code 128 bar widths for a fixed set A, B or C. Lookup columns computed at
 * compile time map bytes to symbol values, and the writer sends each value's widths out while
 * adding it to a weighted sum. A writer serves one symbol: Start comes first, then the data, then
 * Finish, and nothing resets the sum or weight in between.
 */
#include "barcodes/kzv_barcode_code128.h"

#include "barcodes/kzv_barcode_code128_tables.h"

namespace BarcodeEngine {

namespace {

// Value of each byte in one character column (first row wins), 0 (space) where absent.
constexpr std::array<uint8_t, 256> ColumnIndex(uint8_t TCode128Row::*column) {
    std::array<uint8_t, 256> index{};
    // Walks the rows backwards so that the lowest value is stored last and wins when a byte occurs
    // twice.
    for (size_t v = Code128Table.size(); v-- > 0;) index[Code128Table[v].*column] = static_cast<uint8_t>(v);
    return index;
}

constexpr auto SetAValues = ColumnIndex(&TCode128Row::A);
constexpr auto SetBValues = ColumnIndex(&TCode128Row::B);
constexpr auto ExtendedValues = ColumnIndex(&TCode128Row::Extended);

constexpr bool PairsAreValues() {
    for (int v = 0; v < 100; ++v)
        if (Code128Table[v].Pair[0] != '0' + v / 10 || Code128Table[v].Pair[1] != '0' + v % 10) return false;
    return true;
}
// EmitPair uses the number a digit pair forms directly as the symbol value, which holds only while
// rows 0 to 99 are in this order.
static_assert(PairsAreValues());

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

TCode128Writer::TCode128Writer(TPatternWriter& out) : fOut(out) {}

void TCode128Writer::Start(int start, bool gs1) {
    fOut.PutWidths(Code128StartWidths(start));
    // The start code counts once without advancing the weight, so the first symbol after it also
    // has weight 1: start s, then 33 and 34, sums to s + 33 + 68. In GS1 mode FNC1 takes that
    // first weight and the data begin at 2.
    fSum += start;
    fGs1 = gs1;
    if (gs1) Emit(Code128Fnc1);
}

void TCode128Writer::Emit(int value) {
    fOut.PutWidths(Code128Table[value].Widths);
    fSum += value * fWeight++;
}

void TCode128Writer::EmitA(char c) {
    Emit(fGs1 && c == Gs1Separator ? Code128Fnc1 : SetAValues[static_cast<uint8_t>(c)]);
}

void TCode128Writer::EmitB(char c) {
    Emit(fGs1 && c == Gs1Separator ? Code128Fnc1 : SetBValues[static_cast<uint8_t>(c)]);
}

void TCode128Writer::EmitExtended(char c) {
    Emit(fGs1 && c == Gs1Separator ? Code128Fnc1 : ExtendedValues[static_cast<uint8_t>(c)]);
}

void TCode128Writer::EmitPair(char first, char second) {
    // A pair that is not two digits is encoded as "00".
    Emit(IsDigit(first) && IsDigit(second) ? (first - '0') * 10 + (second - '0') : 0);
}

void TCode128Writer::Finish() {
    // Bypasses Emit, since the check symbol must not enter the sum it is derived from.
    fOut.PutWidths(Code128Table[fSum % Code128CheckModulus].Widths);
    fOut.PutWidths(Code128Stop);
}

void AppendCode128(TPatternWriter& out, const QByteArray& text, TKZVBarType codeType) {
    using enum TKZVBarType;
    const bool gs1 = codeType == btEAN128A || codeType == btEAN128B || codeType == btEAN128C;
    const bool setA = codeType == btEAN128A || codeType == btCODE128A;
    const bool setB = codeType == btEAN128B || codeType == btCODE128B;
    TCode128Writer writer(out);
    writer.Start(setA ? Code128StartA : setB ? Code128StartB : Code128StartC, gs1);
    if (setA || setB) {
        for (char c : text) setA ? writer.EmitA(c) : writer.EmitB(c);
    } else {
        // A trailing odd character is not encoded; in GS1-128 neither is the odd last digit of
        // a field (such data are refused as invalid), and the separator is FNC1.
        const qsizetype n = text.size();
        // In GS1 mode "123", separator, "45" gives 12, FNC1, 45. Looking one character ahead keeps
        // the separator out of a pair, where it would become "00" and the field boundary would be
        // lost.
        for (qsizetype i = 0; i < n;) {
            if (gs1 && text[i] == Gs1Separator) {
                writer.Emit(Code128Fnc1);
                ++i;
            } else if (i + 1 < n && !(gs1 && text[i + 1] == Gs1Separator)) {
                writer.EmitPair(text[i], text[i + 1]);
                i += 2;
            } else {
                ++i;
            }
        }
    }
    writer.Finish();
}

}  // namespace BarcodeEngine
