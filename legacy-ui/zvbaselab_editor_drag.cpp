#include "legacy-ui/zvbaselab_backlab.h"
#include "legacy-ui/zvbaselab_commands.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy/zvline.h"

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

void TZVEditor::RememberPress() {
    fPress.reset();
    if (fLab) fPress = TPress{SelectionAsItIs(), TZVModifiedAsFound(*fLab)};
}

TZVClaimedChanges TZVEditor::ClaimPressed() const {
    return TZVClaimedChanges(*fLab, fPress ? SerialsOf(fPress->Elements) : std::vector<uint32_t>());
}

const TZVEditor::TElementWas* TZVEditor::AtPress(const TZVElement& aElement) const {
    if (!fPress || aElement.Serial == 0) return nullptr;
    for (const TElementWas& was : fPress->Elements)
        if (was.State.Serial == aElement.Serial) return &was;
    return nullptr;
}

void TZVEditor::MoveDragged(TZVIntPoint aAt) {
    const TElementWas* first = fSelected.empty() ? nullptr : AtPress(*fSelected.front());
    if (!fLab || !first) return;
    const TZVClaimedChanges claimed = ClaimPressed();
    const int64_t dx = aAt.X == first->Border.Left ? 0 : int64_t{ScreenToHundredthsX(aAt.X)} - first->Frame.Left;
    const int64_t dy = aAt.Y == first->Border.Top ? 0 : int64_t{ScreenToHundredthsY(aAt.Y)} - first->Frame.Top;
    std::vector<TZVIntRect> frames;
    for (const TZVElement* element : fSelected)
        if (const TElementWas* was = AtPress(*element)) frames.push_back(was->Frame);
    const TZVIntPoint offset = ShapeOffset(
        dx, dy, frames, first->P1, fLab->CheckBounds ? TEdgeStop::esOnLabel : TEdgeStop::esNone, TGridAxes::gaBoth);
    for (TZVElement* element : fSelected) {
        const TElementWas* was = AtPress(*element);
        if (!was) continue;
        if (offset == TZVIntPoint{})
            RestoreElementWas(*was);
        else
            ZVMoveTo(*element, ZVShifted(was->P1, offset.X, offset.Y));
    }
}

void TZVEditor::MoveEndDragged(TZVLine& aLine, bool aFirst, TZVIntPoint aAt, TZVIntPoint aAtPress) {
    const TElementWas* was = AtPress(aLine);
    if (!fLab || !was) return;
    const TZVClaimedChanges claimed = ClaimPressed();
    if (aAt == aAtPress) {
        RestoreElementWas(*was);
        return;
    }
    // The grid takes both axes, the one the pointer has not left from its
    // exact value: the end is snapped here and stored as it is.
    const bool grid = SnapMode() == TZVSnap::snGrid;
    const auto along = [&](bool aStays, int32_t aWas, int32_t aNow, int32_t aIncrement, int32_t aSide) {
        const int32_t at = aStays ? aWas : aNow;
        return grid ? ZVSnapToStep(at, ZVGridStep(aIncrement, aSide)) : at;
    };
    const TZVIntPoint end = aFirst ? was->P1 : was->P2;
    const int32_t x = along(aAt.X == aAtPress.X, end.X, ScreenToHundredthsX(aAt.X), Grid.IncX, LabelWidth());
    const int32_t y = along(aAt.Y == aAtPress.Y, end.Y, ScreenToHundredthsY(aAt.Y), Grid.IncY, LabelHeight());
    WithoutSnap([&] {
        if (aFirst)
            aLine.MovePoint1(x, y);
        else
            aLine.MovePoint2(x, y);
    });
}

void TZVEditor::SizeDragged(TZVElement& aElement, const TZVIntRect& aBorder) {
    if (!fLab) return;
    const TZVClaimedChanges claimed = ClaimPressed();
    // Out of its cell first, so that the border is not aligned in it.
    ZVLeaveCell(aElement);
    aElement.SetBorder(aBorder);
    const TElementWas* was = AtPress(aElement);
    if (!fLab || !was) return;
    if (aBorder == Ordered(was->Border)) {
        RestoreElementWas(*was);
        return;
    }
    const TZVIntPoint a = was->P1, b = was->P2;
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

bool TZVEditor::ChangedSincePress(const TZVElement& aElement) const {
    const TElementWas* was = AtPress(aElement);
    return !was || ZVElementRecord(aElement) != was->State.Record;
}

void TZVEditor::RestoreDragged() {
    if (!fLab || !fPress) return;
    // A layout put back lays out its members again: the drag's changes too.
    const TZVClaimedChanges claimed = ClaimPressed();
    for (const TElementWas& was : fPress->Elements) RestoreElementWas(was);
}

void TZVEditor::RecordDragged() {
    if (!fPress) return;
    // Forgotten as the recording starts: a failure after it has nothing to
    // put back, and Modified stays as the recording left it.
    const TChanged changed = ChangedOf(fPress->Elements);
    const std::optional<TPress> press = std::exchange(fPress, std::nullopt);
    RecordChanged(changed, press->Modified);
}

void TZVEditor::EndGesture(TZVGestureEnd aEnd) {
    // An edit under way sets Modified: the drag leaves it as it is now.
    if (aEnd == TZVGestureEnd::geStopped && fPress && fLab) fPress->Modified = TZVModifiedAsFound(*fLab);
    fBackLab->EndDrag(aEnd);
}

void TZVEditor::CancelGesture() { fBackLab->CancelGesture(); }

bool TZVEditor::GestureHasUnrecordedChanges() const { return fBackLab->Drag && fBackLab->DragMoved; }

void TZVEditor::ForgetDragged() {
    const std::optional<TPress> press = std::exchange(fPress, std::nullopt);
    if (press && fLab) press->Modified.RestoreModified(*fLab);
}
