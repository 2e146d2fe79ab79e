#pragma once

#include "barcodes/kzv_qrcode_bit_array.h"
#include "barcodes/kzv_qrcode_byte_matrix.h"
#include "barcodes/kzv_qrcode_level.h"

#include <array>
#include <cstdint>
#include <vector>

namespace KZVQRCode {

// A module position; symbols are at most 177 modules wide.
struct TDataModule {
    uint8_t x;
    uint8_t y;
};

// A cell of the format information and the bit of the format word it shows.
struct TFormatModule {
    TDataModule module;
    int bit;
};

// Builds one symbol: function patterns, format and version information, masked data.
class TMatrixUtil {
public:
    // maskPattern 0 to 7, or -1 for unmasked data; matrix is overwritten completely.
    void BuildMatrix(const TBitArray& dataBits, const TErrorCorrectionLevel& ecLevel, int version, int maskPattern,
                     TByteMatrix& matrix);
    // Everything but the data: function patterns, format and version information.
    void BuildFunctionPatterns(const TErrorCorrectionLevel& ecLevel, int version, int maskPattern, TByteMatrix& matrix);
    void EmbedFormatInformation(const TErrorCorrectionLevel& ecLevel, int maskPattern, TByteMatrix& matrix);
    // The cells still unset, in data placement order (ISO/IEC 18004 7.7.3).
    static std::vector<TDataModule> DataModules(const TByteMatrix& matrix);
    // Both copies of the format information (ISO/IEC 18004 figure 25).
    static std::array<TFormatModule, 30> FormatModules(int width, int height);
    // Set when a placement step found the matrix in an unexpected state.
    bool MatrixUtilError() const { return fMatrixUtilError; }

    // 15-bit format word (ISO/IEC 18004 7.9.1), or -1 for an invalid level or mask.
    static int FormatInformation(const TErrorCorrectionLevel& ecLevel, int maskPattern);
    // 18-bit version word (ISO/IEC 18004 7.10).
    static int VersionInformation(int version);

private:
    void EmbedPattern(const uint8_t* cells, int width, int height, int left, int top, TByteMatrix& matrix);
    void EmbedFinderPatterns(TByteMatrix& matrix);
    void EmbedDarkModule(TByteMatrix& matrix);
    void EmbedAlignmentPatterns(int version, TByteMatrix& matrix);
    static void EmbedTimingPatterns(TByteMatrix& matrix);
    static void EmbedVersionInformation(int version, TByteMatrix& matrix);

    bool fMatrixUtilError = false;
};

}  // namespace KZVQRCode
