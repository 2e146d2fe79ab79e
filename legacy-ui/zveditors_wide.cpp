/*
 * A single-line text edit drawn and handled by hand. The text is kept in two halves that meet at
 * the caret, so typing appends to the left half and moving the caret splits the text anew. The
 * selection is a separate pair of indices, counted in UTF-16 units over the whole text, and the
 * caret need not lie at its end. No scroll position is stored: painting and mouse hits both work
 * it out from the caret. Edits finish with Changed, which repaints and notifies; the helpers that
 * delete or insert leave that call to their callers.
 */
#include "legacy-ui/zveditors_wide.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <algorithm>

namespace {

// The code units of the character that ends at aEnd (2 for a surrogate pair).
int UnitsBefore(const QString& aText, qsizetype aEnd) {
    return aEnd >= 2 && aText[aEnd - 1].isLowSurrogate() && aText[aEnd - 2].isHighSurrogate() ? 2 : 1;
}

// The code units of the character that starts at aStart.
int UnitsFrom(const QString& aText, qsizetype aStart) {
    return aStart + 1 < aText.size() && aText[aStart].isHighSurrogate() && aText[aStart + 1].isLowSurrogate() ? 2 : 1;
}

}  // namespace

TZVWideEdit::TZVWideEdit(QWidget* aParent) : QFrame(aParent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Promises Qt that paintEvent covers the whole widget, so its first fill must stay.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(120, 21);
}

void TZVWideEdit::SetText(const QString& aValue) {
    fLText = aValue;
    fRText.clear();
    // An empty selection is two equal indices. Here they are 0 although the caret stands at the
    // end of the new text.
    fCharBegin = fCharEnd = 0;
    Changed();
}

void TZVWideEdit::AddChar(QChar aChar) { TypeText(QString(aChar)); }

void TZVWideEdit::TypeText(const QString& aText) {
    // Typing replaces the selection, and the caret ends up behind the new text.
    DeleteSelection();
    fLText += aText;
    fCharBegin = fCharEnd = CaretPos();
    Changed();
}

void TZVWideEdit::SelectAll() {
    // The caret stays where it was, possibly inside the selection; DeleteSelection allows for
    // that.
    fCharBegin = 0;
    fCharEnd = static_cast<int>(Text().size());
    update();
}

void TZVWideEdit::ClearSelection() {
    fCharBegin = fCharEnd = CaretPos();
    update();
}

void TZVWideEdit::CopyToClipboard() const {
    if (SelLength() > 0) QGuiApplication::clipboard()->setText(SelText());
}

void TZVWideEdit::CutToClipboard() {
    if (SelLength() == 0) return;
    CopyToClipboard();
    DeleteSelection();
    Changed();
}

void TZVWideEdit::PasteFromClipboard() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) return;
    // Unlike typing, pasting leaves selected text in place and inserts at the caret.
    InsertAtCaret(data->text());
    Changed();
}

void TZVWideEdit::MoveCaretTo(int aIndex) {
    const QString text = Text();
    fLText = text.left(aIndex);
    fRText = text.mid(aIndex);
}

void TZVWideEdit::DeleteSelection() {
    if (SelLength() == 0) return;
    const int caret = CaretPos();
    const int length = SelLength();
    QString text = Text();
    text.remove(fCharBegin, length);
    // The caret keeps its place in the text that remains. With 1 to 4 selected, a caret at 6 moves
    // to 3, one at 4 or 2 lands on 1, and one at 0 stays.
    const int at = caret <= fCharBegin ? caret : std::max(fCharBegin, caret - length);
    fLText = text.left(at);
    fRText = text.mid(at);
    fCharBegin = fCharEnd = at;
}

void TZVWideEdit::InsertAtCaret(const QString& aText) {
    const int length = static_cast<int>(aText.size());
    // Text put in before the selection pushes it right: 2 to 4 becomes 5 to 7 after three units at
    // caret 0. This is tested before the left half grows, since that moves the caret.
    if (CaretPos() <= fCharBegin && SelLength() > 0) {
        fCharBegin += length;
        fCharEnd += length;
    }
    fLText += aText;
    if (SelLength() == 0) fCharBegin = fCharEnd = CaretPos();
}

void TZVWideEdit::Changed() {
    update();
    if (fOnChange) fOnChange();
}

