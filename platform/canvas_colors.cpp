/*
 * Converts between canvas colours, with red in the lowest byte, and QColor, looking system colours
 * up in a fixed table.
 */
#include "platform/canvas_colors.h"

#include <array>

namespace {

constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

// Indexed by the system colour number (scroll bar 0 … menu bar 30).
constexpr std::array<TCanvasColor, 31> kSystemColors = {
    Rgb(200, 200, 200), Rgb(0, 0, 0),       Rgb(153, 180, 209), Rgb(191, 205, 219), Rgb(240, 240, 240),
    Rgb(255, 255, 255), Rgb(100, 100, 100), Rgb(0, 0, 0),       Rgb(0, 0, 0),       Rgb(0, 0, 0),
    Rgb(180, 180, 180), Rgb(244, 247, 252), Rgb(171, 171, 171), Rgb(0, 120, 215),   Rgb(255, 255, 255),
    Rgb(240, 240, 240), Rgb(160, 160, 160), Rgb(109, 109, 109), Rgb(0, 0, 0),       Rgb(0, 0, 0),
    Rgb(255, 255, 255), Rgb(105, 105, 105), Rgb(227, 227, 227), Rgb(0, 0, 0),       Rgb(255, 255, 225),
    Rgb(0, 0, 0),       Rgb(0, 102, 204),   Rgb(185, 209, 234), Rgb(215, 228, 242), Rgb(0, 120, 215),
    Rgb(240, 240, 240)};

}  // namespace

// A top byte of exactly 0x80 marks a system colour, numbered by the low byte: 0x80000005 is entry
// 5, white, and a number over 30 gives black. Any other value just loses its top byte.
TCanvasColor ResolveCanvasColor(TCanvasColor color) {
    if ((color & 0xFF000000u) != 0x80000000u) return color & 0x00FFFFFFu;
    const uint32_t index = color & 0xFFu;
    return index < kSystemColors.size() ? kSystemColors[index] : 0;
}

QColor CanvasQColor(TCanvasColor color) {
    const TCanvasColor c = ResolveCanvasColor(color);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// QRgb keeps red above blue, so the channels change places; alpha is dropped. Pure red becomes
// 0x0000FF.
TCanvasColor CanvasColorOf(const QColor& color) {
    const QRgb rgb = color.rgb();
    return TCanvasColor(qRed(rgb)) | TCanvasColor(qGreen(rgb)) << 8 | TCanvasColor(qBlue(rgb)) << 16;
}
