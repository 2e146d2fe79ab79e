#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// ECC 200 symbol character placement (ISO/IEC 16022 annex F) on a mapping matrix of
// rows x cols modules: returns rows x cols values, 1 dark and 0 light, row by row.
std::vector<uint8_t> ECC200Place(const std::vector<uint8_t>& codewords, int rows, int cols);
