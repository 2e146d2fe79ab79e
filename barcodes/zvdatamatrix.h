#pragma once

#include "barcodes/kzv_datamatrix.h"

// The legacy library's Data Matrix entry point: the same encoder as KZVDataMatrixEncode.
inline void ZVEncodeDataMatrix(const std::vector<uint8_t>& Data, TECC200Size Size, TECC200Shape Shape, int16_t& Rows,
                               int16_t& Cols, std::vector<uint8_t>& Matrix) {
    KZVDataMatrixEncode(Data, Size, Shape, Rows, Cols, Matrix);
}
