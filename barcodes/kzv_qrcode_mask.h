#pragma once

#include "barcodes/kzv_qrcode_bit_array.h"
#include "barcodes/kzv_qrcode_byte_matrix.h"
#include "barcodes/kzv_qrcode_level.h"

#include <cstdint>

namespace KZVQRCode {

class TMaskUtil {
public:
    // True when data module (x, y) is inverted under the mask (ISO/IEC 18004 table 10);
    // true for a mask outside 0 to 7.
    static bool GetDataMaskBit(int maskPattern, int x, int y);
    template <int Mask>
    static constexpr bool DataMaskBit(int x, int y) {
        if constexpr (Mask == 0)
            return (x + y) % 2 == 0;
        else if constexpr (Mask == 1)
            return y % 2 == 0;
        else if constexpr (Mask == 2)
            return x % 3 == 0;
        else if constexpr (Mask == 3)
            return (x + y) % 3 == 0;
        else if constexpr (Mask == 4)
            return (y / 2 + x / 3) % 2 == 0;
        else if constexpr (Mask == 5)
            return (x * y) % 2 + (x * y) % 3 == 0;
        else if constexpr (Mask == 6)
            return ((x * y) % 2 + (x * y) % 3) % 2 == 0;
        else
            return ((x * y) % 3 + (x + y) % 2) % 2 == 0;
    }
    // Bit m set when mask m inverts data module (x, y), for the eight masks at once.
    static constexpr uint8_t DataMaskBits(int x, int y) {
        return static_cast<uint8_t>(DataMaskBit<0>(x, y) | DataMaskBit<1>(x, y) << 1 | DataMaskBit<2>(x, y) << 2 |
                                    DataMaskBit<3>(x, y) << 3 | DataMaskBit<4>(x, y) << 4 | DataMaskBit<5>(x, y) << 5 |
                                    DataMaskBit<6>(x, y) << 6 | DataMaskBit<7>(x, y) << 7);
    }

    // Penalty rules of ISO/IEC 18004 7.8.3, scored on a finished matrix.
    static int PenaltyRule1(const TByteMatrix& matrix);  // runs of five or more
    static int PenaltyRule2(const TByteMatrix& matrix);  // 2 x 2 blocks
    static int PenaltyRule3(const TByteMatrix& matrix);  // 1:1:3:1:1 with four light modules
    static int PenaltyRule4(const TByteMatrix& matrix);  // dark proportion
};

// Sum of the four penalty rules; QR Code symbols only (at most 177 modules a side).
int MaskPenalty(const TByteMatrix& matrix);

// The mask with the lowest penalty (lowest number among equals); matrix is the work matrix.
int SelectMask(const TBitArray& dataBits, const TErrorCorrectionLevel& ecLevel, int version, TByteMatrix& matrix);

}  // namespace KZVQRCode
