#include "component/kzv_dialog_kit.h"
#include "legacy-ui/zvbaselab_backlab.h"
#include "legacy-ui/zvbaselab_commands.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy/zvbaselab.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace {

bool IsArrow(int aKey) {
    return aKey == Qt::Key_Left || aKey == Qt::Key_Right || aKey == Qt::Key_Up || aKey == Qt::Key_Down;
}

}  // namespace

void TZVEditor::keyPressEvent(QKeyEvent* aEvent) {
    const int key = aEvent->key();
    const Qt::KeyboardModifiers shift = aEvent->modifiers() & ~Qt::KeypadModifier;
    KZVGuard([&] { KeyDown(key, shift); });
    // The editor keeps the arrows.
    if (IsArrow(key))
        aEvent->accept();
    else
        QWidget::keyPressEvent(aEvent);
}

void TZVEditor::focusOutEvent(QFocusEvent* aEvent) {
    KZVGuard([this] { fBackLab->CancelGesture(); });
    QWidget::focusOutEvent(aEvent);
}

void TZVEditor::KeyDown(int aKey, Qt::KeyboardModifiers aShift) {
    if (aKey == Qt::Key_Escape) {
        fBackLab->CancelGesture();
        return;
    }
    if (!fLab || fSelected.empty()) return;
    if (aShift == Qt::ControlModifier && aKey == Qt::Key_V) {
        PasteClipboardText();
        return;
    }
    if (!IsArrow(aKey)) return;
    const int32_t incX = ZVGridStep(Grid.IncX, LabelWidth());
    const int32_t incY = ZVGridStep(Grid.IncY, LabelHeight());
    const int32_t dx = aKey == Qt::Key_Left ? -incX : aKey == Qt::Key_Right ? incX : 0;
    const int32_t dy = aKey == Qt::Key_Up ? -incY : aKey == Qt::Key_Down ? incY : 0;
    if (aShift == Qt::ControlModifier)
        MoveSelection(dx, dy);
    else if (aShift == Qt::ShiftModifier)
        SizeSelection(dx, dy);
}

void TZVEditor::MoveSelection(int32_t aDX, int32_t aDY) {
    EditSelection([&] {
        if (fSelected.empty()) return;
        // The points stay on the label, the selection's as one shape; a
        // selection past the edge ahead stays where it is.
        std::vector<TZVIntRect> extents;
        for (const TZVElement* element : fSelected)
            extents.push_back({element->P1.X, element->P1.Y, ZVFarPoint(*element).X, ZVFarPoint(*element).Y});
        const TZVIntPoint offset =
            ShapeOffset(aDX, aDY, extents, fSelected.front()->P1, TEdgeStop::esAhead, TGridAxes::gaMoved);
        if (offset == TZVIntPoint{}) return;
        for (TZVElement* element : fSelected) ZVMoveTo(*element, ZVShifted(element->P1, offset.X, offset.Y));
    });
}

void TZVEditor::SizeSelection(int32_t aDX, int32_t aDY) {
    // P2 moves along the arrow alone, left and up only while it stays beyond
    // P1; with CheckBounds up to the edge ahead, and past it not at all. The
    // end is snapped here: at the edge it stays off the grid line behind.
    EditSelection([&] {
        const TEdgeStop stop = fLab->CheckBounds ? TEdgeStop::esAhead : TEdgeStop::esNone;
        for (TZVElement* element : fSelected) {
            if (element->MeasuredCorner) continue;  // sized by its content
            const TZVIntPoint p2 = element->P2;
            const TZVIntPoint by = ShapeOffset(aDX, aDY, {{p2.X, p2.Y, p2.X, p2.Y}}, p2, stop, TGridAxes::gaMoved);
            const TZVIntPoint to = ZVShifted(p2, by.X, by.Y);
            if (to == p2 || (aDX < 0 && to.X <= element->P1.X) || (aDY < 0 && to.Y <= element->P1.Y)) continue;
            WithoutSnap([&] { element->SetPoint2(to.X, to.Y); });
        }
    });
}
