#include "tests/barcodes/qr_image.h"

#include <ZXing/ReadBarcode.h>

#include <cstring>

namespace QrTest {

QImage DrawSymbol(const KZVQRCode::TByteMatrix& matrix, int moduleSize, int quietZone) {
    const int width = (matrix.Width() + 2 * quietZone) * moduleSize;
    const int height = (matrix.Height() + 2 * quietZone) * moduleSize;
    QImage image(width, height, QImage::Format_Grayscale8);
    image.fill(255);
    for (int y = 0; y < matrix.Height(); ++y) {
        for (int x = 0; x < matrix.Width(); ++x) {
            if (matrix.Get(x, y) != 1) continue;
            for (int dy = 0; dy < moduleSize; ++dy) {
                uchar* line = image.scanLine((y + quietZone) * moduleSize + dy);
                std::memset(line + (x + quietZone) * moduleSize, 0, moduleSize);
            }
        }
    }
    return image;
}

TDecoded DecodeSymbol(const QImage& image) {
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setIsPure(true);
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(image.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    TDecoded decoded;
    decoded.Valid = result.isValid();
    const auto& bytes = result.bytes();
    decoded.Bytes = QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    decoded.ECLevel = result.ecLevel();
    return decoded;
}

std::string ToArt(const KZVQRCode::TByteMatrix& matrix) {
    std::string art;
    for (int y = 0; y < matrix.Height(); ++y) {
        for (int x = 0; x < matrix.Width(); ++x) {
            const int cell = matrix.Get(x, y);
            art += cell == 1 ? 'X' : cell == 0 ? ' ' : '?';
        }
        art += '\n';
    }
    return art;
}

}  // namespace QrTest
