#include "legacy-ui/zvbaselab_backlab.h"
#include "legacy-ui/zvbaselab_commands.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy/zvlayout.h"

#include <QScopeGuard>
#include <algorithm>
#include <utility>

std::vector<TZVEditor::TElementWas> TZVEditor::SelectionAsItIs() const {
    std::vector<TElementWas> were;
    if (!fLab) return were;
    for (TZVElement* element : fSelected) {
        // A divider changes its layout.
        TZVElement* owner = element;
        if (auto* divider = dynamic_cast<TZVColRowBase*>(element)) owner = divider->Layout();
        if (!owner || owner->Serial == 0) continue;
        if (std::ranges::any_of(were, [owner](const TElementWas& w) { return w.State.Serial == owner->Serial; }))
            continue;
        were.push_back({ZVElementState(*owner), owner->P1, owner->P2, owner->Frame, owner->Border()});
    }
    return were;
}

std::vector<uint32_t> TZVEditor::SerialsOf(const std::vector<TElementWas>& aWere) {
    std::vector<uint32_t> serials;
    serials.reserve(aWere.size());
    for (const TElementWas& was : aWere) ZVAddSerials(was.State, serials);
    return serials;
}

void TZVEditor::EditSelection(const std::function<void()>& aEdit) {
    if (!fLab) return;
    // A drag under way (a key or a command while the button is down) first
    // ends as at its release, its step before this one; aEdit computes what
    // it does from the elements as that left them.
    fLab->EndEditorGesture(TZVGestureEnd::geReleased);
    const std::vector<TElementWas> were = SelectionAsItIs();
    const TZVModifiedAsFound modified(*fLab);
    // Recorded afterwards, as they were, when they changed.
    const TZVClaimedChanges claimed(*fLab, SerialsOf(were));
    try {
        const TZVUndoGroup unrecorded(*fLab, 0);
        aEdit();
        // Compared as drawn: a text or a code takes its size from its
        // content again.
        PaintSel = true;
        RebuildLayers();
    } catch (...) {
        RecordChanged(ChangedOf(were), modified);
        throw;
    }
    if (RecordChanged(ChangedOf(were), modified)) AfterSelectionEdit();
}

TZVEditor::TChanged TZVEditor::ChangedOf(const std::vector<TElementWas>& aWere) const {
    TChanged changed;
    for (const TElementWas& was : aWere) {
        TZVElement* element = fLab ? fLab->ElementBySerial(was.State.Serial) : nullptr;
        if (element && ZVElementRecord(*element) != was.State.Record) changed.emplace_back(element, was.State);
    }
    return changed;
}

bool TZVEditor::RecordChanged(const TChanged& aChanged, const TZVModifiedAsFound& aModified) {
    if (!fLab) return false;
    if (aChanged.empty()) {
        aModified.RestoreModified(*fLab);
        return false;
    }
    TZVUndoGroup group(*fLab, aChanged.size());
    for (const auto& [element, was] : aChanged) fLab->RecordUndoAsWas(*element, was);
    return true;
}

void TZVEditor::RestoreElementWas(const TElementWas& aWas) {
    TZVElement* element = fLab ? fLab->ElementBySerial(aWas.State.Serial) : nullptr;
    if (!element || !fLab->RestoreElementState(*element, aWas.State)) return;
    // A selected line's ends as they were, not in the order its record keeps them.
    element->P1 = aWas.P1;
    element->P2 = aWas.P2;
    PaintEle = true;
    PaintSel = true;
}

void TZVEditor::AfterSelectionEdit() {
    // The selection's layer is drawn already, for the compare.
    UpdateEditor(true);
    if (SelectedCount() != 1) return;
    ShowFrameOf(GetSelected(1));
    fBackLab->BuildRefLines();
}

void TZVEditor::WithoutSnap(const std::function<void()>& aStore) {
    const uint8_t snap = std::exchange(Snap, 0);
    const auto restore = qScopeGuard([&] { Snap = snap; });
    aStore();
}

TZVIntPoint TZVEditor::ShapeOffset(int64_t aDX, int64_t aDY, const std::vector<TZVIntRect>& aExtents,
                                   TZVIntPoint aAnchor, TEdgeStop aStop, TGridAxes aGrid) const {
    TZVIntRect all{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (TZVIntRect e : aExtents) {
        ZVOrderRect(e);
        all = {std::min(all.Left, e.Left), std::min(all.Top, e.Top), std::max(all.Right, e.Right),
               std::max(all.Bottom, e.Bottom)};
    }
    const bool moves = aDX != 0 || aDY != 0;
    const auto along = [&](int64_t aD, int32_t aAt, int32_t aLow, int32_t aHigh, int32_t aStep, int32_t aLimit) {
        if (aD == 0 && (aGrid == TGridAxes::gaMoved || !moves)) return 0;
        if (SnapMode() == TZVSnap::snGrid) aD = int64_t{ZVSnapToStep(ZVClamp32(aAt + aD), aStep)} - aAt;
        const int64_t room = int64_t{aLimit} - aHigh, back = -int64_t{aLow};
        if (aStop == TEdgeStop::esOnLabel) {
            if (aD > room) aD = room;
            if (aD < back) aD = back;
        } else if (aStop == TEdgeStop::esAhead) {
            // Up to the edge ahead; a shape already past it stays.
            aD = aD > 0 ? std::min(aD, std::max<int64_t>(room, 0)) : std::max(aD, std::min<int64_t>(back, 0));
        }
        return ZVClamp32(aD);
    };
    return {along(aDX, aAnchor.X, all.Left, all.Right, ZVGridStep(Grid.IncX, LabelWidth()), LabelWidth()),
            along(aDY, aAnchor.Y, all.Top, all.Bottom, ZVGridStep(Grid.IncY, LabelHeight()), LabelHeight())};
}
