#pragma once

#include "barcodes/galois_field.h"
#include "barcodes/kzv_qrcode_version.h"

#include <memory>
#include <vector>

namespace KZVQRCode {

// GF(256) with the exponent of the generators' first root.
class TGenericGF {
public:
    TGenericGF(int primitive, int generatorBase) : fField(primitive), fGeneratorBase(generatorBase) {}
    // x^8 + x^4 + x^3 + x^2 + 1, first root alpha^0: ISO/IEC 18004 7.5.2.
    static TGenericGF CreateQRCodeField256() { return TGenericGF(0x11D, 0); }

    static int AddOrSubtract(int a, int b) { return a ^ b; }
    int Exp(int a) const { return fField.Exp(static_cast<unsigned>(a)); }
    int Inverse(int a) const { return a == 0 ? 0 : fField.Exp(255 - fField.Log(static_cast<uint8_t>(a))); }
    int Multiply(int a, int b) const {
        return fField.Multiply(static_cast<uint8_t>(a), static_cast<uint8_t>(b));
    }
    int GetGeneratorBase() const { return fGeneratorBase; }
    const TGaloisField256& Field() const { return fField; }

private:
    TGaloisField256 fField;
    int fGeneratorBase;
};

// Polynomial over a TGenericGF, coefficients highest degree first.
class TGenericGFPoly {
public:
    // Leading zeros are dropped; all zeros give the zero polynomial (0).
    TGenericGFPoly(const TGenericGF& field, TIntegerArray coefficients);

    int GetDegree() const { return static_cast<int>(fCoefficients.size()) - 1; }
    int GetCoefficient(int degree) const { return fCoefficients[fCoefficients.size() - 1 - degree]; }
    bool IsZero() const { return fCoefficients[0] == 0; }
    const TIntegerArray& GetCoefficients() const { return fCoefficients; }
    const TGenericGF& Field() const { return *fField; }

private:
    const TGenericGF* fField;
    TIntegerArray fCoefficients;
};

// Reed-Solomon encoder keeping one coder per generator degree.
class TReedSolomonEncoder {
public:
    explicit TReedSolomonEncoder(const TGenericGF& field) : fField(field) {}

    // prod (x - alpha^(base + i)), i = 0 .. degree - 1.
    TGenericGFPoly BuildGenerator(int degree);
    // toEncode: data followed by ecBytes places, which are filled.
    void Encode(TIntegerArray& toEncode, int ecBytes);

private:
    const TReedSolomon256& Coder(int degree);

    const TGenericGF& fField;
    std::vector<std::unique_ptr<TReedSolomon256>> fCachedGenerators;
};

}  // namespace KZVQRCode