// Two pixels stay free on each side; a very narrow widget gives 0 rather than a negative width.
int TZVWideEdit::Room() const { return std::max(0, contentsRect().width() - 4); }

int TZVWideEdit::FirstVisible() const {
    const QFontMetrics metrics = fontMetrics();
    if (fLText.isEmpty() || metrics.horizontalAdvance(Text()) < Room()) return 0;
    // Leading characters drop off until the text left of the caret is narrower than the room.
    qsizetype first = 0;
    while (first < fLText.size() && metrics.horizontalAdvance(fLText.mid(first)) >= Room())
        first += UnitsFrom(fLText, first);
    return static_cast<int>(first);
}

int TZVWideEdit::VisibleCount() const {
    const QString text = Text();
    const QFontMetrics metrics = fontMetrics();
    const int first = FirstVisible();
    // Starts with everything up to the caret, which FirstVisible has made fit, and then adds
    // characters from the right while they still leave room.
    int count = CaretPos() - first;
    while (first + count < text.size()) {
        const int next = count + UnitsFrom(text, first + count);
        if (metrics.horizontalAdvance(text.mid(first, next)) >= Room()) break;
        count = next;
    }
    return count;
}

int TZVWideEdit::XOfChar(int aIndex) const { return XFrom(FirstVisible(), aIndex); }

// Takes the first visible index from the caller, so loops need not work it out each time. Indices
// scrolled off to the left give the left margin.
int TZVWideEdit::XFrom(int aFirst, int aIndex) const {
    const int left = contentsRect().left() + 2;
    if (aIndex <= aFirst) return left;
    return left + fontMetrics().horizontalAdvance(Text().mid(aFirst, aIndex - aFirst));
}

int TZVWideEdit::CharAtX(int aX) const {
    const int first = FirstVisible();
    const int last = first + VisibleCount();
    // Finds the nearest gap between characters, not the character under the pointer. With gaps at
    // 2, 10 and 18, an x of 15 picks the one at 18. A tie goes to the left one, and points beyond
    // the text give the first or last visible gap.
    int best = first;
    for (int i = first + 1; i <= last; ++i)
        if (std::abs(XFrom(first, i) - aX) < std::abs(XFrom(first, best) - aX)) best = i;
    return best;
}

QSize TZVWideEdit::sizeHint() const { return {120, std::max(21, fontMetrics().height() + 2 * frameWidth() + 4)}; }

QSize TZVWideEdit::minimumSizeHint() const { return {2 * frameWidth() + 8, fontMetrics().height()}; }

QVariant TZVWideEdit::inputMethodQuery(Qt::InputMethodQuery aQuery) const {
    switch (aQuery) {
        case Qt::ImEnabled: return true;
        case Qt::ImCursorRectangle: return QRect(CaretX(), contentsRect().top(), 1, contentsRect().height());
        case Qt::ImSurroundingText: return Text();
        case Qt::ImCursorPosition: return CaretPos();
        default: return QFrame::inputMethodQuery(aQuery);
    }
}

void TZVWideEdit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    drawFrame(&painter);
    const QRect client = contentsRect();
    painter.setClipRect(client);
    const int first = FirstVisible();
    const int count = VisibleCount();
    const QString shown = Text().mid(first, count);
    const QPoint at(client.left() + 2, client.top() + 2 + fontMetrics().ascent());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(at, shown);
    if (SelLength() > 0) {
        const int start = XFrom(first, std::max(fCharBegin, first));
        const int end = XFrom(first, std::min(fCharEnd, first + count));
        const QRect band(start, client.top(), end - start + 1, client.height());
        painter.fillRect(band, palette().color(QPalette::Highlight));
        // The same text is drawn again from the same origin, clipped to the band, so the
        // highlighted glyphs fall exactly on the plain ones.
        painter.setClipRect(band & client);
        painter.setPen(palette().color(QPalette::HighlightedText));
        painter.drawText(at, shown);
        painter.setClipRect(client);
    }
    if (hasFocus()) painter.fillRect(CaretX(), client.top(), 1, client.height(), palette().color(QPalette::Text));
}

