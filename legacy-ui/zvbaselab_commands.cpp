#include "legacy-ui/zvbaselab_commands.h"

#include "legacy-ui/zvbaselab_backlab.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy/zvlayout.h"
#include "legacy/zvtable.h"

#include <algorithm>
#include <optional>

namespace {

bool TwoPoints(const TZVElement& aElement) { return aElement.P2 != TZVIntPoint{-1, -1}; }

// Half of aSize rounded down, so that a selected line whose ends run back
// lands where it does with its ends in order.
int64_t HalfDown(int64_t aSize) { return aSize >> 1; }

// New points of one element.
struct TPlacement {
    TZVElement* Element = nullptr;
    TZVIntPoint P1;
    TZVIntPoint P2;
};

int32_t& Axis(TZVIntPoint& aP, bool aHorz) { return aHorz ? aP.X : aP.Y; }
int32_t Axis(const TZVIntPoint& aP, bool aHorz) { return aHorz ? aP.X : aP.Y; }

// The placement of aElement with its P1 at aAt along one axis, keeping its size.
TPlacement MovedTo(TZVElement& aElement, bool aHorz, int64_t aAt) {
    TPlacement placement{&aElement, aElement.P1, aElement.P2};
    const int64_t delta = aAt - Axis(aElement.P1, aHorz);
    Axis(placement.P1, aHorz) = ZVClamp32(aAt);
    if (TwoPoints(aElement)) Axis(placement.P2, aHorz) = ZVClamp32(Axis(aElement.P2, aHorz) + delta);
    return placement;
}

// The coordinate of aFirst's reference points that aligning to it by aAlgPos
// lines up with; negative where it has none (a one-point element's second).
int32_t ReferenceOf(const TZVElement& aFirst, TZVAlignPos aAlgPos) {
    const TRefPoints points = aFirst.GetRefPoints();
    switch (aAlgPos) {
        case TZVAlignPos::epFirstLeft: return points.P1.X;
        case TZVAlignPos::epFirstTop: return points.P1.Y;
        case TZVAlignPos::epFirstRight: return points.P2.X;
        default: return points.P2.Y;
    }
}

// The elements take their new points; the editor records what changed.
void Place(const std::vector<TPlacement>& aPlacements) {
    for (const TPlacement& p : aPlacements) {
        if (p.P1 == p.Element->P1 && p.P2 == p.Element->P2) continue;
        p.Element->P1 = p.P1;
        p.Element->P2 = p.P2;
        ZVLayOutAgain(*p.Element);
    }
}

}  // namespace

TZVIntPoint ZVFarPoint(const TZVElement& aElement) { return TwoPoints(aElement) ? aElement.P2 : aElement.P1; }

void ZVPlaceAt(TZVElement& aElement, TZVIntPoint aP1) {
    if (TwoPoints(aElement))
        aElement.P2 = ZVShifted(aElement.P2, int64_t{aP1.X} - aElement.P1.X, int64_t{aP1.Y} - aElement.P1.Y);
    aElement.P1 = aP1;
    aElement.RealignElements();
}

void ZVLeaveCell(TZVElement& aElement) {
    aElement.ResetEleAlign();
    aElement.LeaveLayout();
}

void ZVMoveTo(TZVElement& aElement, TZVIntPoint aP1) {
    ZVLeaveCell(aElement);
    ZVPlaceAt(aElement, aP1);
}

void ZVLayOutAgain(TZVElement& aElement) {
    if (auto* layout = dynamic_cast<TZVLayout*>(&aElement)) {
        layout->EqualizeRows(false);
        layout->EqualizeColumns(true);
    } else if (auto* table = dynamic_cast<TZVTable*>(&aElement)) {
        table->CalcColumnPositions();
        table->CalcRows();
    }
}

