#include "tests/component/code_image.h"

#include <ZXing/DecodeHints.h>
#include <ZXing/ImageView.h>
#include <ZXing/ReadBarcode.h>

namespace {

// The dark part of the image with a margin: ZXing misses small matrix symbols on a large page.
QImage DarkPart(const QImage& aGrey) {
    constexpr int kMargin = 40;
    QRect box;
    for (int y = 0; y < aGrey.height(); ++y) {
        const uchar* line = aGrey.constScanLine(y);
        for (int x = 0; x < aGrey.width(); ++x)
            if (line[x] < 128) box |= QRect(x, y, 1, 1);
    }
    return box.isEmpty() ? aGrey : aGrey.copy(box.adjusted(-kMargin, -kMargin, kMargin, kMargin));
}

}  // namespace

std::optional<std::string> DecodeImage(const QImage& aImage, ZXing::BarcodeFormat aFormat) {
    const QImage grey = DarkPart(aImage.convertToFormat(QImage::Format_Grayscale8));
    ZXing::DecodeHints hints;
    hints.setFormats(aFormat);
    hints.setTryHarder(true);
    const ZXing::Result result = ZXing::ReadBarcode(ZXing::ImageView(grey.constBits(), grey.width(), grey.height(),
                                                                     ZXing::ImageFormat::Lum, int(grey.bytesPerLine())),
                                                    hints);
    if (!result.isValid()) return std::nullopt;
    return result.text();
}
