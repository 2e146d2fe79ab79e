#include "legacy-ui/zvbaselab_backlab.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy-ui/zvbaselab_screen.h"
#include "legacy/zvbaselab.h"

#include <QKeyEvent>

namespace {

bool IsArrow(int aKey) {
    return aKey == Qt::Key_Left || aKey == Qt::Key_Right || aKey == Qt::Key_Up || aKey == Qt::Key_Down;
}

}  // namespace

void TZVEditor::keyPressEvent(QKeyEvent* aEvent) {
    const int key = aEvent->key();
    const Qt::KeyboardModifiers shift = aEvent->modifiers() & ~Qt::KeypadModifier;
    ZVHandle([&] { KeyDown(key, shift); });
    // The editor keeps the arrows.
    if (IsArrow(key))
        aEvent->accept();
    else
        QWidget::keyPressEvent(aEvent);
}

void TZVEditor::KeyDown(int aKey, Qt::KeyboardModifiers aShift) {
    if (!fLab || fSelected.empty() || !IsArrow(aKey)) return;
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
    fLab->SetUnReIni(int16_t(std::min<int32_t>(SelectedCount(), INT16_MAX)));
    for (TZVElement* element : fSelected) {
        fLab->RecordUndo(TZVURAction::urProp, *element);
        element->Nudge(aDX, aDY);
    }
    fLab->SetUnReIni(1);
    AfterKeyEdit();
}

void TZVEditor::SizeSelection(int32_t aDX, int32_t aDY) {
    // P2 moves; left and up only while it stays beyond P1. Only the elements
    // that change make the undo step.
    std::vector<std::pair<TZVElement*, TZVIntPoint>> sized;
    for (TZVElement* element : fSelected) {
        const TZVIntPoint to = ZVShifted(element->P2, aDX, aDY);
        if ((aDX < 0 && to.X <= element->P1.X) || (aDY < 0 && to.Y <= element->P1.Y)) continue;
        sized.emplace_back(element, to);
    }
    if (sized.empty()) return;
    fLab->SetUnReIni(int16_t(std::min<size_t>(sized.size(), INT16_MAX)));
    for (const auto& [element, to] : sized) {
        fLab->RecordUndo(TZVURAction::urProp, *element);
        element->SetPoint2(to.X, to.Y);
    }
    fLab->SetUnReIni(1);
    AfterKeyEdit();
}

void TZVEditor::AfterKeyEdit() {
    PaintSel = true;
    UpdateEditor(true);
    if (SelectedCount() != 1) return;
    ShowFrameOf(GetSelected(1));
    fBackLab->BuildRefLines();
}