void TZVEditor::DeleteSelection() {
    if (!fLab || fSelected.empty()) return;
    fLab->CheckNoRun();
    // A drag under way stops first, its step before this one: host code
    // that hears of it may change the selection.
    fLab->EndEditorGesture(TZVGestureEnd::geStopped);
    if (fSelected.empty()) return;
    // Host code hears of the deletion once the elements are gone.
    const TZVHostCallsWait events(*fLab);
    fSelectLayout = nullptr;
    fLab->ClearRefMarks();
    fLab->StoreSelected(nullptr);
    // Dividers are their layout's, not the document's: they are only let go.
    std::vector<TZVElement*> listed;
    for (TZVElement* element : fSelected)
        if (fLab->ElementBySerial(element->Serial) == element) listed.push_back(element);
    for (TZVElement* element : fSelected) element->SetIsSelected(false);
    if (!listed.empty()) {
        // A layout's record holds the members it lets go.
        TZVUndoGroup group(*fLab, listed.size());
        for (auto it = listed.rbegin(); it != listed.rend(); ++it) {
            fLab->RecordUndo(TZVURAction::urDelete, **it);
            fLab->RemoveElement(*it, false, false);
        }
    }
    fSelected.clear();
    ClearRulerFrame();
    UpdateEditor(true);
    SelectionChanged(false);
}

void TZVEditor::SelecBringToFront() { MoveFirstSelected(true); }
void TZVEditor::SelecSendToBack() { MoveFirstSelected(false); }

void TZVEditor::MoveFirstSelected(bool aFront) {
    TZVElement* first = GetSelected(1);
    if (!fLab || !first) return;
    // The file keeps the order: a new one is a change of the label, and a
    // step. A divider is its layout's, not in the list.
    const bool listed = fLab->ElementBySerial(first->Serial) == first;
    if (listed && fLab->GetElement(aFront ? 1 : fLab->ElementCount()) != first) {
        // Host code hears of the step, and of a drag's step that its record
        // stops, once the element has moved.
        const TZVHostCallsWait events(*fLab);
        TZVUndoGroup group(*fLab, 1);
        fLab->RecordUndo(TZVURAction::urOrder, *first);
        fLab->MoveElement(*first, aFront);
    }
    PaintSel = true;
    UpdateEditor(false);
}

std::vector<TZVElement*> TZVEditor::Arranged() const {
    std::vector<TZVElement*> arranged;
    for (TZVElement* element : fSelected)
        if (!dynamic_cast<TZVColRowBase*>(element)) arranged.push_back(element);
    return arranged;
}

void TZVEditor::AlignSelected(TZVAlignPos aAlgPos) {
    std::vector<TZVElement*> moving = Arranged();
    if (!fLab || moving.empty()) return;
    int32_t pos = 0;
    if (aAlgPos >= TZVAlignPos::epFirstLeft) {
        // The first stays, unless it has no such point or it lies before the
        // label's edge: then it goes to 0 first. The others line up with it as
        // it then stands (at 0 when it has none), so a second press finds them so.
        TZVElement& first = *moving.front();
        moving.erase(moving.begin());
        if (ReferenceOf(first, aAlgPos) < 0) first.AlignPos(aAlgPos, 0, false);
        pos = std::max(ReferenceOf(first, aAlgPos), 0);
    }
    // Only the elements that move are recorded.
    for (TZVElement* element : moving) element->AlignPos(aAlgPos, pos, false);
}

void TZVEditor::CenterPos(bool aHorz) {
    const std::vector<TZVElement*> arranged = Arranged();
    if (!fLab || arranged.empty()) return;
    int64_t centre = 0;
    if (arranged.size() == 1) {
        centre = (aHorz ? LabelWidth() : LabelHeight()) / 2;
    } else {
        for (const TZVElement* element : arranged) {
            const int64_t low = Axis(element->P1, aHorz);
            centre += low + HalfDown(Axis(ZVFarPoint(*element), aHorz) - low);
        }
        centre /= int64_t(arranged.size());
    }
    std::vector<TPlacement> placements;
    for (TZVElement* element : arranged) {
        const int64_t size = int64_t{Axis(ZVFarPoint(*element), aHorz)} - Axis(element->P1, aHorz);
        placements.push_back(MovedTo(*element, aHorz, centre - HalfDown(size)));
    }
    Place(placements);
}

