#include "barcodes/kzv_qrcode_mask.h"

#include "barcodes/kzv_qrcode_matrix.h"

#include <climits>
#include <cstdlib>

namespace KZVQRCode {

namespace {

// Penalty weights N1 to N4: ISO/IEC 18004 7.8.3.1.
constexpr int kN1 = 3;
constexpr int kN2 = 3;
constexpr int kN3 = 40;
constexpr int kN4 = 10;

// Cell i of line `line`: rows when Vertical is false, columns otherwise.
template <bool Vertical>
uint8_t Cell(const T2DByteArray& m, int line, int i) {
    return Vertical ? m[i][line] : m[line][i];
}

template <bool Vertical>
int RunPenalty(const T2DByteArray& m, int lines, int length) {
    int penalty = 0;
    for (int line = 0; line < lines; ++line) {
        int run = 0;
        uint8_t previous = TByteMatrix::kUnset;
        for (int i = 0; i < length; ++i) {
            const uint8_t cell = Cell<Vertical>(m, line, i);
            if (cell == previous) {
                ++run;
                continue;
            }
            if (run >= 5) penalty += kN1 + (run - 5);
            previous = cell;
            run = 1;
        }
        if (run >= 5) penalty += kN1 + (run - 5);
    }
    return penalty;
}

template <bool Vertical>
bool IsLight(const T2DByteArray& m, int line, int from, int to) {
    for (int i = from; i < to; ++i)
        if (Cell<Vertical>(m, line, i) != 0) return false;
    return true;
}

template <bool Vertical>
int FinderPenalty(const T2DByteArray& m, int lines, int length) {
    static constexpr uint8_t kPattern[7] = {1, 0, 1, 1, 1, 0, 1};
    int hits = 0;
    for (int line = 0; line < lines; ++line)
        for (int i = 0; i + 6 < length; ++i) {
            int k = 0;
            while (k < 7 && Cell<Vertical>(m, line, i + k) == kPattern[k]) ++k;
            if (k < 7) continue;
            if ((i + 10 < length && IsLight<Vertical>(m, line, i + 7, i + 11)) ||
                (i - 4 >= 0 && IsLight<Vertical>(m, line, i - 4, i)))
                ++hits;
        }
    return hits * kN3;
}

}  // namespace

bool TMaskUtil::GetDataMaskBit(int maskPattern, int x, int y) {
    switch (maskPattern) {
    case 0: return (x + y) % 2 == 0;
    case 1: return y % 2 == 0;
    case 2: return x % 3 == 0;
    case 3: return (x + y) % 3 == 0;
    case 4: return (y / 2 + x / 3) % 2 == 0;
    case 5: return (x * y) % 2 + (x * y) % 3 == 0;
    case 6: return ((x * y) % 2 + (x * y) % 3) % 2 == 0;
    case 7: return ((x * y) % 3 + (x + y) % 2) % 2 == 0;
    default: return true;
    }
}

int TMaskUtil::PenaltyRule1(const TByteMatrix& matrix) {
    const auto& m = matrix.GetArray();
    return RunPenalty<false>(m, matrix.Height(), matrix.Width()) +
           RunPenalty<true>(m, matrix.Width(), matrix.Height());
}

int TMaskUtil::PenaltyRule2(const TByteMatrix& matrix) {
    const auto& m = matrix.GetArray();
    int blocks = 0;
    for (int y = 0; y + 1 < matrix.Height(); ++y)
        for (int x = 0; x + 1 < matrix.Width(); ++x) {
            const uint8_t v = m[y][x];
            if (v == m[y][x + 1] && v == m[y + 1][x] && v == m[y + 1][x + 1]) ++blocks;
        }
    return blocks * kN2;
}

int TMaskUtil::PenaltyRule3(const TByteMatrix& matrix) {
    const auto& m = matrix.GetArray();
    return FinderPenalty<false>(m, matrix.Height(), matrix.Width()) +
           FinderPenalty<true>(m, matrix.Width(), matrix.Height());
}

int TMaskUtil::PenaltyRule4(const TByteMatrix& matrix) {
    int dark = 0;
    for (const auto& row : matrix.GetArray())
        for (uint8_t cell : row) dark += cell == 1;
    const int total = matrix.Width() * matrix.Height();
    if (total == 0) return 0;
    return kN4 * (10 * std::abs(2 * dark - total) / total);
}

int MaskPenalty(const TByteMatrix& matrix) {
    return TMaskUtil::PenaltyRule1(matrix) + TMaskUtil::PenaltyRule2(matrix) + TMaskUtil::PenaltyRule3(matrix) +
           TMaskUtil::PenaltyRule4(matrix);
}

int SelectMask(const TBitArray& dataBits, const TErrorCorrectionLevel& ecLevel, int version,
               TByteMatrix& matrix) {
    int bestPenalty = INT_MAX;
    int bestMask = -1;
    for (int mask = 0; mask < 8; ++mask) {
        TMatrixUtil().BuildMatrix(dataBits, ecLevel, version, mask, matrix);
        const int penalty = MaskPenalty(matrix);
        if (penalty < bestPenalty) {
            bestPenalty = penalty;
            bestMask = mask;
        }
    }
    return bestMask;
}

}  // namespace KZVQRCode
