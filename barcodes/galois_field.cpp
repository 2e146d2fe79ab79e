/*
 * Builds power and logarithm tables for a field of up to 256 elements and computes Reed-Solomon
 * check words with them. The encoder's constructor multiplies out the generator polynomial and
 * then tabulates its multiples, so that encoding needs just row lookups and XOR. The products come
 * last because they take their row length and coefficients from the finished generator.
 */
#include "barcodes/galois_field.h"

#include <algorithm>

TGaloisField256::TGaloisField256(unsigned primitive, unsigned size) : fOrder(std::clamp(size, 2u, 256u) - 1) {
    unsigned x = 1;
    for (unsigned i = 0; i < fOrder; ++i) {
        fExp[i] = static_cast<uint8_t>(x);
        fExp[i + fOrder] = static_cast<uint8_t>(x);
        fLog[x] = static_cast<uint16_t>(i);
        x <<= 1;
        // Brings a doubled value back into the field: with primitive 0x11D and size 256, 0x80
        // becomes 0x100 and then 0x1D.
        if (x > fOrder) x = (x ^ primitive) & fOrder;
    }
}

TReedSolomon256::TReedSolomon256(const TGaloisField256& field, unsigned ecCount, unsigned firstRoot)
    : fField(field), fGenerator{1} {
    // g(x) = prod (x - alpha^(firstRoot + i)); subtraction is addition in GF(2^8).
    for (unsigned i = 0; i < ecCount; ++i) {
        const uint8_t root = field.Exp(firstRoot + i);
        std::vector<uint8_t> next(fGenerator.size() + 1, 0);
        for (size_t j = 0; j < fGenerator.size(); ++j) {
            // Slot j takes the multiple by x, slot j + 1 the multiple by the root: roots 1 and 2
            // turn {1} into {1, 1}, then {1, 3, 2}.
            next[j] ^= fGenerator[j];
            next[j + 1] ^= field.Multiply(fGenerator[j], root);
        }
        fGenerator = std::move(next);
    }
    TakeProducts();
}

void TReedSolomon256::TakeProducts() {
    const size_t ecCount = fGenerator.size() - 1;
    fProducts.resize(256 * ecCount);
    for (unsigned f = 0; f < 256; ++f)
        for (size_t j = 0; j < ecCount; ++j)
            fProducts[f * ecCount + j] = fField.Multiply(fGenerator[j + 1], static_cast<uint8_t>(f));
}

void TReedSolomon256::Encode(const uint8_t* data, size_t count, uint8_t* check) const {
    // Long division of data x^ecCount by the generator, in place: each data word that remains
    // subtracts its multiple of the generator from the words after it.
    const size_t ecCount = fGenerator.size() - 1;
    std::vector<uint8_t> rest(count + ecCount, 0);
    std::copy(data, data + count, rest.begin());
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* product = fProducts.data() + rest[i] * ecCount;
        uint8_t* target = rest.data() + i + 1;
        // The generator's leading 1 would only cancel rest[i], which is not read again, so the
        // update starts one word later.
        for (size_t j = 0; j < ecCount; ++j) target[j] ^= product[j];
    }
    std::copy(rest.begin() + static_cast<std::ptrdiff_t>(count), rest.end(), check);
}

std::vector<uint8_t> TReedSolomon256::Encode(const uint8_t* data, size_t count) const {
    std::vector<uint8_t> check(fGenerator.size() - 1);
    Encode(data, count, check.data());
    return check;
}
