#include "barcodes/kzv_barcode_pattern_writer.h"

#include <algorithm>

namespace BarcodeEngine {

void TPatternWriter::Grow(size_t count) {
    const qsizetype at = fPos - fOut.data();
    fOut.resize(std::max(2 * fOut.size(), at + static_cast<qsizetype>(count)));
    fPos = fOut.data() + at;
    fEnd = fOut.data() + fOut.size();
}

}  // namespace BarcodeEngine
