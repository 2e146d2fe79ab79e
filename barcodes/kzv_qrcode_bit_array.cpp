#include "barcodes/kzv_qrcode_bit_array.h"

#include <algorithm>

namespace KZVQRCode {

void TBitArray::EnsureCapacity(int size) {
    const size_t words = (static_cast<size_t>(size) + 31) / 32;
    if (words > fBits.size()) fBits.resize(std::max(words, fBits.size() * 2));
}

void TBitArray::AppendBit(bool bit) {
    EnsureCapacity(fSize + 1);
    if (bit) SetBit(fSize);
    ++fSize;
}

void TBitArray::AppendBits(uint32_t value, int numBits) {
    EnsureCapacity(fSize + numBits);
    for (int left = numBits - 1; left >= 0; --left, ++fSize)
        fBits[fSize >> 5] |= ((value >> left) & 1u) << (fSize & 31);
}

void TBitArray::AppendBitArray(const TBitArray& other) {
    EnsureCapacity(fSize + other.fSize);
    for (int i = 0; i < other.fSize; ++i) {
        if (other.Get(i)) SetBit(fSize);
        ++fSize;
    }
}

void TBitArray::ToBytes(int bitOffset, std::vector<uint8_t>& source, int offset, int numBytes) const {
    for (int i = 0; i < numBytes; ++i) {
        unsigned byte = 0;
        for (int j = 0; j < 8; ++j, ++bitOffset) byte = (byte << 1) | (Get(bitOffset) ? 1u : 0u);
        source[offset + i] = static_cast<uint8_t>(byte);
    }
}

void TBitArray::XorOperation(const TBitArray& other) {
    if (fBits.size() != other.fBits.size()) return;
    for (size_t i = 0; i < fBits.size(); ++i) fBits[i] ^= other.fBits[i];
}

}  // namespace KZVQRCode
