/*
 * Keeps the editor's ordered list of selected elements in step with what hangs on it: each
 * element's own flag, the first selection stored in the label, the frame shown on the rulers and
 * the active layout. Adding, removing and selecting go through the list, raise the paint flags and
 * end in SelectionChanged, which tells the host at once or holds the news until FireHeldEvents.
 * UpdateSelection then derives the surface's handles, drag rectangle and drag mode from the list.
 */
#include "legacy-ui/zvbaselab_backlab.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy-ui/zvbaselab_inspector.h"
#include "legacy-ui/zvbaselab_screen.h"
#include "legacy/zvbaselab.h"
#include "legacy/zvlayout.h"
#include "legacy/zvlayout_colrow.h"
#include "legacy/zvline.h"
#include "platform/codepage.h"

#include <algorithm>
#include <utility>

namespace {

// The 7 x 7 handle around a surface point.
TZVIntRect HandleAt(TZVIntPoint aP) { return {aP.X - 3, aP.Y - 3, aP.X + 4, aP.Y + 4}; }

}  // namespace

// Counts from 1, not 0. On an empty list GetSelected(1) gives null, which callers here use as
// their test for no selection.
TZVElement* TZVEditor::GetSelected(int32_t aSelectNo) const {
    if (aSelectNo < 1 || aSelectNo > SelectedCount()) return nullptr;
    return fSelected[size_t(aSelectNo - 1)];
}

void TZVEditor::ShowFrameOf(const TZVElement* aElement) {
    if (!aElement) return;
    fRulers.DataRuler().SetCoorSelect(aElement->FrameLeft(), aElement->FrameTop(), aElement->FrameRight(),
                                      aElement->FrameBottom());
}

void TZVEditor::ClearRulerFrame() { fRulers.DataRuler().SetCoorSelect(0, 0, 0, 0); }

// Does not look for duplicates: AddToSelection searches the list first and Select has just emptied
// it. The label is handed the front of the list, so a second element leaves the stored one
// unchanged.
void TZVEditor::MarkSelected(TZVElement* aElement) {
    aElement->SetIsSelected(true);
    fSelected.push_back(aElement);
    if (fLab) fLab->StoreSelected(fSelected.front());
}

void TZVEditor::AddToSelection(TZVElement* aElement) {
    if (!aElement || std::ranges::find(fSelected, aElement) != fSelected.end()) return;
    MarkSelected(aElement);
    PaintEle = true;
    PaintSel = true;
    const bool one = SelectedCount() == 1;
    // Only a sole element has its frame on the rulers and can be the active layout; from the
    // second one on both are dropped.
    if (one) {
        ShowFrameOf(aElement);
        fSelectLayout = dynamic_cast<TZVLayout*>(aElement);
    } else {
        fSelectLayout = nullptr;
        ClearRulerFrame();
    }
    fBackLab->BuildRefLines();
    SelectionChanged(one);
}

bool TZVEditor::DeleteFromSelection(TZVElement* aElement) {
    if (!aElement) return false;
    // The flag goes before the search, so it is cleared even when the element is not in the list
    // and the result is false.
    aElement->SetIsSelected(false);
    const auto at = std::ranges::find(fSelected, aElement);
    if (at == fSelected.end()) return false;
    fSelected.erase(at);
    PaintEle = true;
    PaintSel = true;
    TZVElement* first = GetSelected(1);
    if (fLab) fLab->StoreSelected(first);
    if (SelectedCount() == 1) {
        ShowFrameOf(first);
        if (aElement == fSelectLayout) fSelectLayout = nullptr;
    } else {
        if (!first) Inspect();
        fSelectLayout = nullptr;
        ClearRulerFrame();
    }
    // False even when one element is left: the removal raises OnSelectChange but not OnSelect.
    SelectionChanged(false);
    return true;
}

// Raises no event and leaves fSelectLayout alone; Select relies on that to read the old layout
// afterwards. aFlagLayers asks for a repaint even when nothing was selected.
void TZVEditor::UnselectAll(bool aFlagLayers) {
    const bool was = !fSelected.empty();
    for (TZVElement* element : fSelected) {
        element->SetIsSelected(false);
        if (auto* line = dynamic_cast<TZVLine*>(element)) line->NormalizePoints();
    }
    fSelected.clear();
    if (fLab) {
        fLab->StoreSelected(nullptr);
        fLab->ClearRefMarks();
        fLab->ClearSelectMarks();
    }
    if (was || aFlagLayers) {
        PaintEle = true;
        PaintSel = true;
    }
}

