#pragma once

#include <array>

namespace KZVQRCode {

// Error-correction level, held as its two-bit format indicator (L 1, M 0, Q 3, H 2).
class TErrorCorrectionLevel {
public:
    int Bits() const { return fBits; }
    void SetBits(int bits) { fBits = bits; }
    void Assign(const TErrorCorrectionLevel& source) { fBits = source.fBits; }

    // Position in a version's block table (L, M, Q, H); L for an indicator outside 0 to 3.
    int Ordinal() const {
        constexpr std::array<int, 4> ordinalOfBits{1, 0, 3, 2};
        return fBits >= 0 && fBits < 4 ? ordinalOfBits[fBits] : 0;
    }

private:
    int fBits = 1;
};

}  // namespace KZVQRCode
