#include "barcodes/kzv_barcode_digits.h"
#include "barcodes/kzv_barcode_other_tables.h"
#include "barcodes/kzv_barcode_symbols.h"

namespace BarcodeEngine {

namespace {

char Element(char flag, char narrow, char wide) {
    return flag == '1' ? wide : narrow;
}

}  // namespace

void AppendInterleaved25(QByteArray& out, const QByteArray& text) {
    Append(out, "5050");
    // The first digit of a pair sets the bars, the second the spaces; an odd last digit is not encoded.
    for (qsizetype i = 0; i + 1 < text.size(); i += 2) {
        const std::string_view bars = TwoOf5Flags[DigitAt(text, i)];
        const std::string_view spaces = TwoOf5Flags[DigitAt(text, i + 1)];
        for (size_t k = 0; k < 5; ++k) {
            out.append(Element(bars[k], '5', '6'));
            out.append(Element(spaces[k], '0', '1'));
        }
    }
    Append(out, "605");
}

void AppendIndustrial25(QByteArray& out, const QByteArray& text) {
    Append(out, "606050");
    for (qsizetype i = 0; i < text.size(); ++i)
        for (char flag : TwoOf5Flags[DigitAt(text, i)]) Append(out, flag == '1' ? "60" : "50");
    Append(out, "605060");
}

void AppendMatrix25(QByteArray& out, const QByteArray& text) {
    Append(out, "705050");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const std::string_view flags = TwoOf5Flags[DigitAt(text, i)];
        for (size_t k = 0; k < 5; ++k) out.append(k % 2 == 0 ? Element(flags[k], '5', '6') : Element(flags[k], '0', '1'));
        out.append('0');
    }
    Append(out, "70505");
}

void AppendCode11(QByteArray& out, const QByteArray& text) {
    Append(out, Code11Table[Code11StartStop]);
    out.append('1');
    for (qsizetype i = 0; i < text.size(); ++i) {
        Append(out, Code11Table[text[i] == '-' ? Code11Dash : static_cast<size_t>(DigitAt(text, i))]);
        out.append('1');
    }
    Append(out, Code11Table[Code11StartStop]);
}

void AppendMsi(QByteArray& out, const QByteArray& text) {
    Append(out, "81");
    for (qsizetype i = 0; i < text.size(); ++i) Append(out, MsiTable[DigitAt(text, i)]);
    Append(out, "636");
}

void AppendPostnet(QByteArray& out, const QByteArray& text) {
    Append(out, "51");
    for (qsizetype i = 0; i < text.size(); ++i) Append(out, PostnetTable[DigitAt(text, i)]);
    Append(out, "5");
}

}  // namespace BarcodeEngine
