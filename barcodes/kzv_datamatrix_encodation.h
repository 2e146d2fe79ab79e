#pragma once

#include "barcodes/kzv_datamatrix.h"

#include <cstdint>
#include <vector>

// The data code words of a symbol: ASCII and Base256 encodation, size choice and pads.
struct TECC200Codewords {
    int Size = 0;                // TECC200Size ordinal, 1 to 30
    std::vector<uint8_t> Words;  // exactly the size's data capacity
};

// Raises Exception "MakeCodeword Error" or "Base256_Encode Error".
TECC200Codewords ECC200Encode(const std::vector<uint8_t>& data, TECC200Size size, TECC200Shape shape);