std::vector<TZVElement*> TZVEditor::SelectionByEdge(bool aHorz) const {
    std::vector<TZVElement*> sorted = Arranged();
    std::stable_sort(sorted.begin(), sorted.end(), [aHorz](const TZVElement* aA, const TZVElement* aB) {
        return Axis(aA->P1, aHorz) < Axis(aB->P1, aHorz);
    });
    return sorted;
}

void TZVEditor::SpaceEvenly(bool aHorz) {
    const std::vector<TZVElement*> sorted = SelectionByEdge(aHorz);
    if (!fLab || sorted.size() <= 2) return;
    const size_t last = sorted.size() - 1;
    int64_t gaps = 0;
    for (size_t i = 0; i < last; ++i)
        gaps += int64_t{Axis(sorted[i + 1]->P1, aHorz)} - Axis(ZVFarPoint(*sorted[i]), aHorz);
    const int64_t gap = gaps / int64_t(last);
    std::vector<TPlacement> placements;
    int64_t previousEnd = Axis(ZVFarPoint(*sorted.front()), aHorz);
    int64_t previousEdge = Axis(sorted.front()->P1, aHorz);
    bool inOrder = true;
    for (size_t i = 1; i < last; ++i) {
        placements.push_back(MovedTo(*sorted[i], aHorz, previousEnd + gap));
        previousEnd = Axis(TwoPoints(*sorted[i]) ? placements.back().P2 : placements.back().P1, aHorz);
        inOrder = inOrder && Axis(placements.back().P1, aHorz) >= previousEdge;
        previousEdge = Axis(placements.back().P1, aHorz);
    }
    // Elements that overlap may leave no even gap that keeps the order they
    // are sorted by, and the next press would place them again: their
    // leading edges even out instead, which keeps it.
    if (!inOrder || Axis(sorted[last]->P1, aHorz) < previousEdge) {
        const int64_t from = Axis(sorted.front()->P1, aHorz), span = Axis(sorted[last]->P1, aHorz) - from;
        for (size_t i = 1; i < last; ++i)
            placements[i - 1] = MovedTo(*sorted[i], aHorz, from + span * int64_t(i) / int64_t(last));
    }
    Place(placements);
}

void TZVEditor::SpaceAtPitch(bool aHorz, float aGap) {
    std::vector<TZVElement*> sorted = SelectionByEdge(aHorz);
    if (!fLab || sorted.size() <= 1) return;
    const int64_t gap = fLab->UnitsToHundredths(aGap);
    // A pitch back from the first starts at the last by leading edge, so
    // that the placing keeps the order the next press finds.
    if (gap < 0) std::ranges::reverse(sorted);
    std::vector<TPlacement> placements;
    int64_t previous = Axis(sorted.front()->P1, aHorz);
    for (size_t i = 1; i < sorted.size(); ++i) {
        placements.push_back(MovedTo(*sorted[i], aHorz, previous + gap));
        previous = Axis(placements.back().P1, aHorz);
    }
    Place(placements);
}

void TZVEditor::SameSize(bool aWidth) {
    if (!fLab || fSelected.empty()) return;
    const auto sized = [](const TZVElement& aElement) {
        switch (aElement.ElementType()) {
            case TZVEle::deLine:
            case TZVEle::deRect:
            case TZVEle::deImage:
            case TZVEle::deParagraph:
            case TZVEle::deTable:
            case TZVEle::deLayout: return true;
            default: return false;
        }
    };
    std::optional<int64_t> size;
    std::vector<TPlacement> placements;
    for (TZVElement* element : Arranged()) {
        if (!sized(*element)) continue;
        const int64_t own = int64_t{Axis(element->P2, aWidth)} - Axis(element->P1, aWidth);
        if (!size) {
            if (own != 0) size = own;
            continue;
        }
        TPlacement placement{element, element->P1, element->P2};
        Axis(placement.P2, aWidth) = ZVClamp32(Axis(element->P1, aWidth) + *size);
        placements.push_back(placement);
    }
    if (!size) return;
    Place(placements);
}
