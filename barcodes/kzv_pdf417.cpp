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

// The smallest size with room for total words and no more than kMaxWords; ties go to more columns.
bool SmallestFitting(int total, int& cols, int& rows) {
    int best = 0;
    for (int c = TPDF417::kMaxColumns; c >= 1; --c) {
        const int r = std::max(TPDF417::kMinRows, (total + c - 1) / c);
        if (r > TPDF417::kMaxRows || c * r > TPDF417::kMaxWords || (best && c * r >= best)) continue;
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
    int c = fCols;
    int r = fRows;
    // A given side grows until the capacity exceeds the used words; where that step passes the
    // word limit, the size one step smaller serves when it holds the words exactly.
    if (fCols > 0 && fRows <= 0) {
        r = SmallestRows(c, e, fUsedCWords);
        if (c * r > kMaxWords && r > kMinRows && c * (r - 1) - e == fUsedCWords) --r;
    } else if (fCols <= 0 && fRows > 0) {
        c = SmallestColumns(r, e, fUsedCWords);
        if (c * r > kMaxWords && c > 1 && (c - 1) * r - e == fUsedCWords) --c;
    } else if (fCols <= 0) {
        // Rows grow one step ahead of columns.
        c = 1;
        r = kMinRows;
        while (c * r - e < fUsedCWords && (r < kMaxRows || c < kMaxColumns)) {
            if (r < kMaxRows) ++r;
            if (c < kMaxColumns && c * r - e < fUsedCWords) ++c;
        }
        // The steps can overshoot the word limit where another shape still holds the words.
        if (c * r > kMaxWords && fUsedCWords + e <= kMaxWords) SmallestFitting(fUsedCWords + e, c, r);
    }
    // Data, pads and error correction together form one code of at most 928 words.
    const bool fits =
        c >= 1 && c <= kMaxColumns && r >= kMinRows && r <= kMaxRows && c * r - e >= fUsedCWords && c * r <= kMaxWords;
    fXCount = fits ? static_cast<uint16_t>(c) : 0;
    fYCount = fits ? static_cast<uint16_t>(r) : 0;
    return fits;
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
