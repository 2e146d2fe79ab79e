#include "barcodes/kzv_datamatrix.h"

#include "barcodes/kzv_datamatrix_ecc.h"
#include "barcodes/kzv_datamatrix_encodation.h"
#include "barcodes/kzv_datamatrix_placement.h"
#include "barcodes/kzv_datamatrix_symbols.h"

#include <array>
#include <mutex>

namespace {

// Spreads the mapping matrix over the data regions and adds each region's finder and clock:
// the placement map of the whole symbol, where unfilled modules are light.
std::vector<uint16_t> Layout(const std::vector<uint16_t>& mapping, const TECC200Symbol& s) {
    const int rows = s.SymbolRows;
    const int cols = s.SymbolCols;
    std::vector<uint16_t> symbol(static_cast<size_t>(rows) * cols, kPlacedLight);
    const auto at = [&](int r, int c) -> uint16_t& { return symbol[static_cast<size_t>(r) * cols + c]; };
    for (int vr = 0; vr < s.RegionsVertical; ++vr)
        for (int hr = 0; hr < s.RegionsHorizontal; ++hr)
            for (int f = 0; f < s.RegionRows; ++f)
                for (int m = 0; m < s.RegionCols; ++m) {
                    const size_t source = static_cast<size_t>(f + s.RegionRows * vr) * s.MappingCols +
                                          static_cast<size_t>(m + s.RegionCols * hr);
                    const uint16_t placed = mapping[source];
                    at(vr * (s.RegionRows + 2) + f + 1, hr * (s.RegionCols + 2) + m + 1) =
                        placed == kPlacedUnfilled ? kPlacedLight : placed;
                }
    for (int hr = 0; hr < s.RegionsHorizontal; ++hr)
        for (int r = 0; r < rows; ++r) {
            at(r, hr * (s.RegionCols + 2)) = kPlacedDark;
            at(r, (hr + 1) * (s.RegionCols + 2) - 1) = r % 2 ? kPlacedDark : kPlacedLight;
        }
    for (int vr = 0; vr < s.RegionsVertical; ++vr)
        for (int c = 0; c < cols; ++c) {
            at(vr * (s.RegionRows + 2), c) = c % 2 == 0 ? kPlacedDark : kPlacedLight;
            at((vr + 1) * (s.RegionRows + 2) - 1, c) = kPlacedDark;
        }
    return symbol;
}

// Each module of a symbol size as 8 x word + bit (bit 0 the most significant), where the two
// words after the symbol's own stand for light (0) and dark (255); made on first use, then
// constant.
const std::vector<uint16_t>& SymbolMap(int size) {
    static std::array<std::once_flag, kECC200Symbols.size()> made;
    static std::array<std::vector<uint16_t>, kECC200Symbols.size()> maps;
    const auto index = static_cast<size_t>(size);
    std::call_once(made[index], [index] {
        const TECC200Symbol& s = kECC200Symbols[index];
        const auto words = static_cast<uint16_t>(s.DataWords + s.EccWords);
        std::vector<uint16_t> map = Layout(ECC200PlacementMap(s.MappingRows, s.MappingCols), s);
        for (uint16_t& m : map)
            m = m == kPlacedLight ? 8 * words : m == kPlacedDark ? 8 * (words + 1) : m - kPlacedBits;
        maps[index] = std::move(map);
    });
    return maps[index];
}

}  // namespace

void KZVDataMatrixEncode(const std::vector<uint8_t>& Data, TECC200Size Size, TECC200Shape Shape, int16_t& Rows,
                         int16_t& Cols, std::vector<uint8_t>& Matrix) {
    const TECC200Codewords data = ECC200Encode(Data, Size, Shape);
    const TECC200Symbol& s = kECC200Symbols[data.Size];
    std::vector<uint8_t> words = ECC200ErrorCorrection(data.Words, s);
    words.push_back(0);
    words.push_back(255);
    const std::vector<uint16_t>& map = SymbolMap(data.Size);
    Matrix.resize(map.size());
    for (size_t i = 0; i < map.size(); ++i) Matrix[i] = (words[map[i] >> 3] >> (7 - (map[i] & 7))) & 1;
    Rows = static_cast<int16_t>(s.SymbolRows);
    Cols = static_cast<int16_t>(s.SymbolCols);
}
