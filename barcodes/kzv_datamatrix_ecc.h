#pragma once

#include "barcodes/kzv_datamatrix_symbols.h"

#include <cstdint>
#include <vector>

// The symbol's data words followed by their interleaved Reed-Solomon words
// (GF(256) with polynomial 0x12D, ISO/IEC 16022 5.7).
std::vector<uint8_t> ECC200ErrorCorrection(std::vector<uint8_t> words, const TECC200Symbol& s);