void TZVEditor::ClearSelection() {
    UnselectAll(false);
    fSelectLayout = nullptr;
    SelectionChanged(false);
}

void TZVEditor::Select(TZVElement* aElement) {
    UnselectAll(true);
    TZVLayout* layout = fSelectLayout;
    fSelectLayout = nullptr;
    if (aElement) {
        MarkSelected(aElement);
        // A column or row keeps its layout active: with layout 3 active, selecting an element
        // whose IDLayout is 3 leaves fSelectLayout on it. Any other element that is not a layout
        // ends with none.
        if (auto* own = dynamic_cast<TZVLayout*>(aElement)) {
            fSelectLayout = own;
        } else if (dynamic_cast<TZVColRowBase*>(aElement) && layout && aElement->IDLayout == layout->LayoutNumber()) {
            fSelectLayout = layout;
        }
    }
    fBackLab->BuildRefLines();
    UpdateEditor(true);
    if (aElement)
        ShowFrameOf(aElement);
    else
        ClearRulerFrame();
    SelectionChanged(aElement != nullptr);
}

void TZVEditor::SelectionChanged(bool aOneSelected) {
    if (fLab && fLab->HostCallsHeld()) {
        // Changes made while calls are held merge into one. Select(element) followed by
        // ClearSelection leaves both flags set, and the host later gets one OnSelect and one
        // OnSelectChange.
        fSelectHeld = fSelectHeld || aOneSelected;
        fSelectChangeHeld = true;
        return;
    }
    if (aOneSelected && OnSelect) OnSelect(*this);
    if (OnSelectChange) OnSelectChange(*this);
}

void TZVEditor::FireHeldEvents() {
    // The flags are cleared before the call, so a change made inside a handler, or a hold still in
    // force, can set them again.
    const bool one = std::exchange(fSelectHeld, false);
    if (std::exchange(fSelectChangeHeld, false)) SelectionChanged(one);
}

TZVDrag TZVEditor::SelectionDragMod() const {
    if (SelectedCount() > 1) return TZVDrag::drgMulti;
    const TZVElement* element = GetSelected(1);
    if (!element) return TZVDrag::drgNone;
    if (dynamic_cast<const TZVLine*>(element)) return TZVDrag::drgLine;
    const TZVSelType kind = element->SelType();
    // An active layout gives size handles to whatever single element is selected, whatever its
    // kind.
    const bool sizes = kind == TZVSelType::stRect || kind == TZVSelType::stRectText || fSelectLayout;
    return sizes ? TZVDrag::drgSizes : TZVDrag::drgObject;
}

void TZVEditor::UpdateSelection(bool aInspect, const QString& aPropName) {
    fBackLab->repaint();
    TZVBackLab& surface = *fBackLab;
    // A line has end handles and another element a drag rectangle; none is left
    // from before but the rectangle a handle is dragging.
    const bool sizing = surface.Sizing();
    if (!sizing) surface.DragRect = {};
    surface.RP1 = surface.RP2 = {};
    // With nothing selected the drag mode stays as it was; only the handles and the rectangle are
    // emptied.
    if (SelectedCount() > 0) surface.DragMod = SelectionDragMod();
    if (SelectedCount() > 1) {
        surface.ClearHandles();
    } else if (TZVElement* element = GetSelected(1)) {
        if (dynamic_cast<TZVLine*>(element)) {
            // A line end at pixel (100, 50) gets the handle from (97, 47) to (104, 54), far edges
            // excluded.
            surface.RP1 = HandleAt({HundredthsToScreenX(element->P1.X), HundredthsToScreenY(element->P1.Y)});
            surface.RP2 = HandleAt({HundredthsToScreenX(element->P2.X), HundredthsToScreenY(element->P2.Y)});
        } else if (!sizing) {
            surface.DragRect = element->Border();
        }
        ShowFrameOf(element);
    }
    if (!fInspector) return;
    if (aInspect)
        fInspector->Inspect();
    else if (!aPropName.isEmpty())
        fInspector->UpdateProperty(StringToAnsi(aPropName));
}

void TZVEditor::SelectionToolAfterInsert() {
    const TZVDrawTool old = fDrawTool;
    // The tool, cursor and drag mode are switched before the event, so its handler finds the new
    // state and gets the old tool as an argument.
    fDrawTool = TZVDrawTool::dwSelection;
    fBackLab->SetCursorNumber(ZVCursors::crDefault);
    fBackLab->DragMod = TZVDrag::drgNone;
    if (OnChangeDrawTool) OnChangeDrawTool(*this, old, TZVDrawTool::dwSelection);
}
