#pragma once

#include <cstdint>
#include <vector>

enum class TECC200Size : uint8_t {
    ecc200_Autosize,
    ecc200_10x10,
    ecc200_12x12,
    ecc200_14x14,
    ecc200_16x16,
    ecc200_18x18,
    ecc200_20x20,
    ecc200_22x22,
    ecc200_24x24,
    ecc200_26x26,
    ecc200_32x32,
    ecc200_36x36,
    ecc200_40x40,
    ecc200_44x44,
    ecc200_48x48,
    ecc200_52x52,
    ecc200_64x64,
    ecc200_72x72,
    ecc200_80x80,
    ecc200_88x88,
    ecc200_96x96,
    ecc200_104x104,
    ecc200_120x120,
    ecc200_132x132,
    ecc200_144x144,
    ecc200_8x18,
    ecc200_8x32,
    ecc200_12x26,
    ecc200_12x36,
    ecc200_16x36,
    ecc200_16x48
};

// Only matters for ecc200_Autosize.
enum class TECC200Shape : uint8_t { ecc200_Square, ecc200_Rectangle };

// Encodes Data as a Data Matrix ECC 200 symbol (ISO/IEC 16022): Matrix gets Rows x Cols modules
// row by row from the top, 1 dark and 0 light, finder and clock patterns included.
// Raises Exception "MakeCodeword Error" when the data do not fit the size or shape, and
// "Base256_Encode Error" for a Base256 field of more than 1555 bytes; the outputs then stay
// unchanged.
void KZVDataMatrixEncode(const std::vector<uint8_t>& Data, TECC200Size Size, TECC200Shape Shape, int16_t& Rows,
                         int16_t& Cols, std::vector<uint8_t>& Matrix);
