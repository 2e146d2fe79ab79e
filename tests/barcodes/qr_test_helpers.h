#pragma once

#include "barcodes/kzv_qrcode_bit_array.h"
#include "barcodes/kzv_qrcode_level.h"

#include <cstdint>
#include <vector>

namespace QrTest {

// Level from its format indicator: L 1, M 0, Q 3, H 2.
inline KZVQRCode::TErrorCorrectionLevel Level(int bits) {
    KZVQRCode::TErrorCorrectionLevel level;
    level.SetBits(bits);
    return level;
}

inline std::vector<uint8_t> ToBytes(const KZVQRCode::TBitArray& bits) {
    std::vector<uint8_t> bytes(bits.GetSizeInBytes());
    bits.ToBytes(0, bytes, 0, static_cast<int>(bytes.size()));
    return bytes;
}

}  // namespace QrTest
