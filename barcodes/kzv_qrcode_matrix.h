#pragma once

#include "barcodes/kzv_qrcode_bit_array.h"
#include "barcodes/kzv_qrcode_byte_matrix.h"
#include "barcodes/kzv_qrcode_level.h"
#include "barcodes/kzv_qrcode_mask.h"

#include <array>
#include <cstdint>
#include <vector>

namespace KZVQRCode {

struct TDataModule {
    uint16_t x;
    uint16_t y;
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
    void BuildMatrix(const TBitArray& dataBits, const TErrorCorrectionLevel& ecLevel, int version,
                     int maskPattern, TByteMatrix& matrix);
    // Everything but the data: function patterns, format and version information.
    void BuildFunctionPatterns(const TErrorCorrectionLevel& ecLevel, int version, int maskPattern,
                               TByteMatrix& matrix);
    void EmbedFormatInformation(const TErrorCorrectionLevel& ecLevel, int maskPattern, TByteMatrix& matrix);
    // The cells still unset, in data placement order (ISO/IEC 18004 7.7.3).
    static std::vector<TDataModule> DataModules(const TByteMatrix& matrix);
    // Calls visit(module, dark) for every data module: data bit i, 0 once the bits run out,
    // inverted where the mask says so (maskPattern -1: no mask).
    template <typename Visit>
    static void ForEachDataModule(const std::vector<TDataModule>& modules, const TBitArray& dataBits,
                                  int maskPattern, Visit visit);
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

namespace MatrixDetail {

template <int Mask, typename Visit>
void ForEachMasked(const std::vector<TDataModule>& modules, const TBitArray& dataBits, Visit& visit) {
    const size_t size = static_cast<size_t>(dataBits.GetSize());
    for (size_t i = 0; i < modules.size(); ++i) {
        const TDataModule m = modules[i];
        const bool bit = i < size && dataBits.Get(static_cast<int>(i));
        visit(m, bit != (Mask != -1 && TMaskUtil::DataMaskBit<Mask>(m.x, m.y)));
    }
}

}  // namespace MatrixDetail

template <typename Visit>
void TMatrixUtil::ForEachDataModule(const std::vector<TDataModule>& modules, const TBitArray& dataBits,
                                    int maskPattern, Visit visit) {
    using namespace MatrixDetail;
    switch (maskPattern) {
    case -1: return ForEachMasked<-1>(modules, dataBits, visit);
    case 0: return ForEachMasked<0>(modules, dataBits, visit);
    case 1: return ForEachMasked<1>(modules, dataBits, visit);
    case 2: return ForEachMasked<2>(modules, dataBits, visit);
    case 3: return ForEachMasked<3>(modules, dataBits, visit);
    case 4: return ForEachMasked<4>(modules, dataBits, visit);
    case 5: return ForEachMasked<5>(modules, dataBits, visit);
    case 6: return ForEachMasked<6>(modules, dataBits, visit);
    case 7: return ForEachMasked<7>(modules, dataBits, visit);
    default: return ForEachMasked<8>(modules, dataBits, visit);  // GetDataMaskBit is true outside 0 to 7
    }
}

}  // namespace KZVQRCode
