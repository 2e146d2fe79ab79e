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
