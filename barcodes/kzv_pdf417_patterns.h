#pragma once

#include <array>
#include <cstdint>

// Bar and space patterns of PDF417 (ISO/IEC 15438 annex A), as module widths, bar first.
namespace TPdf417Patterns {

constexpr std::array<uint8_t, 8> Start{8, 1, 1, 1, 1, 1, 1, 3};
constexpr std::array<uint8_t, 9> Stop{7, 1, 1, 3, 1, 1, 1, 2, 1};

// The 8 widths (17 modules) of code word 0..928 in cluster table 0, 1 or 2
// (clusters 0, 3 and 6 of the standard).
std::array<uint8_t, 8> Codeword(int table, int codeword);

}  // namespace TPdf417Patterns
