#include "barcodes/kzv_datamatrix_placement.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

using TModule = std::pair<int, int>;
using TShape = std::array<TModule, 8>;

class TPlacer {
public:
    TPlacer(int rows, int cols) : fRows(rows), fCols(cols), fGrid(static_cast<size_t>(rows) * cols, kPlacedUnfilled) {}

    std::vector<uint16_t> Run();

private:
    uint16_t& At(int r, int c) { return fGrid[static_cast<size_t>(r) * fCols + c]; }
    void Module(int r, int c, int bit);
    void Place(const TShape& shape);
    void Standard(int r, int c) {
        // clang-format off
        Place({{{r - 2, c - 2}, {r - 2, c - 1}, {r - 1, c - 2}, {r - 1, c - 1},
                {r - 1, c}, {r, c - 2}, {r, c - 1}, {r, c}}});
        // clang-format on
    }

    const int fRows;
    const int fCols;
    std::vector<uint16_t> fGrid;
    size_t fNext = 0;  // next code word to place
};

void TPlacer::Module(int r, int c, int bit) {
    if (r < 0) {
        r += fRows;
        c += 4 - ((fRows + 4) % 8);
    }
    if (c < 0) {
        c += fCols;
        r += 4 - ((fCols + 4) % 8);
    }
    At(r, c) = static_cast<uint16_t>(kPlacedBits + 8 * fNext + static_cast<size_t>(bit));
}

void TPlacer::Place(const TShape& shape) {
    for (int bit = 0; bit < 8; ++bit) Module(shape[bit].first, shape[bit].second, bit);
    ++fNext;
}

std::vector<uint16_t> TPlacer::Run() {
    const int nr = fRows;
    const int nc = fCols;
    int r = 4;
    int c = 0;
    do {
        // clang-format off
        if (r == nr && c == 0)
            Place({{{nr - 1, 0}, {nr - 1, 1}, {nr - 1, 2}, {0, nc - 2}, {0, nc - 1}, {1, nc - 1}, {2, nc - 1}, {3, nc - 1}}});
        if (r == nr - 2 && c == 0 && nc % 4 != 0)
            Place({{{nr - 3, 0}, {nr - 2, 0}, {nr - 1, 0}, {0, nc - 4}, {0, nc - 3}, {0, nc - 2}, {0, nc - 1}, {1, nc - 1}}});
        if (r == nr - 2 && c == 0 && nc % 8 == 4)
            Place({{{nr - 3, 0}, {nr - 2, 0}, {nr - 1, 0}, {0, nc - 2}, {0, nc - 1}, {1, nc - 1}, {2, nc - 1}, {3, nc - 1}}});
        if (r == nr + 4 && c == 2 && nc % 8 == 0)
            Place({{{nr - 1, 0}, {nr - 1, nc - 1}, {0, nc - 3}, {0, nc - 2}, {0, nc - 1}, {1, nc - 3}, {1, nc - 2}, {1, nc - 1}}});
        // clang-format on
        do {
            if (r < nr && c >= 0 && At(r, c) == kPlacedUnfilled) Standard(r, c);
            r -= 2;
            c += 2;
        } while (r >= 0 && c < nc);
        r += 1;
        c += 3;
        do {
            if (r >= 0 && c < nc && At(r, c) == kPlacedUnfilled) Standard(r, c);
            r += 2;
            c -= 2;
        } while (r < nr && c >= 0);
        r += 3;
        c += 1;
    } while (r < nr || c < nc);
    if (At(nr - 1, nc - 1) == kPlacedUnfilled) {
        At(nr - 1, nc - 1) = kPlacedDark;
        At(nr - 2, nc - 2) = kPlacedDark;
    }
    return std::move(fGrid);
}

}  // namespace

std::vector<uint16_t> ECC200PlacementMap(int rows, int cols) { return TPlacer(rows, cols).Run(); }

std::vector<uint8_t> ECC200Place(const std::vector<uint8_t>& codewords, int rows, int cols) {
    const std::vector<uint16_t> map = ECC200PlacementMap(rows, cols);
    std::vector<uint8_t> modules(map.size());
    for (size_t i = 0; i < map.size(); ++i) modules[i] = PlacedModule(map[i], codewords.data(), codewords.size());
    return modules;
}
