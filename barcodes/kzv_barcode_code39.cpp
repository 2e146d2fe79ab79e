/*
 * Encodes Code 39, Code 93 and Codabar text into bar patterns, and supplies the full-ASCII
 * expansion and the Code 39 check character. Characters are found through row indexes computed at
 * compile time from the symbology tables. The append functions neither expand text nor add a Code
 * 39 check character, so both must be in the text beforehand, whereas Code 93 computes its two
 * check characters while writing.
 */
#include "barcodes/kzv_barcode_code39_tables.h"
#include "barcodes/kzv_barcode_code93_tables.h"
#include "barcodes/kzv_barcode_digits.h"
#include "barcodes/kzv_barcode_other_tables.h"
#include "barcodes/kzv_barcode_symbols.h"

#include "platform/exceptions.h"

namespace BarcodeEngine {

namespace {

// Row of each byte in a table keyed by character (first row wins), -1 where absent.
template <typename Table>
constexpr std::array<int8_t, 256> RowIndex(const Table& rows) {
    std::array<int8_t, 256> index{};
    index.fill(-1);
    // Runs from the last row to the first so that the first of two equal characters keeps its row.
    for (size_t r = rows.size(); r-- > 0;) index[static_cast<uint8_t>(rows[r].Character)] = static_cast<int8_t>(r);
    return index;
}

constexpr auto Code39Rows = RowIndex(Code39Table);
constexpr auto Code93Rows = RowIndex(Code93Table);
constexpr auto CodabarRows = RowIndex(CodabarTable);

int RowOf(const std::array<int8_t, 256>& index, char c, const char* symbology) {
    const int row = index[static_cast<uint8_t>(c)];
    // Thrown while a symbol is being written, so the writer may already hold the start and the
    // characters before this one.
    if (row < 0)
        throw EConvertError(QStringLiteral("'%1' cannot be encoded in %2").arg(QChar::fromLatin1(c)).arg(symbology));
    return row;
}

template <typename MapShift>
QByteArray ExpandFullAscii(const QByteArray& text, MapShift mapShift) {
    QByteArray expanded;
    expanded.reserve(text.size() * 2);
    for (char c : text) {
        const auto code = static_cast<uint8_t>(c);
        // Codes from 128 up have no expansion and are left out of the result.
        if (code >= Code39FullAscii.size()) continue;
        for (char e : Code39FullAscii[code]) expanded.append(mapShift(e));
    }
    return expanded;
}

// Each character followed by a narrow gap, between start and stop characters.
template <typename Table>
void AppendWithGaps(TPatternWriter& out, const QByteArray& text, const Table& table,
                    const std::array<int8_t, 256>& rows, char start, char stop, char gap, const char* symbology) {
    out.Put(table[RowOf(rows, start, symbology)].Pattern);
    out.Put(gap);
    for (char c : text) {
        out.Put(table[RowOf(rows, c, symbology)].Pattern);
        out.Put(gap);
    }
    // No gap follows the stop character, as gaps only separate neighbouring characters.
    out.Put(table[RowOf(rows, stop, symbology)].Pattern);
}

// Code 93 check character: weights 1 to maxWeight from the rightmost character, modulo 47.
int Code93Check(const QByteArray& text, int firstWeight, int maxWeight, int start) {
    int sum = start;
    int weight = firstWeight;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        sum += RowOf(Code93Rows, text[i], "Code 93") * weight;
        // The weight wraps to 1 after maxWeight, so with a limit of 20 the 21st character from the
        // right counts once again.
        weight = weight == maxWeight ? 1 : weight + 1;
    }
    return sum % 47;
}

}  // namespace

QByteArray ExpandCode39(const QByteArray& text) {
    return ExpandFullAscii(text, [](char c) { return c; });
}

// The shift characters are replaced after the lookup: "a" expands to "+A" and comes out as "}A".
QByteArray ExpandCode93(const QByteArray& text) { return ExpandFullAscii(text, Code93Shift); }

char Code39Check(const QByteArray& text) {
    int sum = 0;
    // Characters without a row add nothing here, although AppendCode39 raises an error for them.
    for (char c : text)
        if (const int row = Code39Rows[static_cast<uint8_t>(c)]; row >= 0) sum += Code39Table[row].Value;
    const int value = sum % 43;
    // "0" precedes "*", which also has value 0, so a zero remainder never yields the start/stop
    // character: "%1" sums to 43 and gives "0".
    for (const auto& row : Code39Table)
        if (row.Value == value) return row.Character;
    return '0';
}

void AppendCode39(TPatternWriter& out, const QByteArray& text) {
    AppendWithGaps(out, text, Code39Table, Code39Rows, '*', '*', '0', "Code 39");
}

void AppendCodabar(TPatternWriter& out, const QByteArray& text) {
    AppendWithGaps(out, text, CodabarTable, CodabarRows, 'A', 'B', '0', "Codabar");
}

void AppendCode93(TPatternWriter& out, const QByteArray& text) {
    out.PutWidths(Code93Start);
    for (char c : text) out.PutWidths(Code93Table[RowOf(Code93Rows, c, "Code 93")].Widths);
    // AIM USS Code 93: C weights 1 to 20, K weights 1 to 15 with C weighted 1.
    const int c = Code93Check(text, 1, 20, 0);
    // C is not appended to the text; passing it as the starting sum gives it weight 1, and the
    // text begins at weight 2. For "AB", C is 11 + 2 x 10 = 31 and K is 31 + 2 x 11 + 3 x 10 = 83,
    // modulo 47 = 36.
    const int k = Code93Check(text, 2, 15, c);
    out.PutWidths(Code93Table[c].Widths);
    out.PutWidths(Code93Table[k].Widths);
    out.PutWidths(Code93Stop);
}

}  // namespace BarcodeEngine
