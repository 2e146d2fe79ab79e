#include "barcodes/kzv_qrcode_byte_matrix.h"

#include <algorithm>
#include <numeric>

namespace KZVQRCode {

void TByteMatrix::Clear(uint8_t value) {
    for (auto& row : fBytes) std::fill(row.begin(), row.end(), value);
}

QString TByteMatrix::Hash() const {
    QString hash;
    for (const auto& row : fBytes) hash += QChar(u'A' + std::accumulate(row.begin(), row.end(), 0) % 26);
    return hash;
}

}  // namespace KZVQRCode
