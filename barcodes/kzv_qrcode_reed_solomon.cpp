#include "barcodes/kzv_qrcode_reed_solomon.h"

#include <algorithm>

namespace KZVQRCode {

TGenericGFPoly::TGenericGFPoly(const TGenericGF& field, TIntegerArray coefficients) : fField(&field) {
    const auto first = std::find_if(coefficients.begin(), coefficients.end(), [](int c) { return c != 0; });
    if (first == coefficients.end())
        fCoefficients = {0};
    else if (first == coefficients.begin())
        fCoefficients = std::move(coefficients);
    else
        fCoefficients.assign(first, coefficients.end());
}

std::optional<TGenericGFPoly> TGenericGFPoly::AddOrSubtract(const TGenericGFPoly& other) const {
    if (fField != other.fField) return std::nullopt;
    if (IsZero()) return other;
    if (other.IsZero()) return *this;
    const TIntegerArray& shorter =
        fCoefficients.size() < other.fCoefficients.size() ? fCoefficients : other.fCoefficients;
    TIntegerArray sum = fCoefficients.size() < other.fCoefficients.size() ? other.fCoefficients : fCoefficients;
    // Aligned at degree 0; the higher terms of the longer operand stay.
    const size_t offset = sum.size() - shorter.size();
    for (size_t i = 0; i < shorter.size(); ++i) sum[offset + i] ^= shorter[i];
    return TGenericGFPoly(*fField, std::move(sum));
}

std::optional<TGenericGFPoly> TGenericGFPoly::Multiply(const TGenericGFPoly& other) const {
    if (fField != other.fField) return std::nullopt;
    if (IsZero() || other.IsZero()) return fField->GetZero();
    TIntegerArray product(fCoefficients.size() + other.fCoefficients.size() - 1, 0);
    for (size_t i = 0; i < fCoefficients.size(); ++i)
        for (size_t j = 0; j < other.fCoefficients.size(); ++j)
            product[i + j] ^= fField->Multiply(fCoefficients[i], other.fCoefficients[j]);
    return TGenericGFPoly(*fField, std::move(product));
}

std::optional<TGenericGFPoly> TGenericGFPoly::MultiplyByMonomial(int degree, int coefficient) const {
    if (degree < 0) return std::nullopt;
    if (coefficient == 0) return fField->GetZero();
    TIntegerArray product(fCoefficients.size() + static_cast<size_t>(degree), 0);
    for (size_t i = 0; i < fCoefficients.size(); ++i)
        product[i] = coefficient == 1 ? fCoefficients[i] : fField->Multiply(fCoefficients[i], coefficient);
    return TGenericGFPoly(*fField, std::move(product));
}

TGenericGFPolyArray TGenericGFPoly::Divide(const TGenericGFPoly& other) const {
    if (fField != other.fField || other.IsZero()) return {};
    // Long division in place: each step removes the remainder's leading term with
    // s x^d times the divisor, and s x^d is the quotient's term of degree d.
    const TGaloisField256& gf = fField->Field();
    const size_t divisorSize = other.fCoefficients.size();
    if (fCoefficients.size() < divisorSize || IsZero()) return {fField->GetZero(), *this};
    const unsigned inverseLog = gf.Log(gf.Inverse(static_cast<uint8_t>(other.fCoefficients[0])));
    std::vector<unsigned> divisorLogs(divisorSize);
    for (size_t j = 0; j < divisorSize; ++j)
        divisorLogs[j] =
            other.fCoefficients[j] ? gf.Log(static_cast<uint8_t>(other.fCoefficients[j])) : TGaloisField256::kZeroLog;
    TIntegerArray rest = fCoefficients;
    const size_t steps = rest.size() - divisorSize + 1;
    TIntegerArray quotient(steps, 0);
    for (size_t i = 0; i < steps; ++i) {
        if (rest[i] == 0) continue;
        unsigned scaleLog = gf.Log(static_cast<uint8_t>(rest[i])) + inverseLog;
        if (scaleLog >= gf.Size() - 1) scaleLog -= gf.Size() - 1;
        quotient[i] = gf.ExpOfSum(scaleLog);
        for (size_t j = 0; j < divisorSize; ++j) rest[i + j] ^= gf.ExpOfSum(divisorLogs[j] + scaleLog);
    }
    return {TGenericGFPoly(*fField, std::move(quotient)),
            TGenericGFPoly(*fField, TIntegerArray(rest.begin() + static_cast<std::ptrdiff_t>(steps), rest.end()))};
}

TGenericGF::TGenericGF(int primitive, int size, int generatorBase)
    : fField(static_cast<unsigned>(primitive), static_cast<unsigned>(size)),
      fGeneratorBase(generatorBase),
      fZero(*this, {0}),
      fOne(*this, {1}) {}

std::optional<TGenericGFPoly> TGenericGF::BuildMonomial(int degree, int coefficient) const {
    if (degree < 0) return std::nullopt;
    if (coefficient == 0) return fZero;
    TIntegerArray coefficients(static_cast<size_t>(degree) + 1, 0);
    coefficients[0] = coefficient;
    return TGenericGFPoly(*this, std::move(coefficients));
}

TReedSolomonEncoder::TReedSolomonEncoder(const TGenericGF& field) : fField(field), fCachedGenerators{field.GetOne()} {}

const TGenericGFPoly& TReedSolomonEncoder::BuildGenerator(int degree) {
    for (int d = static_cast<int>(fCachedGenerators.size()); d <= degree; ++d) {
        const TGenericGFPoly factor(fField, {1, fField.Exp(d - 1 + fField.GetGeneratorBase())});
        fCachedGenerators.push_back(*fCachedGenerators.back().Multiply(factor));
    }
    return fCachedGenerators[static_cast<size_t>(std::max(degree, 0))];
}

void TReedSolomonEncoder::Encode(TIntegerArray& toEncode, int ecBytes) {
    const int dataBytes = static_cast<int>(toEncode.size()) - ecBytes;
    if (ecBytes <= 0 || dataBytes <= 0) return;
    const TGenericGFPoly info(fField, TIntegerArray(toEncode.begin(), toEncode.begin() + dataBytes));
    const TGenericGFPolyArray division = info.MultiplyByMonomial(ecBytes, 1)->Divide(BuildGenerator(ecBytes));
    // A remainder of lower degree leaves zeros in front of its coefficients.
    const TIntegerArray& rest = division[1].GetCoefficients();
    const auto start = toEncode.begin() + dataBytes;
    std::fill(start, toEncode.end(), 0);
    if (!division[1].IsZero())
        std::copy(rest.begin(), rest.end(), toEncode.end() - static_cast<std::ptrdiff_t>(rest.size()));
}

}  // namespace KZVQRCode
