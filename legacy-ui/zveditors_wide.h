#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>
#include <functional>

class QMenu;

// A single-line edit of UTF-16 text that draws itself: a caret, a selection
// made with the mouse, a view that scrolls to keep the caret in sight, and the
// clipboard. Tab, Enter and Escape go on to the dialog.
class TZVWideEdit : public QFrame {
public:
    explicit TZVWideEdit(QWidget* aParent = nullptr);

    // Text
    QString Text() const { return fLText + fRText; }
    // The whole text left of the caret: the caret at the end.
    void SetText(const QString& aValue);
    // The characters left of the caret.
    int CaretPos() const { return static_cast<int>(fLText.size()); }
    // Replaces the selection and puts aChar left of the caret.
    void AddChar(QChar aChar);
    void SetOnChange(std::function<void()> aValue) { fOnChange = std::move(aValue); }

    // Selection: the characters SelStart to SelStart + SelLength - 1.
    int SelStart() const { return fCharBegin; }
    int SelLength() const { return fCharEnd - fCharBegin; }
    QString SelText() const { return Text().mid(fCharBegin, SelLength()); }
    void SelectAll();
    void ClearSelection();
    // Selects all on entering by keyboard.
    bool AutoSelect() const { return fAutoSelect; }
    void SetAutoSelect(bool aValue) { fAutoSelect = aValue; }

    // Clipboard: a paste goes in at the caret and leaves the selection as it was.
    void CopyToClipboard() const;
    void CutToClipboard();
    void PasteFromClipboard();
    // The edit keeps no undo history: both leave text and selection as they are.
    void Undo() {}
    void ClearUndo() {}

    // Shown at the pointer on a context-menu request, which also takes the
    // focus; not owned, and forgotten when it is freed.
    QMenu* PopupMenu() const;
    void SetPopupMenu(QMenu* aValue);

    // Drawing: the first character shown and the caret's x in the widget.
    int FirstVisible() const;
    int CaretX() const { return XOfChar(CaretPos()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery aQuery) const override;

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void inputMethodEvent(QInputMethodEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* aEvent) override;
    void focusInEvent(QFocusEvent* aEvent) override;
    void focusOutEvent(QFocusEvent* aEvent) override;
    void contextMenuEvent(QContextMenuEvent* aEvent) override;

private:
    // Room for the text: the client width less two pixels each side.
    int Room() const;
    // How many characters from FirstVisible fit.
    int VisibleCount() const;
    int XOfChar(int aIndex) const;
    // The x of boundary aIndex when the text is shown from aFirst.
    int XFrom(int aFirst, int aIndex) const;
    // The character boundary nearest to aX.
    int CharAtX(int aX) const;
    // Splits the text at aIndex.
    void MoveCaretTo(int aIndex);
    void DeleteSelection();
    void InsertAtCaret(const QString& aText);
    // Replaces the selection by typed text.
    void TypeText(const QString& aText);
    void Changed();

    QString fLText;
    QString fRText;
    int fCharBegin = 0;
    int fCharEnd = 0;
    int fDragFrom = 0;
    bool fMouseDrag = false;
    bool fAutoSelect = true;
    std::function<void()> fOnChange;
    QPointer<QMenu> fPopupMenu;
};
