/*
 * Draws the icons of the definitions tree in code. A table holds one painter function per picture,
 * and the loop at the end runs each on a fresh transparent pixmap with a grey outline pen already
 * set. The position in the table is the index callers use, so entries must keep their order.
 */
#include "legacy-ui/zorvekdefs_images.h"

#include <QPainter>
#include <QPixmap>
#include <functional>

namespace {

constexpr int kDefsImageSize = 22;
const QColor kDefsLabelFill(0xE2, 0xE2, 0xC7);
const QColor kDefsMark(Qt::red);

using TDefsPainter = std::function<void(QPainter&)>;

void DefsSheet(QPainter& p) {
    p.setBrush(Qt::white);
    // The outline adds a pixel to the width and height: it covers x 3 to 18 and y 1 to 20, inside
    // the 22 pixels.
    p.drawRect(3, 1, 15, 19);
}

void DefsLabel(QPainter& p, const QRect& aRect) {
    p.setBrush(kDefsLabelFill);
    p.drawRect(aRect);
}

void DefsMarkLine(QPainter& p, int x1, int y1, int x2, int y2) {
    // Saved and restored so that the thick red pen does not replace the grey outline pen for later
    // shapes.
    p.save();
    p.setPen(QPen(kDefsMark, 2));
    p.drawLine(x1, y1, x2, y2);
    p.restore();
}

}  // namespace

std::vector<QIcon> ZVDefsImages() {
    const TDefsPainter painters[] = {
        [](QPainter& p) { DefsLabel(p, QRect(2, 5, 17, 11)); },
        [](QPainter& p) {
            p.setBrush(kDefsLabelFill);
            p.drawEllipse(2, 2, 17, 17);
        },
        [](QPainter& p) {
            p.setBrush(kDefsLabelFill);
            p.drawEllipse(2, 2, 17, 17);
            // The white circle shares the centre 10.5 of the large one and must come second, or it
            // would be covered.
            p.setBrush(Qt::white);
            p.drawEllipse(7, 7, 7, 7);
        },
        [](QPainter& p) {
            DefsSheet(p);
            // Columns start at x 5 and 11, rows at y 3, 9 and 15; the last outline ends at 15 and
            // 19, within the sheet's border.
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 2; ++c) DefsLabel(p, QRect(5 + c * 6, 3 + r * 6, 4, 4));
        },
        [](QPainter& p) {
            DefsSheet(p);
            DefsMarkLine(p, 4, 17, 17, 17);
        },
        [](QPainter& p) {
            DefsSheet(p);
            DefsMarkLine(p, 15, 2, 15, 19);
        },
        [](QPainter& p) {
            DefsLabel(p, QRect(2, 4, 17, 13));
            DefsMarkLine(p, 3, 14, 18, 14);
        },
        [](QPainter& p) {
            DefsLabel(p, QRect(2, 4, 17, 13));
            DefsMarkLine(p, 15, 5, 15, 16);
        },
        [](QPainter& p) {
            DefsLabel(p, QRect(1, 5, 7, 11));
            DefsLabel(p, QRect(13, 5, 7, 11));
            // Spans the gap exactly: the left label's outline ends at 1 + 7 = 8 and the right one
            // starts at 13.
            DefsMarkLine(p, 8, 10, 13, 10);
        },
        [](QPainter& p) {
            DefsLabel(p, QRect(5, 1, 11, 7));
            DefsLabel(p, QRect(5, 13, 11, 7));
            DefsMarkLine(p, 10, 8, 10, 13);
        },
        [](QPainter& p) {
            DefsSheet(p);
            DefsLabel(p, QRect(8, 5, 8, 6));
            DefsMarkLine(p, 4, 8, 8, 8);
        },
        [](QPainter& p) {
            DefsSheet(p);
            DefsLabel(p, QRect(6, 7, 8, 6));
            DefsMarkLine(p, 10, 2, 10, 7);
        },
        [](QPainter& p) {
            for (int c = 0; c < 3; ++c) DefsLabel(p, QRect(2 + c * 6, 3, 4, 15));
        },
        [](QPainter& p) {
            for (int r = 0; r < 3; ++r) DefsLabel(p, QRect(3, 2 + r * 6, 15, 4));
        },
    };
    std::vector<QIcon> images;
    for (const TDefsPainter& draw : painters) {
        QPixmap picture(kDefsImageSize, kDefsImageSize);
        // A new pixmap holds undefined pixels until it is filled.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setPen(QColor(0x80, 0x80, 0x80));
        draw(painter);
        // Painting ends before the icon takes the picture.
        painter.end();
        images.emplace_back(picture);
    }
    return images;
}