void TZVWideEdit::keyPressEvent(QKeyEvent* aEvent) {
    const int key = aEvent->key();
    if (aEvent->modifiers() == Qt::ControlModifier && (key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_X)) {
        if (key == Qt::Key_C) CopyToClipboard();
        if (key == Qt::Key_V) PasteFromClipboard();
        if (key == Qt::Key_X) CutToClipboard();
        return;
    }
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        // Left to the parent, so a dialog can still act on these keys.
        case Qt::Key_Escape: aEvent->ignore(); return;
        case Qt::Key_Backspace:
            // With a selection only the selection goes; without one, the whole character before
            // the caret does, both halves of a surrogate pair included.
            if (SelLength() == 0 && !fLText.isEmpty()) fLText.chop(UnitsBefore(fLText, fLText.size()));
            DeleteSelection();
            fCharBegin = fCharEnd = CaretPos();
            Changed();
            return;
        case Qt::Key_Left:
            if (!fLText.isEmpty()) MoveCaretTo(CaretPos() - UnitsBefore(fLText, fLText.size()));
            ClearSelection();
            return;
        case Qt::Key_Right:
            if (!fRText.isEmpty()) MoveCaretTo(CaretPos() + UnitsFrom(fRText, 0));
            ClearSelection();
            return;
        default: break;
    }
    // Other Control keys (Ctrl + Z among them) type nothing.
    if ((aEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier) return;
    QString typed = aEvent->text();
    // Keys such as Tab or Delete may carry a control character as their text; it must not end up
    // in the edit.
    typed.removeIf([](QChar c) { return c.unicode() < 32 || c.unicode() == 127; });
    if (!typed.isEmpty()) TypeText(typed);
}

void TZVWideEdit::inputMethodEvent(QInputMethodEvent* aEvent) {
    // Only committed text is taken; text still being composed is not shown.
    if (!aEvent->commitString().isEmpty()) TypeText(aEvent->commitString());
}

void TZVWideEdit::mousePressEvent(QMouseEvent* aEvent) {
    if (aEvent->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    // Worked out before the caret moves, because moving it can scroll the text under the pointer.
    fDragFrom = CharAtX(aEvent->position().toPoint().x());
    MoveCaretTo(fDragFrom);
    fMouseDrag = true;
    ClearSelection();
}

void TZVWideEdit::mouseMoveEvent(QMouseEvent* aEvent) {
    if (!fMouseDrag) return;
    const int at = CharAtX(aEvent->position().toPoint().x());
    // The caret stays at the pressed position, so the view does not scroll while dragging and the
    // selection reaches only over visible text.
    fCharBegin = std::min(fDragFrom, at);
    fCharEnd = std::max(fDragFrom, at);
    update();
}

void TZVWideEdit::mouseReleaseEvent(QMouseEvent*) { fMouseDrag = false; }

void TZVWideEdit::mouseDoubleClickEvent(QMouseEvent* aEvent) {
    // The first click's release has already ended its drag, so moving the mouse now does not
    // shrink the selection.
    if (aEvent->button() == Qt::LeftButton) SelectAll();
}

void TZVWideEdit::focusInEvent(QFocusEvent* aEvent) {
    QFrame::focusInEvent(aEvent);
    // A mouse press sets its own caret and selection, so automatic selection is for focus gained
    // in other ways.
    if (fAutoSelect && aEvent->reason() != Qt::MouseFocusReason) SelectAll();
    update();
}

void TZVWideEdit::focusOutEvent(QFocusEvent* aEvent) {
    QFrame::focusOutEvent(aEvent);
    // The release may go to another widget, so the drag ends here.
    fMouseDrag = false;
    // A pop-up menu over the edit leaves the selection for its commands.
    if (aEvent->reason() != Qt::PopupFocusReason) ClearSelection();
}

QMenu* TZVWideEdit::PopupMenu() const { return fPopupMenu; }

void TZVWideEdit::SetPopupMenu(QMenu* aValue) { fPopupMenu = aValue; }

void TZVWideEdit::contextMenuEvent(QContextMenuEvent* aEvent) {
    // The popup reason keeps focusInEvent from treating this as a mouse click. Without a menu the
    // event is left to the parent.
    setFocus(Qt::PopupFocusReason);
    if (fPopupMenu)
        fPopupMenu->popup(aEvent->globalPos());
    else
        aEvent->ignore();
}
