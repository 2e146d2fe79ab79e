#pragma once

#include "barcodes/galois_field.h"
#include "barcodes/kzv_qrcode_version.h"

#include <optional>
#include <vector>

namespace KZVQRCode {

class TGenericGF;

// Polynomial over a TGenericGF, coefficients highest degree first. A value: the arithmetic
// returns new polynomials, and no result refers to its operands. Null results (a negative
// degree, a polynomial of another field) are empty optionals.
class TGenericGFPoly {
public:
    // Leading zeros are dropped; all zeros (or none) give the zero polynomial (0).
    TGenericGFPoly(const TGenericGF& field, TIntegerArray coefficients);

    int GetDegree() const { return static_cast<int>(fCoefficients.size()) - 1; }
    int GetCoefficient(int degree) const { return fCoefficients[fCoefficients.size() - 1 - degree]; }
    bool IsZero() const { return fCoefficients[0] == 0; }
    const TIntegerArray& Coefficients() const { return fCoefficients; }
    const TIntegerArray& GetCoefficients() const { return fCoefficients; }
    const TGenericGF& Field() const { return *fField; }

    std::optional<TGenericGFPoly> AddOrSubtract(const TGenericGFPoly& other) const;
    std::optional<TGenericGFPoly> Multiply(const TGenericGFPoly& other) const;
    // This polynomial times coefficient x^degree.
    std::optional<TGenericGFPoly> MultiplyByMonomial(int degree, int coefficient) const;
    // Quotient and remainder; empty when the fields differ or other is zero.
    std::vector<TGenericGFPoly> Divide(const TGenericGFPoly& other) const;

private:
    const TGenericGF* fField;
    TIntegerArray fCoefficients;
};

using TGenericGFPolyArray = std::vector<TGenericGFPoly>;

// GF(2^m) of size elements with the exponent of the generators' first root. Its zero and one
// refer to it, so it stays where it was made.
class TGenericGF {
public:
    TGenericGF(int primitive, int size, int generatorBase);
    TGenericGF(const TGenericGF&) = delete;
    TGenericGF& operator=(const TGenericGF&) = delete;

    // x^8 + x^4 + x^3 + x^2 + 1, first root alpha^0: ISO/IEC 18004 7.5.2.
    static TGenericGF CreateQRCodeField256() { return TGenericGF(285, 256, 0); }

    static int AddOrSubtract(int a, int b) { return a ^ b; }
    int Exp(int a) const { return fField.Exp(static_cast<unsigned>(a)); }
    int Log(int a) const { return static_cast<int>(fField.Log(static_cast<uint8_t>(a))); }
    int Inverse(int a) const { return fField.Inverse(static_cast<uint8_t>(a)); }
    int Multiply(int a, int b) const { return fField.Multiply(static_cast<uint8_t>(a), static_cast<uint8_t>(b)); }
    int GetSize() const { return static_cast<int>(fField.Size()); }
    int GetGeneratorBase() const { return fGeneratorBase; }
    const TGenericGFPoly& GetZero() const { return fZero; }
    const TGenericGFPoly& GetOne() const { return fOne; }
    // coefficient x^degree; null for a negative degree, zero for coefficient 0.
    std::optional<TGenericGFPoly> BuildMonomial(int degree, int coefficient) const;
    const TGaloisField256& Field() const { return fField; }

private:
    TGaloisField256 fField;
    int fGeneratorBase;
    TGenericGFPoly fZero;
    TGenericGFPoly fOne;
};

// Reed-Solomon encoder keeping the generator polynomials built so far.
class TReedSolomonEncoder {
public:
    explicit TReedSolomonEncoder(const TGenericGF& field);

    // prod (x - alpha^(base + i)), i = 0 .. degree - 1.
    const TGenericGFPoly& BuildGenerator(int degree);
    // toEncode: data followed by ecBytes places, which are filled with the remainder of the
    // data times x^ecBytes divided by the generator.
    void Encode(TIntegerArray& toEncode, int ecBytes);

private:
    const TGenericGF& fField;
    std::vector<TGenericGFPoly> fCachedGenerators;
};

}  // namespace KZVQRCode
