#pragma once

#include "barcodes/kzv_pdf417_fields.h"

#include <cstdint>
#include <vector>

// The module rows of an encoded PDF417 symbol: start, left row indicator, data columns,
// right row indicator, stop (ISO/IEC 15438 5.3); 69 + 17 x columns modules per row.
struct TPdf417Matrix {
    int Rows = 0;
    int Cols = 0;
    std::vector<uint8_t> Modules;
};

TPdf417Matrix Pdf417Matrix(const TPdf417Fields& f);
