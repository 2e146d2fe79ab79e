#include "barcodes/kzv_pdf417.h"

#include "barcodes/kzv_pdf417_compaction.h"
#include "barcodes/kzv_pdf417_ecc.h"
#include "platform/exceptions.h"

#include <algorithm>
#include <bit>

QByteArray TPDF417::GetValid(const QByteArray& fCode) {
    QByteArray valid;
    valid.reserve(fCode.size());
    for (const char c : fCode)
        if (c >= 32 && c <= 126) valid.append(c);
    return valid;
}

bool TPDF417::Encode(TCodeWords& aWords, const QByteArray& aCode, int32_t& aUsedCWords) {
    const QByteArray text = GetValid(aCode);
    aUsedCWords = 1;
    if (text.isEmpty()) return false;
    aUsedCWords = Pdf417Compact(aWords, text, TPdf417Variant::pvCurrent);
    return true;
}

int TPDF417::GetCorrecLevel(TKZVPdf417CorrectionLevel aCorrecL, int32_t aUsedCWords) {
    if (aCorrecL != TKZVPdf417CorrectionLevel::Auto) return static_cast<int>(aCorrecL);
    if (aUsedCWords <= 40) return 2;
    if (aUsedCWords <= 160) return 3;
    if (aUsedCWords <= 320) return 4;
    return 5;
}

namespace {

int SmallestColumns(int rows, int e, int used) {
    int c = 1;
    while (c <= TPDF417::kMaxColumns && c * rows - e <= used) ++c;
    return c;
}

int SmallestRows(int cols, int e, int used) {
    int r = TPDF417::kMinRows;
    while (r <= TPDF417::kMaxRows && cols * r - e <= used) ++r;
    return r;
}

// Rows grow one step ahead of columns until the capacity reaches the used words.
void GrowBoth(int e, int used, int& cols, int& rows) {
    cols = 1;
    rows = TPDF417::kMinRows;
    while (cols * rows - e < used && (rows < TPDF417::kMaxRows || cols < TPDF417::kMaxColumns)) {
        if (rows < TPDF417::kMaxRows) ++rows;
        if (cols < TPDF417::kMaxColumns && cols * rows - e < used) ++cols;
    }
}

bool Fits(int cols, int rows, int e, int used) {
    return cols >= 1 && cols <= TPDF417::kMaxColumns && rows >= TPDF417::kMinRows && rows <= TPDF417::kMaxRows &&
           cols * rows - e >= used && cols * rows <= TPDF417::kMaxWords;
}

// The smallest size with room for total words within the symbol's limits, keeping a given
// (positive) side; ties go to more columns.
bool SmallestFitting(int total, int givenCols, int givenRows, int& cols, int& rows) {
    int best = 0;
    for (int c = TPDF417::kMaxColumns; c >= 1; --c) {
        if (givenCols > 0 && c != givenCols) continue;
        const int r = givenRows > 0 ? givenRows : std::max(TPDF417::kMinRows, (total + c - 1) / c);
        if (!Fits(c, r, total, 0) || (best && c * r >= best)) continue;
        best = c * r;
        cols = c;
        rows = r;
    }
    return best > 0;
}

}  // namespace

bool TPDF417::AdjustSize(uint16_t& fXCount, uint16_t& fYCount, int32_t fNumErrorCWords, int32_t fUsedCWords,
                         int16_t fCols, int16_t fRows) {
    const int e = fNumErrorCWords;
    const int used = fUsedCWords;
    fXCount = 0;
    fYCount = 0;
    if (e < 0 || e > kMaxWords || used < 0 || used > kMaxWords) return false;
    int c = fCols;
    int r = fRows;
    if (fCols > 0 && fRows <= 0)
        r = SmallestRows(c, e, used);  // the capacity must exceed the used words
    else if (fCols <= 0 && fRows > 0)
        c = SmallestColumns(r, e, used);
    else if (fCols <= 0)
        GrowBoth(e, used, c, r);
    // Data, pads and error correction together form one code of at most 928 words. Where the
    // steps above pass a limit, the smallest size on the same path that holds the words serves.
    bool fits = Fits(c, r, e, used);
    if (!fits && (fCols <= 0 || fRows <= 0))
        fits = SmallestFitting(used + e, std::max<int>(fCols, 0), std::max<int>(fRows, 0), c, r);
    if (!fits) return false;
    fXCount = static_cast<uint16_t>(c);
    fYCount = static_cast<uint16_t>(r);
    return true;
}

void TPDF417::CalculateECC(TCodeWords& aWords, int32_t NumCodewords, int32_t ECCLen) {
    if (ECCLen < 2 || ECCLen > 512 || !std::has_single_bit(static_cast<uint32_t>(ECCLen)) || NumCodewords < 0 ||
        NumCodewords + ECCLen > static_cast<int32_t>(aWords.size()))
        throw ERangeError(QStringLiteral("PDF417 error correction of %1 words after %2 words does not fit")
                              .arg(ECCLen)
                              .arg(NumCodewords));
    TPdf417Ecc::Compute(aWords.data(), NumCodewords, std::countr_zero(static_cast<uint32_t>(ECCLen)) - 1);
}

void TPDF417::BytesToBase900(const uint8_t* S, std::array<int32_t, 5>& A) {
    std::array<int32_t, 6> number{};
    for (int i = 0; i < 6; ++i) number[i] = S[i];
    for (int digit = 4; digit >= 0; --digit) {
        int32_t rest = 0;
        for (auto& b : number) {
            const int32_t value = rest * 256 + b;
            b = value / 900;
            rest = value % 900;
        }
        A[digit] = rest;
    }
}
