#pragma once

#include "barcodes/kzv_qrcode_bit_array.h"
#include "barcodes/kzv_qrcode_byte_matrix.h"
#include "barcodes/kzv_qrcode_level.h"

namespace KZVQRCode {

class TMaskUtil {
public:
    // True when data module (x, y) is inverted under the mask (ISO/IEC 18004 table 10);
    // true for a mask outside 0 to 7.
    static bool GetDataMaskBit(int maskPattern, int x, int y);
    template <int Mask>
    static constexpr bool DataMaskBit(int x, int y) {
        if constexpr (Mask == 0) return (x + y) % 2 == 0;
        else if constexpr (Mask == 1) return y % 2 == 0;
        else if constexpr (Mask == 2) return x % 3 == 0;
        else if constexpr (Mask == 3) return (x + y) % 3 == 0;
        else if constexpr (Mask == 4) return (y / 2 + x / 3) % 2 == 0;
        else if constexpr (Mask == 5) return (x * y) % 2 + (x * y) % 3 == 0;
        else if constexpr (Mask == 6) return ((x * y) % 2 + (x * y) % 3) % 2 == 0;
        else if constexpr (Mask == 7) return ((x * y) % 3 + (x + y) % 2) % 2 == 0;
        else return true;
    }

    // Penalty rules of ISO/IEC 18004 7.8.3, scored on a finished matrix.
    static int PenaltyRule1(const TByteMatrix& matrix);  // runs of five or more
    static int PenaltyRule2(const TByteMatrix& matrix);  // 2 x 2 blocks
    static int PenaltyRule3(const TByteMatrix& matrix);  // 1:1:3:1:1 with four light modules
    static int PenaltyRule4(const TByteMatrix& matrix);  // dark proportion
};

// Sum of the four penalty rules.
int MaskPenalty(const TByteMatrix& matrix);

// The mask with the lowest penalty (lowest number among equals); matrix is the work matrix.
int SelectMask(const TBitArray& dataBits, const TErrorCorrectionLevel& ecLevel, int version,
               TByteMatrix& matrix);

}  // namespace KZVQRCode
