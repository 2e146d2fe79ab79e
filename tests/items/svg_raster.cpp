/*
 * Turns the text of an SVG into a grey bitmap and runs a barcode reader over it. RectsOf collects
 * position, size and grey level by pattern, without parsing the XML, and DecodeSvgRects sizes the
 * image from their bounds, paints them and passes it to ZXing. Rectangles are painted in document
 * order, so a later one covers an earlier one.
 */
#include "tests/items/svg_raster.h"

#include <QRegularExpression>
#include <ZXing/DecodeHints.h>
#include <ZXing/ImageView.h>
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

struct TSvgRect {
    double x, y, w, h;
    uint8_t grey;
};

std::vector<TSvgRect> RectsOf(const QString& aSvg) {
    // Attributes must come in exactly this order with upper-case hex digits; a rectangle written
    // otherwise is skipped silently.
    static const QRegularExpression rect(QStringLiteral(
        R"re(<rect x="([-\d.]+)" y="([-\d.]+)" width="([\d.]+)" height="([\d.]+)"\s+fill="#([0-9A-F]{6})")re"));
    std::vector<TSvgRect> rects;
    for (const QRegularExpressionMatch& m : rect.globalMatch(aSvg)) {
        const uint32_t rgb = m.captured(5).toUInt(nullptr, 16);
        // Pure red, FF0000, gives 0.299 * 255 = 76.2, stored as 76.
        const double luma = 0.299 * (rgb >> 16 & 0xFF) + 0.587 * (rgb >> 8 & 0xFF) + 0.114 * (rgb & 0xFF);
        rects.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble(), static_cast<uint8_t>(std::lround(luma))});
    }
    return rects;
}

}  // namespace

std::optional<std::string> DecodeSvgRects(const QString& aSvg, ZXing::BarcodeFormat aFormat, double aPixelsPerMM) {
    const std::vector<TSvgRect> rects = RectsOf(aSvg);
    if (rects.empty()) return std::nullopt;
    constexpr double kMargin = 5;  // millimetres
    double left = rects[0].x, top = rects[0].y, right = left, bottom = top;
    for (const TSvgRect& r : rects) {
        left = std::min(left, r.x);
        top = std::min(top, r.y);
        right = std::max(right, r.x + r.w);
        bottom = std::max(bottom, r.y + r.h);
    }
    left -= kMargin;
    top -= kMargin;
    // Edges are rounded, not widths, so rectangles sharing an edge meet without gap or overlap:
    // with the origin at -5 and 10 pixels per mm, an edge at 0.33 mm is column 53 for both.
    const auto px = [&](double aMM, double aOrigin) {
        return static_cast<int>(std::lround((aMM - aOrigin) * aPixelsPerMM));
    };
    const int width = px(right + kMargin, left);
    const int height = px(bottom + kMargin, top);
    std::vector<uint8_t> image(static_cast<size_t>(width) * height, 255);
    for (const TSvgRect& r : rects)
        for (int y = px(r.y, top); y < px(r.y + r.h, top); ++y)
            for (int x = px(r.x, left); x < px(r.x + r.w, left); ++x)
                image[static_cast<size_t>(y) * width + x] = r.grey;
    ZXing::DecodeHints hints;
    hints.setFormats(aFormat);
    hints.setTryHarder(true);
    const ZXing::Result result =
        ZXing::ReadBarcode(ZXing::ImageView(image.data(), width, height, ZXing::ImageFormat::Lum), hints);
    if (!result.isValid()) return std::nullopt;
    const auto& bytes = result.bytes();
    return std::string(bytes.begin(), bytes.end());
}
