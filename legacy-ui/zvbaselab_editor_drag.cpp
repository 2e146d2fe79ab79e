#include "legacy-ui/zvbaselab_commands.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy/zvlayout.h"

void TZVEditor::RememberBorders() {
    fDragStarts.clear();
    if (!fLab) return;
    for (TZVElement* element : fSelected) {
        // A divider changes its layout.
        TZVElement* owner = element;
        if (auto* divider = dynamic_cast<TZVColRowBase*>(element)) owner = divider->Layout();
        if (!owner || owner->Serial == 0) continue;
        if (std::ranges::any_of(fDragStarts, [owner](const TDragStart& s) { return s.Serial == owner->Serial; }))
            continue;
        fDragStarts.push_back({owner->Serial, owner->Border(), ZVElementRecord(*owner), owner->IDLayout,
                               owner->RowLayout, owner->ColLayout, false});
    }
}

int32_t TZVEditor::CountChangedBorders() {
    int32_t count = 0;
    for (TDragStart& start : fDragStarts) {
        const TZVElement* element = fLab ? fLab->ElementBySerial(start.Serial) : nullptr;
        start.ChangeBor = element && element->Border() != start.OBorder;
        count += start.ChangeBor;
    }
    return count;
}

bool TZVEditor::ChangeBor(const TZVElement& aElement) const {
    for (const TDragStart& start : fDragStarts)
        if (start.Serial == aElement.Serial && aElement.Serial != 0) return start.ChangeBor;
    return false;
}

void TZVEditor::RecordChangedBorders() {
    const std::vector<TDragStart> starts = std::move(fDragStarts);
    fDragStarts.clear();
    if (!fLab) return;
    std::vector<std::pair<TZVElement*, const QByteArray*>> changed;
    for (const TDragStart& start : starts) {
        TZVElement* element = fLab->ElementBySerial(start.Serial);
        if (element && ZVElementRecord(*element) != start.Record) changed.emplace_back(element, &start.Record);
    }
    if (changed.empty()) return;
    TZVUndoGroup group(*fLab, changed.size());
    for (const auto& [element, record] : changed) fLab->RecordUndoAsWas(*element, *record, element->Locked());
    fLab->SetModified(true);
}

void TZVEditor::RestoreBorders() {
    const std::vector<TDragStart> starts = std::move(fDragStarts);
    fDragStarts.clear();
    if (!fLab) return;
    for (const TDragStart& start : starts) {
        TZVElement* element = fLab->ElementBySerial(start.Serial);
        if (!element) continue;
        element->IDLayout = start.IDLayout;
        element->RowLayout = start.RowLayout;
        element->ColLayout = start.ColLayout;
        if (ZVElementRecord(*element) == start.Record) continue;
        fLab->RestoreElement(*element, start.Record);
        PaintEle = true;
        PaintSel = true;
    }
}
