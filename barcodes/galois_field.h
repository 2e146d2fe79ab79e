#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// GF(256) built from a primitive polynomial (QR Code: 0x11D, Data Matrix: 0x12D).
class TGaloisField256 {
public:
    explicit TGaloisField256(unsigned primitive);

    uint8_t Multiply(uint8_t a, uint8_t b) const;
    uint8_t Exp(unsigned power) const { return fExp[power % 255]; }
    unsigned Log(uint8_t a) const { return fLog[a]; }  // a must not be 0

private:
    std::array<uint8_t, 255> fExp{};
    std::array<unsigned, 256> fLog{};
};

// Systematic Reed-Solomon over a GF(256): the generator has the roots
// alpha^firstRoot .. alpha^(firstRoot + ecCount - 1) (QR Code: 0, Data Matrix: 1).
class TReedSolomon256 {
public:
    TReedSolomon256(const TGaloisField256& field, unsigned ecCount, unsigned firstRoot);

    // Generator coefficients, highest degree first, leading 1 included.
    const std::vector<uint8_t>& Generator() const { return fGenerator; }
    // The ecCount check words of data.
    std::vector<uint8_t> Encode(const uint8_t* data, size_t count) const;
    std::vector<uint8_t> Encode(const std::vector<uint8_t>& data) const {
        return Encode(data.data(), data.size());
    }

private:
    const TGaloisField256& fField;
    std::vector<uint8_t> fGenerator;
};
