#include "tests/barcodes/matrix_image.h"

#include <ZXing/DecodeHints.h>
#include <ZXing/ImageView.h>
#include <ZXing/ReadBarcode.h>

std::optional<std::string> DecodeModules(const std::vector<uint8_t>& modules, int rows, int cols,
                                         ZXing::BarcodeFormat format, int moduleWidth, int moduleHeight) {
    constexpr int kQuiet = 4;  // modules of quiet zone on every side
    const int width = (cols + 2 * kQuiet) * moduleWidth;
    const int height = (rows + 2 * kQuiet) * moduleHeight;
    std::vector<uint8_t> image(static_cast<size_t>(width) * height, 255);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            if (!modules[static_cast<size_t>(r) * cols + c]) continue;
            for (int y = 0; y < moduleHeight; ++y)
                for (int x = 0; x < moduleWidth; ++x)
                    image[static_cast<size_t>((r + kQuiet) * moduleHeight + y) * width + (c + kQuiet) * moduleWidth +
                          x] = 0;
        }
    ZXing::DecodeHints hints;
    hints.setFormats(format);
    const ZXing::Result result =
        ZXing::ReadBarcode(ZXing::ImageView(image.data(), width, height, ZXing::ImageFormat::Lum), hints);
    if (!result.isValid()) return std::nullopt;
    const auto& bytes = result.bytes();
    return std::string(bytes.begin(), bytes.end());
}

std::string ModulesArt(const std::vector<uint8_t>& modules, int rows, int cols) {
    std::string art;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) art += modules[static_cast<size_t>(r) * cols + c] ? 'X' : ' ';
        art += '\n';
    }
    return art;
}
