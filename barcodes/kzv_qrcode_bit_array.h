#pragma once

#include <cstdint>
#include <vector>

namespace KZVQRCode {

// Growable bit sequence; bit i is bit (i mod 32) of word (i div 32).
class TBitArray {
public:
    TBitArray() : fBits(1) {}
    explicit TBitArray(int size) : fBits((size + 31) / 32) {}

    bool Get(int i) const { return (fBits[i >> 5] >> (i & 31)) & 1u; }
    int GetSize() const { return fSize; }
    int GetSizeInBytes() const { return (fSize + 7) / 8; }
    const std::vector<uint32_t>& Bits() const { return fBits; }

    void SetBit(int index) { fBits[index >> 5] |= 1u << (index & 31); }
    void AppendBit(bool bit);
    // The numBits low bits of value, most significant first.
    void AppendBits(uint32_t value, int numBits);
    void AppendBitArray(const TBitArray& other);
    // numBytes bytes from bitOffset on into source[offset...], first bit as the high bit.
    void ToBytes(int bitOffset, std::vector<uint8_t>& source, int offset, int numBytes) const;
    // Word-wise xor; nothing happens when the word counts differ.
    void XorOperation(const TBitArray& other);

private:
    void EnsureCapacity(int size);

    std::vector<uint32_t> fBits;
    int fSize = 0;
};

}  // namespace KZVQRCode
