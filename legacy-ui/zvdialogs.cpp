/*
 * Small parts shared by property dialogs: the font list, the mark colour, a colour swatch and the
 * style and alignment buttons. The swatch keeps its colour as 24 bits, and mouse and keyboard both
 * reach the colour dialog through Choose. Alignment buttons are made one by one, then joined by
 * ZVAlignGroup, which ZVShowAlign relies on to release the other two.
 */
#include "legacy-ui/zvdialogs.h"

#include "component/kzv_control.h"
#include "legacy/zvbaselab.h"
#include "platform/canvas_colors.h"
#include "platform/ui_services.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>

namespace {

// The design editor's own mark colour.
constexpr TColor kDefaultMarkColor = 0x00FF8E33;

}  // namespace

QStringList ZVFontNames(TZVCustomLab& aLab) {
    QStringList names;
    // A handler replaces the installed fonts altogether: if it adds no names, the list stays
    // empty.
    if (aLab.OnGetFontListEvent)
        aLab.OnGetFontListEvent(aLab, names);
    else
        names = QFontDatabase::families();
    return names;
}

TColor ZVMarkColorOf(const TZVCustomEditor* aEditor) { return aEditor ? aEditor->MarkColor : kDefaultMarkColor; }

TZVColorSwatch::TZVColorSwatch(QWidget* aParent) : QFrame(aParent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void TZVColorSwatch::SetColor(TColor aValue) {
    // Only the low three bytes are kept, so 0x12345678 is stored as 0x345678.
    fColor = aValue & 0xFFFFFF;
    update();
}

void TZVColorSwatch::Choose() {
    uint32_t color = fColor;
    // A cancelled dialog changes and reports nothing. After a confirmed one the colour is stored
    // first, so OnChange gets the masked value and Color() already agrees with it.
    if (!UIServices().SelectColor(color)) return;
    SetColor(color);
    if (OnChange) OnChange(fColor);
}

void TZVColorSwatch::paintEvent(QPaintEvent* aEvent) {
    QPainter painter(this);
    painter.fillRect(contentsRect(), CanvasQColor(fColor));
    // The focus mark is a small grey spot near the top left. With a frame 1 pixel wide the inset
    // contents start at 3, 3, which leaves 2 by 2 pixels of the square.
    if (hasFocus()) painter.fillRect(contentsRect().adjusted(2, 2, -2, -2).intersected(QRect(2, 2, 3, 3)), Qt::gray);
    QFrame::paintEvent(aEvent);
}

void TZVColorSwatch::mousePressEvent(QMouseEvent* aEvent) {
    if (aEvent->button() == Qt::LeftButton) Choose();
}

void TZVColorSwatch::keyPressEvent(QKeyEvent* aEvent) {
    if (aEvent->key() == Qt::Key_Space) {
        Choose();
        return;
    }
    QFrame::keyPressEvent(aEvent);
}

QToolButton* ZVStyleButton(QWidget* aParent, const char* aName, char aStyle) {
    auto* button = KZVControl<QToolButton>(aParent, aName);
    button->setCheckable(true);
    button->setText(QString(QLatin1Char(aStyle)));
    QFont font = button->font();
    font.setBold(aStyle == 'B');
    font.setItalic(aStyle == 'I');
    font.setUnderline(aStyle == 'U');
    button->setFont(font);
    return button;
}

QToolButton* ZVAlignButton(QWidget* aParent, const char* aName, TAlignment aAlignment) {
    constexpr int kSide = 16;
    QPixmap glyph(kSide, kSide);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setPen(Qt::black);
    for (int line = 0; line < 4; ++line) {
        // Long and short lines alternate, 12 and 8 pixels, at heights 3, 6, 9 and 12. The long
        // ones start at 2 for each alignment; a short one starts at 2, 6 or 4 for left, right or
        // centre.
        const int width = line % 2 == 0 ? 12 : 8, y = 3 + 3 * line;
        const int left = aAlignment == TAlignment::taLeftJustify    ? 2
                         : aAlignment == TAlignment::taRightJustify ? 14 - width
                                                                    : (kSide - width) / 2;
        p.drawLine(left, y, left + width - 1, y);
    }
    // Painting must be finished before the pixmap is handed to the icon.
    p.end();
    auto* button = KZVControl<QToolButton>(aParent, aName);
    button->setCheckable(true);
    button->setIcon(QIcon(glyph));
    return button;
}

void ZVAlignGroup(QToolButton* aLeft, QToolButton* aCenter, QToolButton* aRight) {
    // The group belongs to the left button and goes with it. A QButtonGroup is exclusive by
    // default, which makes the three act as radio buttons.
    auto* group = new QButtonGroup(aLeft);
    for (QToolButton* button : {aLeft, aCenter, aRight}) group->addButton(button);
}

void ZVShowAlign(QToolButton* aLeft, QToolButton* aCenter, QToolButton* aRight, TAlignment aAlignment) {
    switch (aAlignment) {
        case TAlignment::taLeftJustify: aLeft->setChecked(true); break;
        case TAlignment::taRightJustify: aRight->setChecked(true); break;
        case TAlignment::taCenter: aCenter->setChecked(true); break;
    }
}
