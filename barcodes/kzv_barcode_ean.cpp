#include "barcodes/kzv_barcode_digits.h"
#include "barcodes/kzv_barcode_ean_tables.h"
#include "barcodes/kzv_barcode_symbols.h"

namespace BarcodeEngine {

namespace {

// Digits first..last (0-based, inclusive) from one number set.
void AppendDigits(TPatternWriter& out, const QByteArray& text, qsizetype first, qsizetype last,
                  const std::array<std::string_view, 10>& set) {
    for (qsizetype i = first; i <= last; ++i) out.Put(set[DigitAt(text, i)]);
}

// Edge guard, left digits in set A, centre guard, right digits in set C, edge guard.
void AppendTwoHalves(TPatternWriter& out, const QByteArray& text, qsizetype first, qsizetype half, bool showNumbers) {
    out.Put(EanEdgeGuard[showNumbers]);
    AppendDigits(out, text, first, first + half - 1, EanSetA);
    out.Put(EanCentreGuard[showNumbers]);
    AppendDigits(out, text, first + half, first + 2 * half - 1, EanSetC);
    out.Put(EanEdgeGuard[showNumbers]);
}

}  // namespace

void AppendEan13(TPatternWriter& out, const QByteArray& text, bool showNumbers) {
    // The first digit is not drawn: it selects the number sets of digits 2 to 7.
    const std::string_view parity = Ean13Parity[DigitAt(text, 0)];
    out.Put(EanEdgeGuard[showNumbers]);
    for (qsizetype i = 1; i <= 6; ++i) out.Put((parity[i - 1] == 'A' ? EanSetA : EanSetB)[DigitAt(text, i)]);
    out.Put(EanCentreGuard[showNumbers]);
    AppendDigits(out, text, 7, 12, EanSetC);
    out.Put(EanEdgeGuard[showNumbers]);
}

void AppendEan8(TPatternWriter& out, const QByteArray& text, bool showNumbers) {
    AppendTwoHalves(out, text, 0, 4, showNumbers);
}

void AppendUpcA(TPatternWriter& out, const QByteArray& text, bool showNumbers) {
    AppendTwoHalves(out, text, 0, 6, showNumbers);
}

void AppendUpcE(TPatternWriter& out, const QByteArray& text, bool showNumbers) {
    // The number system digit is not drawn; the check digit (8th) sets the parities, and number
    // system 1 swaps even and odd (GS1 General Specifications, UPC-E).
    const std::string_view parity = UpcEParity[DigitAt(text, 7)];
    const char even = DigitAt(text, 0) == 1 ? 'O' : 'E';
    out.Put(EanEdgeGuard[showNumbers]);
    for (qsizetype i = 1; i <= 6; ++i) out.Put((parity[i - 1] == even ? EanSetB : EanSetA)[DigitAt(text, i)]);
    out.Put(UpcEEndGuard[showNumbers]);
}

QByteArray UpcEToUpcA(const QByteArray& upcE) {
    // UPC-E zero suppression (GS1 General Specifications), undone by the last data digit.
    const QByteArray ns = upcE.left(1);
    const QByteArray d = upcE.mid(1, 6);
    switch (d[5]) {
        case '0':
        case '1':
        case '2': return ns + d.left(2) + d[5] + "0000" + d.mid(2, 3);
        case '3': return ns + d.left(3) + "00000" + d.mid(3, 2);
        case '4': return ns + d.left(4) + "00000" + d[4];
        default: return ns + d.left(5) + "0000" + d[5];
    }
}

}  // namespace BarcodeEngine
