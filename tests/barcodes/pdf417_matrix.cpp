#include "tests/barcodes/pdf417_matrix.h"

#include "barcodes/kzv_pdf417_patterns.h"

namespace {

template <typename Widths>
void AppendWidths(std::vector<uint8_t>& row, const Widths& widths) {
    bool dark = true;
    for (const int w : widths) {
        row.insert(row.end(), static_cast<size_t>(w), dark ? 1 : 0);
        dark = !dark;
    }
}

}  // namespace

TPdf417Matrix Pdf417Matrix(const TPdf417Fields& f) {
    const int rows = f.FYCount;
    const int cols = f.FXCount;
    TPdf417Matrix m{rows, 69 + 17 * cols, {}};
    for (int r = 0; r < rows; ++r) {
        const int table = r % 3;
        const int base = 30 * (r / 3);
        // Row indicators: rows, level and columns spread over the three clusters.
        const int rowsPart = (rows - 1) / 3;
        const int levelPart = f.FErrorLevel * 3 + (rows - 1) % 3;
        const int colsPart = cols - 1;
        const int left = base + (table == 0 ? rowsPart : table == 1 ? levelPart : colsPart);
        const int right = base + (table == 0 ? colsPart : table == 1 ? rowsPart : levelPart);
        std::vector<uint8_t> row;
        AppendWidths(row, TPdf417Patterns::Start);
        AppendWidths(row, TPdf417Patterns::Codeword(table, left));
        for (int c = 0; c < cols; ++c)
            AppendWidths(row, TPdf417Patterns::Codeword(table, f.FCodeWords[static_cast<size_t>(r * cols + c)]));
        AppendWidths(row, TPdf417Patterns::Codeword(table, right));
        AppendWidths(row, TPdf417Patterns::Stop);
        m.Modules.insert(m.Modules.end(), row.begin(), row.end());
    }
    return m;
}
