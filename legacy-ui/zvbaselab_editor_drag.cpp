#include "legacy-ui/zvbaselab_commands.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy/zvlayout.h"

#include <algorithm>
#include <utility>

namespace {

TZVIntRect Ordered(TZVIntRect aR) {
    ZVOrderRect(aR);
    return aR;
}

// aNow, or the value at the press whose pixel aPixel is.
int32_t ExactOnPixel(int32_t aPixel, int32_t aNow, std::initializer_list<std::pair<int32_t, int32_t>> aWere) {
    for (const auto& [pixel, value] : aWere)
        if (pixel == aPixel) return value;
    return aNow;
}

}  // namespace

std::vector<TZVEditor::TEditStart> TZVEditor::StartsOfSelection() const {
    std::vector<TEditStart> starts;
    if (!fLab) return starts;
    for (TZVElement* element : fSelected) {
        // A divider changes its layout.
        TZVElement* owner = element;
        if (auto* divider = dynamic_cast<TZVColRowBase*>(element)) owner = divider->Layout();
        if (!owner || owner->Serial == 0) continue;
        if (std::ranges::any_of(starts, [owner](const TEditStart& s) { return s.Serial == owner->Serial; })) continue;
        starts.push_back({owner->Serial, owner->Border(), ZVElementRecord(*owner), owner->IDLayout, owner->RowLayout,
                          owner->ColLayout, owner->P1, owner->P2, owner->Frame});
    }
    return starts;
}

const TZVEditor::TEditStart* TZVEditor::StartOf(const TZVElement& aElement) const {
    for (const TEditStart& start : fDragStarts)
        if (start.Serial == aElement.Serial && aElement.Serial != 0) return &start;
    return nullptr;
}

void TZVEditor::RememberBorders() {
    fDragStarts = StartsOfSelection();
    fModifiedAtPress = fLab && fLab->Modified();
}

int32_t TZVEditor::CountChangedBorders() const {
    return int32_t(std::ranges::count_if(fDragStarts, [this](const TEditStart& aStart) {
        const TZVElement* element = fLab ? fLab->ElementBySerial(aStart.Serial) : nullptr;
        return element && element->Border() != aStart.OBorder;
    }));
}

TZVIntPoint TZVEditor::ShapeOffset(int64_t aDX, int64_t aDY, const std::vector<TZVIntRect>& aExtents,
                                   TZVIntPoint aAnchor, bool aOnLabel) const {
    TZVIntRect all{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const TZVIntRect& extent : aExtents) {
        const TZVIntRect e = Ordered(extent);
        all = {std::min(all.Left, e.Left), std::min(all.Top, e.Top), std::max(all.Right, e.Right),
               std::max(all.Bottom, e.Bottom)};
    }
    const auto along = [&](int64_t aD, int32_t aAt, int32_t aLow, int32_t aHigh, int32_t aStep, int32_t aLimit) {
        if (aD == 0) return 0;
        if (SnapMode() == TZVSnap::snGrid) aD = int64_t{ZVSnapToStep(ZVClamp32(aAt + aD), aStep)} - aAt;
        if (aOnLabel) {
            if (aHigh + aD > aLimit) aD = int64_t{aLimit} - aHigh;
            if (aLow + aD < 0) aD = -int64_t{aLow};
        }
        return ZVClamp32(aD);
    };
    return {along(aDX, aAnchor.X, all.Left, all.Right, ZVGridStep(Grid.IncX, LabelWidth()), LabelWidth()),
            along(aDY, aAnchor.Y, all.Top, all.Bottom, ZVGridStep(Grid.IncY, LabelHeight()), LabelHeight())};
}

void TZVEditor::MoveDragged(TZVIntPoint aAt) {
    const TEditStart* first = fSelected.empty() ? nullptr : StartOf(*fSelected.front());
    if (!fLab || !first) return;
    const int64_t dx = aAt.X == first->OBorder.Left ? 0 : int64_t{ScreenToHundredthsX(aAt.X)} - first->Frame.Left;
    const int64_t dy = aAt.Y == first->OBorder.Top ? 0 : int64_t{ScreenToHundredthsY(aAt.Y)} - first->Frame.Top;
    std::vector<TZVIntRect> frames;
    for (const TZVElement* element : fSelected)
        if (const TEditStart* start = StartOf(*element)) frames.push_back(start->Frame);
    const TZVIntPoint offset = ShapeOffset(dx, dy, frames, first->P1, fLab->CheckBounds);
    for (TZVElement* element : fSelected) {
        const TEditStart* start = StartOf(*element);
        if (!start) continue;
        if (offset == TZVIntPoint{})
            PutBack(*start);
        else
            ZVMoveTo(*element, ZVShifted(start->P1, offset.X, offset.Y));
    }
}

