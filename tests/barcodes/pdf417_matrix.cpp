#include "tests/barcodes/pdf417_matrix.h"

#include "barcodes/kzv_pdf417_patterns.h"

#include <array>

namespace {

// The 17 modules of each code word in each cluster table, first module in bit 16.
using TModuleTable = std::array<std::array<uint32_t, 929>, 3>;

template <typename Widths>
uint32_t Modules(const Widths& widths) {
    uint32_t modules = 0;
    uint32_t dark = 1;
    for (const int w : widths) {
        for (int i = 0; i < w; ++i) modules = modules << 1 | dark;
        dark ^= 1;
    }
    return modules;
}

const TModuleTable& CodewordModules() {
    static const TModuleTable table = [] {
        TModuleTable made{};
        for (int t = 0; t < 3; ++t)
            for (int cw = 0; cw <= 928; ++cw) made[t][cw] = Modules(TPdf417Patterns::Codeword(t, cw));
        return made;
    }();
    return table;
}

uint8_t* Append(uint8_t* out, uint32_t modules, int count) {
    for (int i = count - 1; i >= 0; --i) *out++ = (modules >> i) & 1;
    return out;
}

}  // namespace

TPdf417Matrix Pdf417Matrix(const TPdf417Fields& f) {
    const int rows = f.FYCount;
    const int cols = f.FXCount;
    const TModuleTable& table = CodewordModules();
    const uint32_t start = Modules(TPdf417Patterns::Start);
    const uint32_t stop = Modules(TPdf417Patterns::Stop);
    TPdf417Matrix m{rows, 69 + 17 * cols, {}};
    m.Modules.resize(static_cast<size_t>(rows) * static_cast<size_t>(m.Cols));
    uint8_t* out = m.Modules.data();
    for (int r = 0; r < rows; ++r) {
        const auto& cluster = table[static_cast<size_t>(r % 3)];
        const int base = 30 * (r / 3);
        // Row indicators: rows, level and columns spread over the three clusters.
        const int rowsPart = (rows - 1) / 3;
        const int levelPart = f.FErrorLevel * 3 + (rows - 1) % 3;
        const int colsPart = cols - 1;
        const int left = base + (r % 3 == 0 ? rowsPart : r % 3 == 1 ? levelPart : colsPart);
        const int right = base + (r % 3 == 0 ? colsPart : r % 3 == 1 ? rowsPart : levelPart);
        out = Append(out, start, 17);
        out = Append(out, cluster.at(static_cast<size_t>(left)), 17);
        for (int c = 0; c < cols; ++c)
            out = Append(out, cluster.at(f.FCodeWords[static_cast<size_t>(r * cols + c)]), 17);
        out = Append(out, cluster.at(static_cast<size_t>(right)), 17);
        out = Append(out, stop, 18);
    }
    return m;
}
