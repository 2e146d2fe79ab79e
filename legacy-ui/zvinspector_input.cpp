/*
 * Turns keys, mouse and wheel into row selection, value actions and scrolling of the inspector's
 * grid. Keys typed in the in-place field reach eventFilter first, which keeps Tab, Enter, undo and
 * a useful Escape from the field and leaves ordinary typing to it. Keys on the grid itself go
 * through event to keyPressEvent. The handlers share the active row, the top row, the split
 * position and the field, so a selection is followed by ScrollInView, UpdateScrollBar and
 * PlaceInplace in that order: the field's place is worked out from the top row.
 */
#include "component/kzv_dialog_kit.h"
#include "legacy-ui/zvbaselab_screen.h"
#include "legacy-ui/zvinspector.h"
#include "legacy-ui/zvinspector_kinds.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace {

using enum TZVElementProp;

bool IsUndoKey(const QKeyEvent& aKey) { return aKey.matches(QKeySequence::Undo) || aKey.matches(QKeySequence::Redo); }

}  // namespace

// Rows and the split are measured from the client rectangle's corner, so widget positions are
// shifted before they are compared with either.
QPoint TZVCustomInspector::ClientPos(const QPointF& aPos) const { return aPos.toPoint() - ClientRect().topLeft(); }

void TZVCustomInspector::OpenUnicodeEditor(const TZvProp& aRow) {
    // Copies: the rows may be rebuilt while the editor is open.
    const QByteArray name = aRow.Name;
    const QString value = aRow.Valor.toString();
    EditUnicodeText(name, value);
}

// Keys

bool TZVCustomInspector::event(QEvent* aEvent) {
    // Tab stays with the grid: it moves into the in-place editor.
    if (aEvent->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(aEvent);
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
            // Called directly because QWidget's own event handling would use Tab to move the focus
            // to the next widget before keyPressEvent saw it.
            keyPressEvent(static_cast<QKeyEvent*>(aEvent));
            return true;
        }
    }
    return TZVBaseInspector::event(aEvent);
}

bool TZVCustomInspector::eventFilter(QObject* aWatched, QEvent* aEvent) {
    // A list's line edit is filtered as well as the list, so a descendant of the field counts as
    // the field.
    const bool inplace = fInplace && (aWatched == fInplace || fInplace->isAncestorOf(qobject_cast<QWidget*>(aWatched)));
    if (!inplace) return TZVBaseInspector::eventFilter(aWatched, aEvent);
    // Host code that the field's event reaches may free the field.
    const auto inField = InFieldEvent();
    if (aEvent->type() == QEvent::FocusOut) {
        // Text that reads as no value gives way to the row's value first; then steps that came to
        // no change are dropped. The event still goes on, so the field sees its focus loss.
        RestoreWhenNoValue();
        KZVGuard([this] { DropStepsOfNoChange(); });
    }
    if (aEvent->type() != QEvent::KeyPress && aEvent->type() != QEvent::ShortcutOverride)
        return TZVBaseInspector::eventFilter(aWatched, aEvent);
    auto* key = static_cast<QKeyEvent*>(aEvent);
    const bool plain = key->modifiers() == Qt::NoModifier;
    if (IsUndoKey(*key)) {
        // The label's undo and redo answer these keys, not the editor's own.
        if (aEvent->type() == QEvent::ShortcutOverride)
            aEvent->ignore();
        else
            QCoreApplication::sendEvent(this, aEvent);
        // Returning true for the ignored ShortcutOverride matters too: a line edit that saw it
        // would claim the key for its own undo.
        return true;
    }
    if (aEvent->type() != QEvent::KeyPress) return TZVBaseInspector::eventFilter(aWatched, aEvent);
    // The in-place editor gives Tab back to the grid.
    if (key->key() == Qt::Key_Tab && plain) {
        setFocus(Qt::TabFocusReason);
        return true;
    }
    // Enter, the keypad's too, ends the field's edit.
    const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                       (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter) {
        // The value was already written while typing. Enter only closes the undo step and makes
        // the present value the one a later Escape returns to.
        KZVGuard([this] { CommitInplace(); });
        return true;
    }
    if (key->key() == Qt::Key_Escape && plain) {
        bool putBack = false;
        KZVGuard([&] { putBack = RestoreOpenedValues(); });
        // With nothing to put back, Escape is not consumed and goes on to the field.
        return putBack;
    }
    return TZVBaseInspector::eventFilter(aWatched, aEvent);
}

void TZVCustomInspector::keyPressEvent(QKeyEvent* aEvent) {
    if (fDestroying || aEvent->modifiers() != Qt::NoModifier) {
        TZVBaseInspector::keyPressEvent(aEvent);
        return;
    }
    const int page = RowsPerPage();
    KZVGuard([&] {
        switch (aEvent->key()) {
            case Qt::Key_Tab:
                if (fInplace) fInplace->setFocus(Qt::TabFocusReason);
                break;
            // Paging keeps one row of overlap: with 10 rows to a page, row 12 goes up to 3 or down
            // to 21. SelectRow clamps a target past the last row.
            case Qt::Key_PageUp: SelectRow(std::max(0, fActive - page + 1)); break;
            case Qt::Key_PageDown: SelectRow(fActive + page - 1); break;
            case Qt::Key_Up:
                if (fActive - 1 >= 0) SelectRow(fActive - 1);
                break;
            case Qt::Key_Down: SelectRow(fActive + 1); break;
            case Qt::Key_Space:
                // A check box row toggles.
                if (!ActiveProp() || ZVRowKind(ActiveProp()->Kind).Action != TZVRowAction::raToggle) {
                    TZVBaseInspector::keyPressEvent(aEvent);
                    // Leaves only the lambda, and skips the scrolling and placing below, as no row
                    // was changed here.
                    return;
                }
                ValueAction();
                break;
            default: TZVBaseInspector::keyPressEvent(aEvent); return;
        }
        ScrollInView();
        UpdateScrollBar();
        PlaceInplace();
        update();
    });
}

