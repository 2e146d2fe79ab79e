/*
 * Draws the editor's small marks from a table of shapes and colours, each into its own transparent
 * image. ZVMarkImages passes the rows through MarkImage in table order, so an image's index is its
 * row's index and the rows must keep the order of the numbers in ZVMarks.
 */
#include "legacy-ui/zvbaselab_backlab.h"

#include <QPainter>

namespace {

enum class TShape : uint8_t { Square, Circle, BarH, BarV, Diamond, Clock, Cylinder, ArrowsH };

struct TMarkRow {
    TShape Shape;
    QRgb Color;
};

// clang-format off
constexpr TMarkRow kMarks[ZVMarks::Count] = {
    {TShape::Square,   qRgb(0, 0, 0)},        // Handle
    {TShape::Circle,   qRgb(0, 0, 0)},        // LineEnd
    {TShape::Square,   qRgb(128, 128, 128)},  // MultiHandle
    {TShape::Cylinder, qRgb(0, 0, 255)},      // DataMarker
    {TShape::Clock,    qRgb(0, 128, 0)},      // DateMarker
    {TShape::Circle,   qRgb(128, 128, 128)},  // MultiLineEnd
    {TShape::BarH,     qRgb(255, 0, 0)},      // TrimLineH
    {TShape::BarV,     qRgb(255, 0, 0)},      // TrimLineV
    {TShape::BarH,     qRgb(0, 0, 255)},      // ExtLineH
    {TShape::BarV,     qRgb(0, 0, 255)},      // ExtLineV
    {TShape::Diamond,  qRgb(0, 128, 0)},      // JoinLine
    {TShape::ArrowsH,  qRgb(0, 0, 0)},        // DesignWidth
};
// clang-format on

QImage MarkImage(const TMarkRow& aRow) {
    // Several shapes use fixed coordinates from 0 to 6 around a centre of 3, so they fit a side of
    // 7 only.
    constexpr int s = ZVMarks::Side;
    QImage image(s, s, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QColor color = QColor::fromRgb(aRow.Color);
    // Without a pen a rectangle fills exactly its width and height; an outline would add a pixel
    // to each.
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    switch (aRow.Shape) {
        case TShape::Square: painter.drawRect(0, 0, s, s); break;
        // The limit of 10 keeps offset (3, 1), as 9 + 1 = 10, and drops (3, 2) at 13, which rounds
        // the corners off.
        case TShape::Circle:
            // A disc: the pixels within 3.2 of the centre one.
            for (int y = 0; y < s; ++y)
                for (int x = 0; x < s; ++x)
                    if ((x - 3) * (x - 3) + (y - 3) * (y - 3) <= 10) painter.drawRect(x, y, 1, 1);
            break;
        case TShape::BarH: painter.drawRect(0, 2, s, 3); break;
        case TShape::BarV: painter.drawRect(2, 0, 3, s); break;
        case TShape::Diamond: painter.drawPolygon(QPolygon({{3, 0}, {6, 3}, {3, 6}, {0, 3}})); break;
        // The white line comes after the body and stops a pixel short of both sides, so the colour
        // closes it at the ends.
        case TShape::Cylinder:
            painter.drawRect(0, 1, s, s - 1);
            painter.setPen(Qt::white);
            painter.drawLine(1, 3, s - 2, 3);
            break;
        case TShape::Clock:
            painter.setPen(color);
            painter.setBrush(Qt::NoBrush);
            // Drawn with a pen, a rectangle covers one pixel more than its size, hence s - 1.
            painter.drawRect(0, 0, s - 1, s - 1);
            painter.drawLine(3, 1, 3, 3);
            painter.drawLine(3, 3, 5, 3);
            break;
        case TShape::ArrowsH:
            painter.setPen(color);
            painter.drawLine(0, 3, s - 1, 3);
            painter.drawLine(1, 2, 1, 4);
            painter.drawLine(5, 2, 5, 4);
            painter.drawLine(0, 0, 0, s - 1);
            painter.drawLine(s - 1, 0, s - 1, s - 1);
            break;
    }
    return image;
}

}  // namespace

std::array<QImage, ZVMarks::Count> ZVMarkImages() {
    std::array<QImage, ZVMarks::Count> images;
    for (int i = 0; i < ZVMarks::Count; ++i) images[size_t(i)] = MarkImage(kMarks[i]);
    return images;
}
