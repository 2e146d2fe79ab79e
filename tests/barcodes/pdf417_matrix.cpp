#include "barcodes/pdf417_matrix.h"

#include "barcodes/kzv_pdf417_patterns.h"

namespace {

template <typename Widths>
uint8_t* AppendWidths(uint8_t* out, const Widths& widths) {
    uint8_t dark = 1;
    for (const int w : widths) {
        for (int i = 0; i < w; ++i) *out++ = dark;
        dark ^= 1;
    }
    return out;
}

}  // namespace

TPdf417Matrix Pdf417Matrix(const TPdf417Fields& f) {
    const int rows = f.FYCount;
    const int cols = f.FXCount;
    TPdf417Matrix m{rows, 69 + 17 * cols, {}};
    m.Modules.resize(static_cast<size_t>(rows) * static_cast<size_t>(m.Cols));
    uint8_t* out = m.Modules.data();
    for (int r = 0; r < rows; ++r) {
        const int table = r % 3;
        const int base = 30 * (r / 3);
        // Row indicators: rows, level and columns spread over the three clusters.
        const int rowsPart = (rows - 1) / 3;
        const int levelPart = f.FErrorLevel * 3 + (rows - 1) % 3;
        const int colsPart = cols - 1;
        const int left = base + (table == 0 ? rowsPart : table == 1 ? levelPart : colsPart);
        const int right = base + (table == 0 ? colsPart : table == 1 ? rowsPart : levelPart);
        out = AppendWidths(out, TPdf417Patterns::Start);
        out = AppendWidths(out, TPdf417Patterns::Codeword(table, left));
        for (int c = 0; c < cols; ++c)
            out = AppendWidths(out, TPdf417Patterns::Codeword(table, f.FCodeWords[static_cast<size_t>(r * cols + c)]));
        out = AppendWidths(out, TPdf417Patterns::Codeword(table, right));
        out = AppendWidths(out, TPdf417Patterns::Stop);
    }
    return m;
}
