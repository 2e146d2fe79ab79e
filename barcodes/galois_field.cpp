#include "barcodes/galois_field.h"

TGaloisField256::TGaloisField256(unsigned primitive) {
    unsigned x = 1;
    for (unsigned i = 0; i < 255; ++i) {
        fExp[i] = static_cast<uint8_t>(x);
        fLog[x] = i;
        x <<= 1;
        if (x & 0x100) x ^= primitive;
    }
}

uint8_t TGaloisField256::Multiply(uint8_t a, uint8_t b) const {
    if (a == 0 || b == 0) return 0;
    return fExp[(fLog[a] + fLog[b]) % 255];
}

TReedSolomon256::TReedSolomon256(const TGaloisField256& field, unsigned ecCount, unsigned firstRoot)
    : fField(field), fGenerator{1} {
    // g(x) = prod (x - alpha^(firstRoot + i)); subtraction is addition in GF(2^8).
    for (unsigned i = 0; i < ecCount; ++i) {
        const uint8_t root = field.Exp(firstRoot + i);
        std::vector<uint8_t> next(fGenerator.size() + 1, 0);
        for (size_t j = 0; j < fGenerator.size(); ++j) {
            next[j] ^= fGenerator[j];
            next[j + 1] ^= field.Multiply(fGenerator[j], root);
        }
        fGenerator = std::move(next);
    }
}

std::vector<uint8_t> TReedSolomon256::Encode(const uint8_t* data, size_t count) const {
    const size_t ecCount = fGenerator.size() - 1;
    std::vector<uint8_t> rest(ecCount, 0);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t factor = data[i] ^ (ecCount ? rest[0] : 0);
        for (size_t j = 0; j + 1 < ecCount; ++j)
            rest[j] = rest[j + 1] ^ fField.Multiply(fGenerator[j + 1], factor);
        if (ecCount) rest[ecCount - 1] = fField.Multiply(fGenerator[ecCount], factor);
    }
    return rest;
}
