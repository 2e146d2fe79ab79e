#include "barcodes/galois_field.h"

#include <algorithm>

namespace {

constexpr uint16_t kNoLog = 0xFFFF;

}  // namespace

TGaloisField256::TGaloisField256(unsigned primitive, unsigned size) : fOrder(std::clamp(size, 2u, 256u) - 1) {
    unsigned x = 1;
    for (unsigned i = 0; i < fOrder; ++i) {
        fExp[i] = static_cast<uint8_t>(x);
        fExp[i + fOrder] = static_cast<uint8_t>(x);
        fLog[x] = static_cast<uint16_t>(i);
        x <<= 1;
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
            next[j] ^= fGenerator[j];
            next[j + 1] ^= field.Multiply(fGenerator[j], root);
        }
        fGenerator = std::move(next);
    }
    TakeLogs();
}

TReedSolomon256::TReedSolomon256(const TGaloisField256& field, std::vector<uint8_t> generator)
    : fField(field), fGenerator(std::move(generator)) {
    if (fGenerator.empty()) fGenerator = {1};
    TakeLogs();
}

void TReedSolomon256::TakeLogs() {
    fGeneratorLogs.resize(fGenerator.size() - 1);
    for (size_t j = 1; j < fGenerator.size(); ++j)
        fGeneratorLogs[j - 1] = fGenerator[j] ? static_cast<uint16_t>(fField.Log(fGenerator[j])) : kNoLog;
}

void TReedSolomon256::Encode(const uint8_t* data, size_t count, uint8_t* check) const {
    // Division by the generator in a shift register (ISO/IEC 18004 annex A); each step multiplies
    // the generator by the feedback through logarithms taken once.
    const size_t ecCount = fGeneratorLogs.size();
    std::fill(check, check + ecCount, 0);
    if (ecCount == 0) return;
    const uint16_t* logs = fGeneratorLogs.data();
    for (size_t i = 0; i < count; ++i) {
        const uint8_t factor = data[i] ^ check[0];
        std::copy(check + 1, check + ecCount, check);
        check[ecCount - 1] = 0;
        if (factor == 0) continue;
        const unsigned logFactor = fField.Log(factor);
        for (size_t j = 0; j < ecCount; ++j)
            if (logs[j] != kNoLog) check[j] ^= fField.ExpOfSum(logs[j] + logFactor);
    }
}

std::vector<uint8_t> TReedSolomon256::Encode(const uint8_t* data, size_t count) const {
    std::vector<uint8_t> check(fGeneratorLogs.size());
    Encode(data, count, check.data());
    return check;
}
