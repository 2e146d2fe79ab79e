/*
 * Finds which elements, layout dividers or bound fields lie under a surface point or within a
 * band, and turns a click or a band into a selection. ClickSelect builds on ElementAt, while
 * RectSelect and FieldNameAt walk the document's list themselves, by numbers that start at 1.
 * Points and rectangles come in surface pixels; SnapToGrid alone goes through hundredths of a
 * millimetre.
 */
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy/zvbaselab.h"
#include "legacy/zvlayout.h"

TZVElement* TZVEditor::ElementAt(TZVIntPoint aPoint) const {
    if (!fLab) return nullptr;
    // The front element is first in the list, so the first hit is the one seen on top.
    for (int32_t i = 1; i <= fLab->ElementCount(); ++i)
        if (TZVElement* element = fLab->GetElement(i); element->PointInObject(aPoint)) return element;
    return nullptr;
}

bool TZVEditor::ClickSelect(TZVIntPoint aPoint, Qt::KeyboardModifiers aShift) {
    TZVElement* hit = ElementAt(aPoint);
    if (!hit) return false;
    // Host code hears of the selection once it is made.
    const TZVHostCallsWait events(*fLab);
    if (!(aShift & Qt::ShiftModifier)) {
        // A plain click inside a larger selection reduces it to the clicked element.
        ClearSelection();
        AddToSelection(hit);
    } else if (!DeleteFromSelection(hit)) {
        AddToSelection(hit);
    }
    return true;
}

bool TZVEditor::PointInSelection(TZVIntPoint aPoint) const {
    return std::ranges::any_of(fSelected, [aPoint](const TZVElement* e) { return e->PointInObject(aPoint); });
}

bool TZVEditor::RectSelect(const TZVIntRect& aRect, bool aContain) {
    if (!fLab) return false;
    // A band that catches nothing still empties the selection.
    ClearSelection();
    for (int32_t i = 1; i <= fLab->ElementCount(); ++i) {
        TZVElement* element = fLab->GetElement(i);
        if (aContain ? ZVRectInside(element->Border(), aRect) : ZVRectsMeet(element->Border(), aRect))
            AddToSelection(element);
    }
    return false;
}

bool TZVEditor::LayoutDividerAt(TZVIntPoint aPoint, bool& aIsColumn, int32_t& aIndex) const {
    if (!fSelectLayout) return false;
    // Three rows have two dividers: i is 1 or 2 and aIndex 0 or 1. The pixel must match exactly,
    // and where two dividers cross the row's wins.
    for (int32_t i = 1; fSelectLayout->RowCount() > 1 && i < fSelectLayout->RowCount(); ++i) {
        if (fSelectLayout->GetRow(i)->PosY != aPoint.Y) continue;
        aIsColumn = false;
        aIndex = i - 1;
        return true;
    }
    for (int32_t i = 1; fSelectLayout->ColCount() > 1 && i < fSelectLayout->ColCount(); ++i) {
        if (fSelectLayout->GetColumn(i)->PosX != aPoint.X) continue;
        aIsColumn = true;
        aIndex = i - 1;
        return true;
    }
    return false;
}

bool TZVEditor::FieldNameAt(TZVIntPoint aPoint, QString& aFieldName) const {
    if (!fLab) return false;
    for (int32_t i = 1; i <= fLab->ElementCount(); ++i) {
        const auto* data = dynamic_cast<const TZVData*>(fLab->GetElement(i));
        if (!data || !data->PointInObject(aPoint)) continue;
        // The frontmost data element decides: when it is unbound, a bound one beneath it is not
        // reported.
        if (!data->Data()) return false;
        aFieldName = data->FieldName();
        return true;
    }
    return false;
}

TZVIntPoint TZVEditor::SnapToGrid(TZVIntPoint aPoint) const {
    if (SnapMode() != TZVSnap::snGrid || !fLab) return aPoint;
    return {HundredthsToScreenX(ZVSnapToStep(ScreenToHundredthsX(aPoint.X), ZVGridStep(Grid.IncX, LabelWidth()))),
            HundredthsToScreenY(ZVSnapToStep(ScreenToHundredthsY(aPoint.Y), ZVGridStep(Grid.IncY, LabelHeight())))};
}
