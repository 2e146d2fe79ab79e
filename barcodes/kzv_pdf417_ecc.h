#pragma once

#include <cstdint>

// Reed-Solomon error correction of PDF417 over GF(929) (ISO/IEC 15438 annex F).
namespace TPdf417Ecc {

constexpr int kPrime = 929;

// Number of error-correction words of level 0..8: 2^(level + 1).
constexpr int EccCount(int level) { return 2 << level; }

// Coefficient a(j) of the level's generator polynomial prod(x - 3^i), i = 1..k, without its leading 1.
int Coefficient(int level, int j);

// Writes the k error-correction words of data[0 .. count-1] to data[count .. count+k-1].
void Compute(uint16_t* data, int count, int level);

}  // namespace TPdf417Ecc