void TZVEditor::SizeDragged(TZVElement& aElement, const TZVIntRect& aBorder) {
    // Out of its cell first, so that the border is not aligned in it.
    ZVLeaveCell(aElement);
    aElement.SetBorder(aBorder);
    const TEditStart* start = StartOf(aElement);
    if (!fLab || !start) return;
    const TZVIntRect was = Ordered(start->OBorder);
    if (aBorder == was) {
        PutBack(*start);
        return;
    }
    const TZVIntPoint a = start->P1, b = start->P2;
    if (aElement.SelType() == TZVSelType::stRect) {
        // The points are the corners; a side is tried against its own value
        // first, for both sides of a thin element may share a pixel.
        const int32_t left = std::min(a.X, b.X), right = std::max(a.X, b.X);
        const int32_t top = std::min(a.Y, b.Y), bottom = std::max(a.Y, b.Y);
        const int32_t l = HundredthsToScreenX(left), r = HundredthsToScreenX(right);
        const int32_t t = HundredthsToScreenY(top), u = HundredthsToScreenY(bottom);
        aElement.P1 = {ExactOnPixel(aBorder.Left, aElement.P1.X, {{l, left}, {r, right}}),
                       ExactOnPixel(aBorder.Top, aElement.P1.Y, {{t, top}, {u, bottom}})};
        aElement.P2 = {ExactOnPixel(aBorder.Right, aElement.P2.X, {{r, right}, {l, left}}),
                       ExactOnPixel(aBorder.Bottom, aElement.P2.Y, {{u, bottom}, {t, top}})};
        ZVLayOutAgain(aElement);
    } else {
        // A text's width handle: its anchor.
        const TZVIntPoint now = aElement.P1;
        aElement.P1 = {ExactOnPixel(HundredthsToScreenX(now.X), now.X, {{HundredthsToScreenX(a.X), a.X}}),
                       ExactOnPixel(HundredthsToScreenY(now.Y), now.Y, {{HundredthsToScreenY(a.Y), a.Y}})};
    }
}

bool TZVEditor::RecordChanged(const std::vector<TEditStart>& aStarts, bool aModified) {
    if (!fLab) return false;
    std::vector<std::pair<TZVElement*, const QByteArray*>> changed;
    for (const TEditStart& start : aStarts) {
        TZVElement* element = fLab->ElementBySerial(start.Serial);
        if (element && ZVElementRecord(*element) != start.Record) changed.emplace_back(element, &start.Record);
    }
    if (changed.empty()) {
        fLab->SetModified(aModified);
        return false;
    }
    // Set before the step's event, which a host answers by showing it.
    fLab->SetModified(true);
    TZVUndoGroup group(*fLab, changed.size());
    for (const auto& [element, record] : changed) fLab->RecordUndoAsWas(*element, *record, element->Locked());
    return true;
}

void TZVEditor::RecordChangedBorders() {
    const std::vector<TEditStart> starts = std::exchange(fDragStarts, {});
    if (!starts.empty()) RecordChanged(starts, fModifiedAtPress);
}

bool TZVEditor::ChangedSincePress(const TZVElement& aElement) const {
    const TEditStart* start = StartOf(aElement);
    return !start || ZVElementRecord(aElement) != start->Record;
}

void TZVEditor::PutBackDragged() {
    for (const TEditStart& start : fDragStarts) PutBack(start);
}

void TZVEditor::PutBack(const TEditStart& aStart) {
    TZVElement* element = fLab ? fLab->ElementBySerial(aStart.Serial) : nullptr;
    if (!element) return;
    element->IDLayout = aStart.IDLayout;
    element->RowLayout = aStart.RowLayout;
    element->ColLayout = aStart.ColLayout;
    if (ZVElementRecord(*element) != aStart.Record) {
        fLab->RestoreElement(*element, aStart.Record);
        PaintEle = true;
        PaintSel = true;
    }
}

// Nothing to put back once the release has recorded the step: Modified stays as that left it.
void TZVEditor::RestoreBorders() {
    const std::vector<TEditStart> starts = std::exchange(fDragStarts, {});
    if (!fLab || starts.empty()) return;
    for (const TEditStart& start : starts) PutBack(start);
    fLab->SetModified(fModifiedAtPress);
}

void TZVEditor::EditSelection(const std::function<void()>& aEdit) {
    if (!fLab) return;
    const std::vector<TEditStart> starts = StartsOfSelection();
    const bool modified = fLab->Modified();
    try {
        // Recorded afterwards, as they were, when they changed.
        const TZVUndoGroup unrecorded(*fLab, 0);
        aEdit();
    } catch (...) {
        RecordChanged(starts, modified);
        throw;
    }
    if (RecordChanged(starts, modified)) AfterKeyEdit();
}
