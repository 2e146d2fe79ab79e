#include "tests/barcodes/bar_image.h"

#include "barcodes/kzv_barcode.h"

namespace {

// Width code 1 to 4 of a pattern character, with its kind.
int WidthCode(char c, TKZVDrawBar& kind) {
    TKZVDrawWidth width = TKZVDrawWidth::dw0;
    TBarcode::FillBarData(c, width, kind);
    return static_cast<int>(width) + 1;
}

bool IsBar(TKZVDrawBar kind) {
    return kind == TKZVDrawBar::dbB || kind == TKZVDrawBar::dbB2 || kind == TKZVDrawBar::dbEB;
}

}  // namespace

TBarImage DrawBarPattern(const QByteArray& pattern, int narrow, int factor, int quietNarrow, int height) {
    const int codeWidths[4] = {narrow, narrow * factor, narrow * factor * 3 / 2, narrow * factor * 2};
    int total = 2 * quietNarrow * narrow;
    for (char c : pattern) {
        TKZVDrawBar kind = TKZVDrawBar::dbW;
        total += codeWidths[WidthCode(c, kind) - 1];
    }
    TBarImage image{total, height, std::vector<uint8_t>(static_cast<size_t>(total) * height, 255)};
    int x = quietNarrow * narrow;
    for (char c : pattern) {
        TKZVDrawBar kind = TKZVDrawBar::dbW;
        const int w = codeWidths[WidthCode(c, kind) - 1];
        if (IsBar(kind)) {
            const int top = kind == TKZVDrawBar::dbB2 ? height / 2 : 0;
            for (int y = top; y < height; ++y)
                for (int dx = 0; dx < w; ++dx) image.Pixels[static_cast<size_t>(y) * total + x + dx] = 0;
        }
        x += w;
    }
    return image;
}

std::string ModuleString(const QByteArray& pattern) {
    std::string modules;
    for (char c : pattern) {
        TKZVDrawBar kind = TKZVDrawBar::dbW;
        const int count = WidthCode(c, kind);
        modules.append(static_cast<size_t>(count), IsBar(kind) ? '1' : '0');
    }
    return modules;
}
