#pragma once

#include <QDialog>
#include <QPixmap>
#include <functional>
#include <vector>

class QToolButton;

// A frameless popup of picture buttons in rows: the arrows move between the
// buttons, Enter or Space picks one, Escape (or a click outside) closes it
// with no choice.
class TZVPicker : public QDialog {
protected:
    TZVPicker(const QString& aCaption, QWidget* aParent);

    // A button of aHolder that calls aPick and closes the popup with OK.
    QToolButton* NewButton(QWidget* aHolder, const char* aName, std::function<void()> aPick);
    // The buttons by row for the arrows (a row may hold fewer); hidden ones are passed over.
    void SetKeyRows(std::vector<std::vector<QToolButton*>> aRows) { fRows = std::move(aRows); }
    // Shows aMarked with aPicture and gives it the focus.
    static void Mark(QToolButton* aMarked, const QPixmap& aPicture);

    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    // Moves the focus from aFrom one step by aRows and aColumns; nothing at an edge.
    void MoveFocus(QToolButton* aFrom, int aRows, int aColumns);

    std::vector<std::vector<QToolButton*>> fRows;
};

// The 12 x 12 pictures of the pickers, drawn in code; a marked picture shows
// the current value in blue.
// An element anchored in column aColumn and row aRow (0 to 2: left or top,
// centre, right or bottom) of its cell.
QPixmap ZVElementAnchorPicture(int aColumn, int aRow, bool aMarked);
// Text lines anchored the same way; unmarked on the button face colour.
QPixmap ZVTextAnchorPicture(int aColumn, int aRow, bool aMarked);
// Paragraph lines ranged by aRule (0 left, 1 right, 2 centre, 3 justified) in
// row aRow (0 top, 1 centre, 2 bottom).
QPixmap ZVParagraphPicture(int aRule, int aRow, bool aMarked);

// The colour of what a marked picture marks.
inline constexpr QRgb kZVMarkColor = 0xFF0000FF;
