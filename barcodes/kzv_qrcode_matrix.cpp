#include "barcodes/kzv_qrcode_matrix.h"

#include "barcodes/kzv_qrcode_mask.h"
#include "barcodes/kzv_qrcode_version.h"

#include <array>
#include <bit>

namespace KZVQRCode {

namespace {

// ISO/IEC 18004 6.3.3 and 6.3.6.
// clang-format off
constexpr uint8_t kFinderPattern[7 * 7] = {
    1, 1, 1, 1, 1, 1, 1,
    1, 0, 0, 0, 0, 0, 1,
    1, 0, 1, 1, 1, 0, 1,
    1, 0, 1, 1, 1, 0, 1,
    1, 0, 1, 1, 1, 0, 1,
    1, 0, 0, 0, 0, 0, 1,
    1, 1, 1, 1, 1, 1, 1,
};
// clang-format on
// clang-format off
constexpr uint8_t kAlignmentPattern[5 * 5] = {
    1, 1, 1, 1, 1,
    1, 0, 0, 0, 1,
    1, 0, 1, 0, 1,
    1, 0, 0, 0, 1,
    1, 1, 1, 1, 1,
};
// clang-format on
constexpr uint8_t kSeparator[8] = {0, 0, 0, 0, 0, 0, 0, 0};

// Format information cells in bit order, bit 0 first: ISO/IEC 18004 figure 25.
// clang-format off
constexpr std::array<std::array<int, 2>, 15> kFormatInformationCells{{
    {8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 7}, {8, 8},
    {7, 8}, {5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {0, 8},
}};
// clang-format on

constexpr unsigned kFormatGenerator = 0x537;  // x^10 + x^8 + x^5 + x^4 + x^2 + x + 1
constexpr unsigned kFormatMask = 0x5412;
constexpr unsigned kVersionGenerator = 0x1F25;  // x^12 + x^11 + x^10 + x^9 + x^8 + x^5 + x^2 + 1

// Remainder of value * x^(degree of generator) divided by generator.
unsigned BchRemainder(unsigned value, unsigned generator) {
    const int n = static_cast<int>(std::bit_width(generator));
    value <<= n - 1;
    while (static_cast<int>(std::bit_width(value)) >= n)
        value ^= generator << (static_cast<int>(std::bit_width(value)) - n);
    return value;
}

}  // namespace

int TMatrixUtil::FormatInformation(const TErrorCorrectionLevel& ecLevel, int maskPattern) {
    if (maskPattern < 0 || maskPattern > 7 || ecLevel.Bits() < 0 || ecLevel.Bits() > 3) return -1;
    const unsigned value = static_cast<unsigned>(ecLevel.Bits() * 8 + maskPattern);
    return static_cast<int>(((value << 10) | BchRemainder(value, kFormatGenerator)) ^ kFormatMask);
}

int TMatrixUtil::VersionInformation(int version) {
    const unsigned value = static_cast<unsigned>(version);
    return static_cast<int>((value << 12) | BchRemainder(value, kVersionGenerator));
}

void TMatrixUtil::BuildMatrix(const TBitArray& dataBits, const TErrorCorrectionLevel& ecLevel, int version,
                              int maskPattern, TByteMatrix& matrix) {
    BuildFunctionPatterns(ecLevel, version, maskPattern, matrix);
    const std::vector<TDataModule> modules = DataModules(matrix);
    if (static_cast<size_t>(dataBits.GetSize()) > modules.size()) fMatrixUtilError = true;
    // Data bit i into module i, 0 once the bits run out, inverted where the mask says so.
    for (size_t i = 0; i < modules.size(); ++i) {
        const TDataModule m = modules[i];
        const bool bit = i < static_cast<size_t>(dataBits.GetSize()) && dataBits.Get(static_cast<int>(i));
        matrix.SetBoolean(m.x, m.y, bit != (maskPattern != -1 && TMaskUtil::GetDataMaskBit(maskPattern, m.x, m.y)));
    }
}

void TMatrixUtil::BuildFunctionPatterns(const TErrorCorrectionLevel& ecLevel, int version, int maskPattern,
                                        TByteMatrix& matrix) {
    matrix.Clear(TByteMatrix::kUnset);
    EmbedFinderPatterns(matrix);
    EmbedDarkModule(matrix);
    EmbedAlignmentPatterns(version, matrix);
    EmbedTimingPatterns(matrix);
    EmbedFormatInformation(ecLevel, maskPattern, matrix);
    EmbedVersionInformation(version, matrix);
}

void TMatrixUtil::EmbedPattern(const uint8_t* cells, int width, int height, int left, int top, TByteMatrix& matrix) {
    auto& bytes = matrix.GetArray();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t& cell = bytes[top + y][left + x];
            if (cell != TByteMatrix::kUnset) {
                fMatrixUtilError = true;
                return;
            }
            cell = cells[y * width + x];
        }
}

void TMatrixUtil::EmbedFinderPatterns(TByteMatrix& matrix) {
    const int w = matrix.Width();
    const int h = matrix.Height();
    EmbedPattern(kFinderPattern, 7, 7, 0, 0, matrix);
    EmbedPattern(kFinderPattern, 7, 7, w - 7, 0, matrix);
    EmbedPattern(kFinderPattern, 7, 7, 0, w - 7, matrix);
    EmbedPattern(kSeparator, 8, 1, 0, 7, matrix);
    EmbedPattern(kSeparator, 8, 1, w - 8, 7, matrix);
    EmbedPattern(kSeparator, 8, 1, 0, w - 8, matrix);
    EmbedPattern(kSeparator, 1, 7, 7, 0, matrix);
    EmbedPattern(kSeparator, 1, 7, h - 8, 0, matrix);
    EmbedPattern(kSeparator, 1, 7, 7, h - 7, matrix);
}

void TMatrixUtil::EmbedDarkModule(TByteMatrix& matrix) {
    uint8_t& cell = matrix.GetArray()[matrix.Height() - 8][8];
    if (cell == 0) fMatrixUtilError = true;
    cell = 1;
}

void TMatrixUtil::EmbedAlignmentPatterns(int version, TByteMatrix& matrix) {
    if (version < 2 || version > TVersion::kMaxVersion) return;
    const auto& centers = kAlignmentPatternCenters[version - 1];
    for (int y : centers)
        for (int x : centers) {
            if (x < 0 || y < 0 || matrix.GetArray()[y][x] != TByteMatrix::kUnset) continue;
            EmbedPattern(kAlignmentPattern, 5, 5, x - 2, y - 2, matrix);
        }
}

void TMatrixUtil::EmbedTimingPatterns(TByteMatrix& matrix) {
    auto& bytes = matrix.GetArray();
    for (int i = 8; i < matrix.Width() - 8; ++i) {
        const uint8_t bit = (i + 1) % 2;
        if (bytes[6][i] == TByteMatrix::kUnset) bytes[6][i] = bit;
        if (bytes[i][6] == TByteMatrix::kUnset) bytes[i][6] = bit;
    }
}

void TMatrixUtil::EmbedFormatInformation(const TErrorCorrectionLevel& ecLevel, int maskPattern, TByteMatrix& matrix) {
    const int word = FormatInformation(ecLevel, maskPattern);
    if (word < 0) {
        fMatrixUtilError = true;
        return;
    }
    for (const TFormatModule& f : FormatModules(matrix.Width(), matrix.Height()))
        matrix.SetBoolean(f.module.x, f.module.y, (word >> f.bit) & 1);
}

std::array<TFormatModule, 30> TMatrixUtil::FormatModules(int width, int height) {
    std::array<TFormatModule, 30> modules;
    for (int i = 0; i < 15; ++i) {
        const auto [x, y] = kFormatInformationCells[i];
        const int x2 = i <= 7 ? width - 1 - i : 8;
        const int y2 = i <= 7 ? 8 : height - 15 + i;
        modules[2 * i] = {{static_cast<uint8_t>(x), static_cast<uint8_t>(y)}, i};
        modules[2 * i + 1] = {{static_cast<uint8_t>(x2), static_cast<uint8_t>(y2)}, i};
    }
    return modules;
}

void TMatrixUtil::EmbedVersionInformation(int version, TByteMatrix& matrix) {
    if (version < 7) return;
    const int word = VersionInformation(version);
    const int h = matrix.Height();
    int bitIndex = 0;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 3; ++j, ++bitIndex) {
            const bool bit = (word >> bitIndex) & 1;
            matrix.SetBoolean(i, h - 11 + j, bit);
            matrix.SetBoolean(h - 11 + j, i, bit);
        }
}

// Two-column zigzag from the bottom right, skipping the vertical timing column: ISO/IEC 18004 7.7.3.
std::vector<TDataModule> TMatrixUtil::DataModules(const TByteMatrix& matrix) {
    const auto& bytes = matrix.GetArray();
    std::vector<TDataModule> modules;
    modules.reserve(static_cast<size_t>(matrix.Width()) * matrix.Height());
    int direction = -1;
    int y = matrix.Height() - 1;
    for (int x = matrix.Width() - 1; x > 0; x -= 2) {
        if (x == 6) x = 5;
        for (; y >= 0 && y < matrix.Height(); y += direction)
            for (int xx = x; xx > x - 2; --xx)
                if (bytes[y][xx] == TByteMatrix::kUnset)
                    modules.push_back({static_cast<uint8_t>(xx), static_cast<uint8_t>(y)});
        direction = -direction;
        y += direction;
    }
    return modules;
}

}  // namespace KZVQRCode
