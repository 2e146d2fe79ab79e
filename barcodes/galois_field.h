#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// GF(2^m), m up to 8, built from a primitive polynomial (QR Code: 0x11D, Data Matrix: 0x12D).
class TGaloisField256 {
public:
    explicit TGaloisField256(unsigned primitive, unsigned size = 256);

    unsigned Size() const { return fOrder + 1; }
    uint8_t Multiply(uint8_t a, uint8_t b) const { return a == 0 || b == 0 ? 0 : fExp[fLog[a] + fLog[b]]; }
    uint8_t Exp(unsigned power) const { return fExp[power % fOrder]; }
    unsigned Log(uint8_t a) const { return fLog[a]; }  // a must not be 0
    // The element of logarithm log, for log below twice the order; 0 for a log sum from
    // kZeroLog on, which stands for the logarithm of 0.
    uint8_t ExpOfSum(unsigned log) const { return fExp[log]; }
    static constexpr uint16_t kZeroLog = 512;
    uint8_t Inverse(uint8_t a) const { return a == 0 ? 0 : fExp[fOrder - fLog[a]]; }

private:
    unsigned fOrder;  // number of non-zero elements
    // Doubled, so that the sum of two logarithms indexes it without a modulo, and followed by
    // zeros for sums with kZeroLog.
    std::array<uint8_t, kZeroLog + 256> fExp{};
    std::array<uint16_t, 256> fLog{};
};

// Systematic Reed-Solomon over a GF(256): the generator has the roots
// alpha^firstRoot .. alpha^(firstRoot + ecCount - 1) (QR Code: 0, Data Matrix: 1).
class TReedSolomon256 {
public:
    TReedSolomon256(const TGaloisField256& field, unsigned ecCount, unsigned firstRoot);

    // Generator coefficients, highest degree first, leading 1 included.
    const std::vector<uint8_t>& Generator() const { return fGenerator; }
    // The ecCount check words of data, written to check.
    void Encode(const uint8_t* data, size_t count, uint8_t* check) const;
    std::vector<uint8_t> Encode(const uint8_t* data, size_t count) const;
    std::vector<uint8_t> Encode(const std::vector<uint8_t>& data) const { return Encode(data.data(), data.size()); }

private:
    void TakeProducts();

    const TGaloisField256& fField;
    std::vector<uint8_t> fGenerator;
    // Row f: the generator's coefficients after the leading 1, times f.
    std::vector<uint8_t> fProducts;
};
