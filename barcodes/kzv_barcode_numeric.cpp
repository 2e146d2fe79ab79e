#include "barcodes/kzv_barcode_digits.h"
#include "barcodes/kzv_barcode_other_tables.h"
#include "barcodes/kzv_barcode_symbols.h"

namespace BarcodeEngine {

namespace {

char Element(char flag, char narrow, char wide) { return flag == '1' ? wide : narrow; }

}  // namespace

void AppendInterleaved25(TPatternWriter& out, const QByteArray& text) {
    out.Put("5050");
    // The first digit of a pair sets the bars, the second the spaces; an odd last digit is not encoded.
    for (qsizetype i = 0; i + 1 < text.size(); i += 2) {
        const std::string_view bars = TwoOf5Flags[DigitAt(text, i)];
        const std::string_view spaces = TwoOf5Flags[DigitAt(text, i + 1)];
        for (size_t k = 0; k < 5; ++k) {
            out.Put(Element(bars[k], '5', '6'));
            out.Put(Element(spaces[k], '0', '1'));
        }
    }
    out.Put("605");
}

void AppendIndustrial25(TPatternWriter& out, const QByteArray& text) {
    out.Put("606050");
    for (qsizetype i = 0; i < text.size(); ++i)
        for (char flag : TwoOf5Flags[DigitAt(text, i)]) out.Put(flag == '1' ? "60" : "50");
    out.Put("605060");
}

void AppendMatrix25(TPatternWriter& out, const QByteArray& text) {
    out.Put("705050");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const std::string_view flags = TwoOf5Flags[DigitAt(text, i)];
        for (size_t k = 0; k < 5; ++k) out.Put(k % 2 == 0 ? Element(flags[k], '5', '6') : Element(flags[k], '0', '1'));
        out.Put('0');
    }
    out.Put("70505");
}

void AppendCode11(TPatternWriter& out, const QByteArray& text) {
    out.Put(Code11Table[Code11StartStop]);
    out.Put('1');
    for (qsizetype i = 0; i < text.size(); ++i) {
        out.Put(Code11Table[text[i] == '-' ? Code11Dash : static_cast<size_t>(DigitAt(text, i))]);
        out.Put('1');
    }
    out.Put(Code11Table[Code11StartStop]);
}

void AppendMsi(TPatternWriter& out, const QByteArray& text) {
    out.Put("81");
    for (qsizetype i = 0; i < text.size(); ++i) out.Put(MsiTable[DigitAt(text, i)]);
    out.Put("636");
}

void AppendPostnet(TPatternWriter& out, const QByteArray& text) {
    out.Put("51");
    for (qsizetype i = 0; i < text.size(); ++i) out.Put(PostnetTable[DigitAt(text, i)]);
    out.Put("5");
}

}  // namespace BarcodeEngine
