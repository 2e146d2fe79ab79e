#include "barcodes/kzv_qrcode_reed_solomon.h"

#include <algorithm>

namespace KZVQRCode {

TGenericGFPoly::TGenericGFPoly(const TGenericGF& field, TIntegerArray coefficients) : fField(&field) {
    const auto first = std::find_if(coefficients.begin(), coefficients.end(), [](int c) { return c != 0; });
    if (first == coefficients.end())
        fCoefficients = {0};
    else
        fCoefficients.assign(first, coefficients.end());
}

const TReedSolomon256& TReedSolomonEncoder::Coder(int degree) {
    if (static_cast<size_t>(degree) >= fCachedGenerators.size()) fCachedGenerators.resize(degree + 1);
    auto& coder = fCachedGenerators[degree];
    if (!coder)
        coder = std::make_unique<TReedSolomon256>(fField.Field(), degree, fField.GetGeneratorBase());
    return *coder;
}

TGenericGFPoly TReedSolomonEncoder::BuildGenerator(int degree) {
    const auto& generator = Coder(degree).Generator();
    return TGenericGFPoly(fField, TIntegerArray(generator.begin(), generator.end()));
}

void TReedSolomonEncoder::Encode(TIntegerArray& toEncode, int ecBytes) {
    const int dataBytes = static_cast<int>(toEncode.size()) - ecBytes;
    if (ecBytes <= 0 || dataBytes <= 0) return;
    const std::vector<uint8_t> data(toEncode.begin(), toEncode.begin() + dataBytes);
    const std::vector<uint8_t> ec = Coder(ecBytes).Encode(data);
    std::copy(ec.begin(), ec.end(), toEncode.begin() + dataBytes);
}

}  // namespace KZVQRCode