// Mouse

void TZVCustomInspector::mousePressEvent(QMouseEvent* aEvent) {
    if (fDestroying || aEvent->button() != Qt::LeftButton) return;
    KZVGuard([&] {
        const QPoint at = ClientPos(aEvent->position());
        fLastX = at.x();
        setFocus(Qt::MouseFocusReason);
        // The split can be grabbed one pixel to either side: at 80, from 79 to 81.
        if (std::abs(at.x() - fSplitPos) <= 1) {
            fMovingSplit = true;
            return;
        }
        const int row = at.y() / ItemHeight() + fTopRow;
        // The sign of y is tested by itself because division truncates toward zero: -5 / 16 is 0,
        // which would pass for the top visible row.
        if (at.y() < 0 || row >= int(fProps.size())) return;
        const bool unicodeText = fProps[size_t(row)].Kind == epText && UnicodeEditing();
        if (unicodeText && at.x() < fSplitPos - 2) {
            // A press on the name of such a text row makes it active without an in-place field, so
            // SelectRow, which would create one, is bypassed. Its other duty, opening the undo
            // gate on a change of row, is repeated here.
            FreeInplace();
            if (row != fActive) OpenGate();
            fActive = row;
        } else {
            SelectRow(row);
        }
        ScrollInView();
        UpdateScrollBar();
        PlaceInplace();
        if (at.x() > fSplitPos && fInplace) fInplace->setFocus(Qt::MouseFocusReason);
        if (InspectMode == TZVInspectMode::imClick) {
            if (at.x() > fSplitPos + 2)
                ValueAction();
            else if (unicodeText)
                OpenUnicodeEditor(fProps[size_t(row)]);
        }
        update();
    });
}

void TZVCustomInspector::mouseDoubleClickEvent(QMouseEvent* aEvent) {
    if (fDestroying || aEvent->button() != Qt::LeftButton) return;
    KZVGuard([&] {
        fLastX = ClientPos(aEvent->position()).x();
        // Acts on the active row, not on the one under the pointer; the press that came before has
        // normally selected it.
        const TZvProp* row = ActiveProp();
        if (!row) return;
        if (fLastX > fSplitPos + 2)
            ValueAction();
        else if (row->Kind == epText && UnicodeEditing())
            OpenUnicodeEditor(*row);
        update();
    });
}

void TZVCustomInspector::mouseMoveEvent(QMouseEvent* aEvent) {
    if (fDestroying) return;
    KZVGuard([&] {
        const QPoint at = ClientPos(aEvent->position());
        if (fMovingSplit) {
            SetSplitPos(at.x());
            PlaceInplace();
            repaint();
            return;
        }
        const int row = at.y() >= 0 ? at.y() / ItemHeight() + fTopRow : -1;
        const bool onRow = row >= 0 && row < int(fProps.size());
        if (onRow) {
            // Dragging selects rows only while the grid itself has the focus. A press on a value
            // that moved the focus into the field therefore does not start it.
            if (hasFocus() && aEvent->buttons() == Qt::LeftButton && row != fActive) {
                SelectRow(row);
                ScrollInView();
                UpdateScrollBar();
                PlaceInplace();
                update();
            }
            const TZvProp& prop = fProps[size_t(row)];
            setToolTip(ZVRowKind(prop.Kind).Hint ? prop.Valor.toString() : QString());
        }
        SetCursorAt(at, onRow ? row : -1);
    });
}

// aRow is -1 where no row lies under the pointer. The split is tested first, so it shows its
// cursor below the last row too.
void TZVCustomInspector::SetCursorAt(QPoint aAt, int aRow) {
    if (std::abs(aAt.x() - fSplitPos) <= 1) {
        setCursor(Qt::SplitHCursor);
        return;
    }
    const TZvProp* prop = aRow >= 0 ? &fProps[size_t(aRow)] : nullptr;
    if (prop && aAt.x() < fSplitPos - 1 && prop->Kind == epText && UnicodeEditing())
        setCursor(Qt::DragMoveCursor);
    else if (prop && aAt.x() > fSplitPos + 1 && prop->Kind >= epChar)
        setCursor(ZVCursor(ZVCursors::crHandPoint));
    else
        setCursor(ZVCursor(ZVCursors::crDefault));
}

void TZVCustomInspector::mouseReleaseEvent(QMouseEvent*) { fMovingSplit = false; }

void TZVCustomInspector::wheelEvent(QWheelEvent* aEvent) {
    if (fDestroying) return;
    // Turning the wheel away from the user shows the rows above.
    const int rows = aEvent->angleDelta().y() / ItemHeight();
    // A usual notch of 120 with rows 16 high gives 7 rows, so top row 10 becomes 3. The clamp
    // holds the result between the first row and the largest top row.
    fScrollBar->setValue(std::clamp(fTopRow - rows, 0, LargestTopRow()));
    aEvent->accept();
}
