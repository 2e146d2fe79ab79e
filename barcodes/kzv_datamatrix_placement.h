#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// ECC 200 symbol character placement (ISO/IEC 16022 annex F) on a mapping matrix of
// rows x cols modules: returns rows x cols values, 1 dark and 0 light, row by row; 2 marks the
// modules of the lower right corner that no word fills.
std::vector<uint8_t> ECC200Place(const std::vector<uint8_t>& codewords, int rows, int cols);

// Where each module of the mapping matrix comes from, row by row: a fixed value or
// kPlacedBits + 8 x word + bit, bit 0 being the word's most significant. It depends on the
// size alone, so that a symbol size can keep it.
inline constexpr uint16_t kPlacedLight = 0;
inline constexpr uint16_t kPlacedDark = 1;
inline constexpr uint16_t kPlacedUnfilled = 2;
inline constexpr uint16_t kPlacedBits = 3;
std::vector<uint16_t> ECC200PlacementMap(int rows, int cols);

// The value of a module of code placed (above) for the words.
inline uint8_t PlacedModule(uint16_t placed, const uint8_t* words, size_t wordCount) {
    if (placed < kPlacedBits) return static_cast<uint8_t>(placed);
    const size_t word = static_cast<size_t>(placed - kPlacedBits) >> 3;
    return word < wordCount ? (words[word] >> (7 - ((placed - kPlacedBits) & 7))) & 1 : 0;
}
