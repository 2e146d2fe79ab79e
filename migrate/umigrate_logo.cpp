/*
 * Paints the tool's two pictures as vector shapes and text scaled to the widget's size, so no
 * image files are needed. The kind given to the constructor selects which branch the paint event
 * takes.
 */
#include "migrate/umigrate_logo.h"

#include "platform/font_mapping.h"

#include <QPainter>

namespace {

const QColor kLogoBlue(0x1F, 0x4E, 0x79);
const QColor kLogoOrange(0xFF, 0x80, 0x00);

// Bars of a barcode under the letter: widths in 1/60 of the mark's side.
constexpr int kMarkBars[] = {2, 1, 3, 1, 1, 2, 1, 3, 2, 1, 1, 2, 3, 1, 2, 1, 1, 3, 1, 2, 3};

// The widths add up to 37, so 23 of the 60 units remain and each side gets a margin of 11.5. Being
// constexpr, the sum follows any change to the table, which must stay within 60 to fit the mark.
constexpr int BarsWidth() {
    int width = 0;
    for (const int bar : kMarkBars) width += bar;
    return width;
}

}  // namespace

TMigrateLogo::TMigrateLogo(TKind aKind, QWidget* aParent) : QWidget(aParent), fKind(aKind) {
    setObjectName(QLatin1String(aKind == TKind::Mark ? "imgZorvek" : "imgLogo"));
}

void TMigrateLogo::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel is taken off each side so that antialiased edges stay inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (fKind == TKind::Mark) {
        const double unit = box.width() / 60;
        painter.setPen(Qt::NoPen);
        painter.setBrush(kLogoBlue);
        painter.drawRoundedRect(box, 8 * unit, 8 * unit);
        painter.setPen(Qt::white);
        painter.setFont(MappedFont(QStringLiteral("Arial"), int(38 * unit), 700, false, false));
        painter.drawText(QRectF(box.left(), box.top(), box.width(), 42 * unit), Qt::AlignCenter, QStringLiteral("Z"));
        painter.setPen(Qt::NoPen);
        painter.setBrush(kLogoOrange);
        double x = box.left() + (60 - BarsWidth()) / 2.0 * unit;
        for (size_t i = 0; i < std::size(kMarkBars); ++i) {
            // Even entries are bars and odd ones gaps, yet x moves on for both. The table has 21
            // entries, so the row begins and ends with a bar.
            if (i % 2 == 0) painter.drawRect(QRectF(x, box.top() + 42 * unit, kMarkBars[i] * unit, 10 * unit));
            x += kMarkBars[i] * unit;
        }
        return;
    }
    painter.setPen(kLogoBlue);
    painter.setFont(MappedFont(QStringLiteral("Arial"), int(box.height() * 0.55), 700, false, false));
    // The name takes the upper 65 percent of the box and the second line the lower 35, so at
    // height 100 they meet at 65.
    painter.drawText(box.adjusted(0, 0, 0, -box.height() * 0.35), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("ZORVEK"));
    painter.setPen(kLogoOrange);
    painter.setFont(MappedFont(QStringLiteral("Arial"), int(box.height() * 0.22), 400, false, false));
    painter.drawText(box.adjusted(0, box.height() * 0.65, 0, 0), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("label files 3.0"));
}
