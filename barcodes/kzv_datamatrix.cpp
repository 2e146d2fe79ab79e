#include "barcodes/kzv_datamatrix.h"

#include "barcodes/kzv_datamatrix_ecc.h"
#include "barcodes/kzv_datamatrix_encodation.h"
#include "barcodes/kzv_datamatrix_placement.h"
#include "barcodes/kzv_datamatrix_symbols.h"

namespace {

// Spreads the mapping matrix over the data regions and adds each region's finder and clock.
std::vector<uint8_t> Layout(const std::vector<uint8_t>& mapping, const TECC200Symbol& s) {
    const int rows = s.SymbolRows;
    const int cols = s.SymbolCols;
    std::vector<uint8_t> symbol(static_cast<size_t>(rows) * cols, 0);
    const auto at = [&](int r, int c) -> uint8_t& { return symbol[static_cast<size_t>(r) * cols + c]; };
    for (int vr = 0; vr < s.RegionsVertical; ++vr)
        for (int hr = 0; hr < s.RegionsHorizontal; ++hr)
            for (int f = 0; f < s.RegionRows; ++f)
                for (int m = 0; m < s.RegionCols; ++m) {
                    const size_t source = static_cast<size_t>(f + s.RegionRows * vr) * s.MappingCols +
                                          static_cast<size_t>(m + s.RegionCols * hr);
                    at(vr * (s.RegionRows + 2) + f + 1, hr * (s.RegionCols + 2) + m + 1) = mapping[source] == 1;
                }
    for (int hr = 0; hr < s.RegionsHorizontal; ++hr)
        for (int r = 0; r < rows; ++r) {
            at(r, hr * (s.RegionCols + 2)) = 1;
            at(r, (hr + 1) * (s.RegionCols + 2) - 1) = r % 2;
        }
    for (int vr = 0; vr < s.RegionsVertical; ++vr)
        for (int c = 0; c < cols; ++c) {
            at(vr * (s.RegionRows + 2), c) = c % 2 == 0;
            at((vr + 1) * (s.RegionRows + 2) - 1, c) = 1;
        }
    return symbol;
}

}  // namespace

void KZVDataMatrixEncode(const std::vector<uint8_t>& Data, TECC200Size Size, TECC200Shape Shape,
                         int16_t& Rows, int16_t& Cols, std::vector<uint8_t>& Matrix) {
    const TECC200Codewords data = ECC200Encode(Data, Size, Shape);
    const TECC200Symbol& s = kECC200Symbols[data.Size];
    const std::vector<uint8_t> mapping = ECC200Place(ECC200ErrorCorrection(data.Words, s), s.MappingRows, s.MappingCols);
    Matrix = Layout(mapping, s);
    Rows = static_cast<int16_t>(s.SymbolRows);
    Cols = static_cast<int16_t>(s.SymbolCols);
}
