/*
 * Runs a popup of picture buttons and draws their pictures. NewButton wires each button so that a
 * click runs its pick and then accepts the dialog, and puts the dialog's event filter on it. Mark
 * focuses the current choice, which gives the arrow keys their starting point; from there
 * MoveFocus walks the rows stored by SetKeyRows. The picture functions share PartStart to place a
 * block at the start, middle or end of the picture's inside.
 */
#include "legacy-ui/zvpicker.h"

#include "platform/font_mapping.h"

#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

namespace {

constexpr int kPictureSize = 12;
constexpr QRgb kLineColor = 0xFF404040;
constexpr QRgb kFrameColor = 0xFF808080;
// The button face the unmarked text anchors are drawn on ($00D8E9EC).
constexpr QRgb kFaceColor = 0xFFECE9D8;

QPixmap BlankPicture(QRgb aBackground) {
    QPixmap picture(kPictureSize, kPictureSize);
    picture.fill(QColor::fromRgb(aBackground));
    return picture;
}

// Where a block of aSize starts in part aPart (0 to 2) of the picture's inside (1 to 10).
int PartStart(int aPart, int aSize) {
    // One pixel of border stays free on each side. The division drops a half pixel: a size of 7
    // starts at 1, 2 or 4, a size of 4 at 1, 4 or 7.
    const int inside = kPictureSize - 2;
    return 1 + aPart * (inside - aSize) / 2;
}

// Two text lines, 7 and 5 wide, ranged in column aColumn, as a block in row aRow.
void DrawTextLines(QPainter& aPainter, int aColumn, int aRow, QRgb aColor) {
    // The block is 3 high: a line, an empty row, a line. Each line is placed by its own length, so
    // in column 2 they start at 4 and 6 and both end at 10.
    const int top = PartStart(aRow, 3);
    for (const auto& [length, line] : {std::pair{7, 0}, std::pair{5, 2}})
        aPainter.fillRect(PartStart(aColumn, length), top + line, length, 1, QColor::fromRgb(aColor));
}

}  // namespace

TZVPicker::TZVPicker(const QString& aCaption, QWidget* aParent) : QDialog(aParent, Qt::Popup) {
    setWindowTitle(aCaption);
    setFont(MappedFont(QStringLiteral("MS Sans Serif"), 11, QFont::Normal, false, false));
}

QToolButton* TZVPicker::NewButton(QWidget* aHolder, const char* aName, std::function<void()> aPick) {
    auto* button = new QToolButton(aHolder);
    button->setObjectName(aName);
    button->setIconSize(QSize(kPictureSize, kPictureSize));
    button->setFocusPolicy(Qt::StrongFocus);
    button->installEventFilter(this);
    connect(button, &QToolButton::clicked, this, [this, pick = std::move(aPick)] {
        // The pick runs first, so its effect is in place when accept ends the dialog.
        pick();
        accept();
    });
    return button;
}

void TZVPicker::Mark(QToolButton* aMarked, const QPixmap& aPicture) {
    aMarked->setIcon(aPicture);
    aMarked->setFocus(Qt::OtherFocusReason);
}

bool TZVPicker::eventFilter(QObject* aWatched, QEvent* aEvent) {
    auto* button = qobject_cast<QToolButton*>(aWatched);
    if (!button || aEvent->type() != QEvent::KeyPress) return QDialog::eventFilter(aWatched, aEvent);
    switch (static_cast<QKeyEvent*>(aEvent)->key()) {
        case Qt::Key_Left: MoveFocus(button, 0, -1); return true;
        case Qt::Key_Right: MoveFocus(button, 0, 1); return true;
        case Qt::Key_Up: MoveFocus(button, -1, 0); return true;
        case Qt::Key_Down: MoveFocus(button, 1, 0); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        // Clicks on the key press itself; returning true keeps the key from the button, which
        // would otherwise handle Space by itself.
        case Qt::Key_Space: button->click(); return true;
        default: return QDialog::eventFilter(aWatched, aEvent);
    }
}

void TZVPicker::MoveFocus(QToolButton* aFrom, int aRows, int aColumns) {
    int row = -1;
    int column = -1;
    for (size_t r = 0; r < fRows.size(); ++r) {
        const auto found = std::find(fRows[r].begin(), fRows[r].end(), aFrom);
        if (found != fRows[r].end()) {
            row = static_cast<int>(r);
            column = static_cast<int>(found - fRows[r].begin());
        }
    }
    if (row < 0) return;
    for (;;) {
        row += aRows;
        column += aColumns;
        if (row < 0 || row >= static_cast<int>(fRows.size()) || column < 0) return;
        const auto& cells = fRows[row];
        if (aColumns != 0 && column >= static_cast<int>(cells.size())) return;
        // Only the target is cut to a short row, not column itself: from column 3 a row of two
        // offers its column 1, and if that is hidden the next row is tried at column 3 again.
        QToolButton* target = cells[std::min(column, static_cast<int>(cells.size()) - 1)];
        if (target->isVisibleTo(this)) {
            target->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

QPixmap ZVElementAnchorPicture(int aColumn, int aRow, bool aMarked) {
    QPixmap picture = BlankPicture(0xFFFFFFFF);
    QPainter painter(&picture);
    painter.setPen(QColor::fromRgb(aMarked ? 0xFF000000 : kFrameColor));
    // The pen adds a pixel to each side length, so size minus 1 puts the frame on the outermost
    // pixels.
    painter.drawRect(0, 0, kPictureSize - 1, kPictureSize - 1);
    painter.fillRect(PartStart(aColumn, 4), PartStart(aRow, 4), 4, 4,
                     QColor::fromRgb(aMarked ? kZVMarkColor : kLineColor));
    return picture;
}

QPixmap ZVTextAnchorPicture(int aColumn, int aRow, bool aMarked) {
    QPixmap picture = BlankPicture(aMarked ? 0xFFFFFFFF : kFaceColor);
    QPainter painter(&picture);
    DrawTextLines(painter, aColumn, aRow, aMarked ? kZVMarkColor : kLineColor);
    return picture;
}

QPixmap ZVParagraphPicture(int aRule, int aRow, bool aMarked) {
    QPixmap picture = BlankPicture(0xFFFFFFFF);
    QPainter painter(&picture);
    const QColor color = QColor::fromRgb(aMarked ? kZVMarkColor : kLineColor);
    // Left, right, centred and justified lines start in these parts of the inside.
    constexpr int kRuleParts[4] = {0, 2, 1, 0};
    constexpr int kLineLengths[3] = {10, 6, 8};
    const int top = PartStart(aRow, 5);
    for (int line = 0; line < 3; ++line) {
        // Justified lines fill the inside. Otherwise the lengths differ to show the ranging:
        // centred, the 6 wide line starts at 3 and the 8 wide one at 2.
        const int length = aRule == 3 ? 10 : kLineLengths[line];
        painter.fillRect(PartStart(kRuleParts[aRule], length), top + 2 * line, length, 1, color);
    }
    return picture;
}
