#include "barcodes/kzv_pdf417_ecc.h"

#include "platform/exceptions.h"

#include <array>

namespace {

constexpr int kLevels = 9;
constexpr int kCoefficientCount = (2 << kLevels) - 2;  // 2 + 4 + ... + 512

constexpr int Offset(int level) { return (2 << level) - 2; }

struct TCoefficients {
    uint16_t a[kCoefficientCount];
};

// The standard's coefficient tables, built at compile time. Each level's generator prod(x - 3^i), i = 1..k, is a
// factor of the next level's, so the roots are multiplied in once and every level is copied out on the way. Plain
// arrays keep the evaluation well inside the constexpr step limits of both gcc and clang.
constexpr TCoefficients MakeCoefficients() {
    TCoefficients table{};
    int poly[TPdf417Ecc::EccCount(kLevels - 1) + 1]{};  // poly[j] is the coefficient of x^j
    poly[0] = 1;
    int root = 1;
    int degree = 0;
    for (int level = 0; level < kLevels; ++level) {
        const int k = TPdf417Ecc::EccCount(level);
        while (degree < k) {
            ++degree;
            root = root * 3 % TPdf417Ecc::kPrime;
            for (int j = degree; j > 0; --j)
                poly[j] = (poly[j - 1] + TPdf417Ecc::kPrime - poly[j] * root % TPdf417Ecc::kPrime) % TPdf417Ecc::kPrime;
            poly[0] = (TPdf417Ecc::kPrime - poly[0] * root % TPdf417Ecc::kPrime) % TPdf417Ecc::kPrime;
        }
        for (int j = 0; j < k; ++j) table.a[Offset(level) + j] = static_cast<uint16_t>(poly[j]);
    }
    return table;
}

constexpr TCoefficients kCoefficients = MakeCoefficients();
static_assert(kCoefficients.a[0] == 27 && kCoefficients.a[1] == 917, "level 0: x^2 - 12x + 27");

}  // namespace

int TPdf417Ecc::Coefficient(int level, int j) { return kCoefficients.a[Offset(level) + j]; }

void TPdf417Ecc::Compute(uint16_t* data, int count, int level) {
    if (level < 0 || level >= kLevels)
        throw ERangeError(QStringLiteral("Invalid PDF417 error correction level %1").arg(level));
    const int k = EccCount(level);
    const uint16_t* a = &kCoefficients.a[Offset(level)];
    // Subtracting t a(j) is adding t (929 - a(j)). The registers are reduced only where they are
    // read: register j holds at most j + 1 terms below 929^2, less than 2^32 for j < 512.
    std::array<uint32_t, 512> minusA;
    std::array<uint32_t, 512> e;
    for (int j = 0; j < k; ++j) {
        minusA[j] = static_cast<uint32_t>(kPrime - a[j]);
        e[j] = 0;
    }
    for (int i = 0; i < count; ++i) {
        const uint32_t t = (data[i] + e[k - 1]) % kPrime;
        for (int j = k - 1; j > 0; --j) e[j] = e[j - 1] + t * minusA[j];
        e[0] = t * minusA[0];
    }
    for (int j = 0; j < k; ++j) data[count + j] = static_cast<uint16_t>((kPrime - e[k - 1 - j] % kPrime) % kPrime);
}
