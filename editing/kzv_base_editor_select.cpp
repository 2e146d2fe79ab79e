/*
 * Finds the items under a point or in a rectangle and keeps the label's selection. All searches
 * but SearchSelected() walk one list of the items that take part, and the single-hit ones stop at
 * the first match, so the topmost item wins. Changes by click or rectangle end in SelectionDone(),
 * which brings the selection's points and links up to date and then opens a lone text for editing
 * or tells the host. PickLineAt() marks its own picks and notifies by itself.
 */
#include "component/kzv_vcl.h"
#include "core/kzv_base_item.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_capabilities.h"
#include "core/kzv_edactions.h"
#include "editing/kzv_base_editor.h"
#include "items/kzv_base_polygon.h"

#include <vector>

namespace {

bool VisibleAndSelectable(TKZLayerOpts aOptions) {
    return aOptions.Contains(TKZLayerOp::lopVisible) && aOptions.Contains(TKZLayerOp::lopSelectable);
}

// An item takes part in a search when it and its layer are visible and selectable.
bool TakesPart(const TKZVBaseItem& aItem) {
    // An item without a layer is judged by its own options alone.
    return VisibleAndSelectable(aItem.Options()) && (!aItem.Layer() || VisibleAndSelectable(aItem.Layer()->Options()));
}

// The item's hit test; a polygon counts its inside only with aInside.
bool Hits(TKZVBaseItem& aItem, int32_t gap, bool aInside, int64_t X, int64_t Y) {
    if (auto* polygon = dynamic_cast<TKZVBasePolygon*>(&aItem)) return polygon->IsPointIn(gap, aInside, X, Y);
    return aItem.IsPointIn(gap, X, Y);
}

// The items that take part, topmost first, taken before anything changes.
std::vector<TKZVBaseItem*> SearchOrder(const TKZorvek& aLabel) {
    std::vector<TKZVBaseItem*> items;
    // Items are numbered from 1 with the topmost last, so three items are taken in the order 3, 2,
    // 1.
    for (int32_t i = aLabel.ItemsCount(); i >= 1; --i)
        if (TakesPart(*aLabel.GetItem(i))) items.push_back(aLabel.GetItem(i));
    return items;
}

}  // namespace

// Line-like types serve whatever the action, closed shapes and Beziers only eaEquidist; types not
// listed, such as texts, are refused.
bool TKZVEditor::PickedByLineEdit(TKZVEdAction aAction, TKZVItemType aType) {
    using enum TKZVItemType;
    switch (aType) {
        case itLine:
        case itArrowLine:
        case itPolyLine:
        case itCircle:
        case itDim: return true;
        case itRectangle:
        case itPolygon:
        case itEllipse:
        case itBezier: return aAction == TKZVEdAction::eaEquidist;
        default: return false;
    }
}

// Selections are numbered from 1; the first stands for the whole selection, and callers must
// expect null when it is empty.
TKZVBaseItem* TKZVEditor::Select() const { return fLabel.SelectionCount() > 0 ? fLabel.GetSelection(1) : nullptr; }

bool TKZVEditor::SearchPoint(int64_t ax, int64_t ay, int32_t gap, TKZVSnap aSnap, TKZVRef& aRef) {
    for (TKZVBaseItem* item : SearchOrder(fLabel))
        if (item->SnapPoint(gap, aSnap, ax, ay, aRef)) return true;
    return false;
}

bool TKZVEditor::SearchLink(int64_t ax, int64_t ay, TKZLink& aLink) {
    aLink.Reset(false, fLabel.EditorState() == TKZVEdState::edPickFirst);
    // Items that do not implement IKZVLink drop out at the cast; the first that accepts the point
    // ends the search.
    for (TKZVBaseItem* item : SearchOrder(fLabel))
        if (auto* end = dynamic_cast<IKZVLink*>(item); end && end->CheckLink(ax, ay, aLink)) return true;
    return false;
}

// Tests only the first selected item, and a polygon must be hit on its outline here, unlike in
// ClickSelect(). With Ctrl a hit also starts a text move, set before the host is told so that it
// finds the move in place.
bool TKZVEditor::SearchSelected(int64_t ax, int64_t ay, int32_t gap, Qt::KeyboardModifiers Shift) {
    TKZVBaseItem* item = Select();
    if (!item || !TakesPart(*item) || !Hits(*item, gap, false, ax, ay)) return false;
    if (Shift.testFlag(Qt::ControlModifier)) {
        TEdActions::SetMove(TKZVMoveType::mtText, 0, fLabel.EditInfo());
        FireInfo();
        Notify(ccMoveStarted);
    }
    return true;
}

// Without Shift, a click on a selected item keeps the selection and starts a move, and one on
// another item replaces the selection. With Shift the item is toggled. With A and B selected,
// clicking A moves both, Shift-clicking A leaves B, and clicking C leaves only C.
bool TKZVEditor::ClickSelect(int32_t gap, Qt::KeyboardModifiers Shift, int64_t X, int64_t Y) {
    const bool shift = Shift.testFlag(Qt::ShiftModifier);
    for (TKZVBaseItem* item : SearchOrder(fLabel)) {
        if (!Hits(*item, gap, true, X, Y)) continue;
        if (fLabel.IsSelected(item)) {
            if (!shift) {
                if (fLabel.Editable()) {
                    TEdActions::SetMove(TKZVMoveType::mtObjects, 0, fLabel.EditInfo());
                    FireInfo();
                }
                Notify(ccMoveStarted);
                return true;
            }
            fLabel.UnselectItem(item);
        } else {
            if (!shift) fLabel.ClearSelection(false);
            fLabel.AddToSelection(item);
        }
        SelectionDone(true);
        return true;
    }
    // A click on nothing drops the selection, with or without Shift; a running text edit is ended
    // first, while its item is still selected.
    if (fLabel.SelectionCount() > 0) {
        if (fLabel.Action() == TKZVEdAction::eaEdText) {
            TKZVSInfo unused;
            TEdActions::Reset(unused);
        }
        fLabel.ClearSelection(true);
    }
    return false;
}

// Only adds to the selection. Items already selected do not count, so a rectangle holding nothing
// else returns false and notifies nobody.
bool TKZVEditor::SelectInRect(const TKZVRect& aRect, bool aCross) {
    bool any = false;
    for (TKZVBaseItem* item : SearchOrder(fLabel))
        if (!fLabel.IsSelected(item) && item->IsInRect(aRect, aCross)) {
            fLabel.AddToSelection(item);
            any = true;
        }
    if (any) SelectionDone(false);
    return any;
}

void TKZVEditor::SelectionDone(bool aNeedEditable) {
    fLabel.UpdateSelPoints();
    fLabel.CollectSelectionLinks();
    // The count is tested first, so Select() cannot be null here.
    const bool oneText = fLabel.SelectionCount() == 1 && Select()->ItemType() == TKZVItemType::itText;
    if (oneText && (fLabel.Editable() || !aNeedEditable))
        StartTextEdit();
    else
        Notify(TKZVChangeCode::ccSelection);
}

// The text is hidden while the host opens its editor over it.
void TKZVEditor::StartTextEdit() {
    TKZVBaseItem* item = Select();
    if (!item) return;
    TKZLayerOpts options = item->Options();
    options.Exclude(TKZLayerOp::lopVisible);
    item->SetOptions(options);
    TEdActions::SetCurAction(TKZVEdAction::eaEdText, fLabel.EditInfo());
    FireInfo();
    Notify(TKZVChangeCode::ccTextEdit);
    // The flag returns as soon as Notify() does, so the text is hidden only while the host handles
    // ccTextEdit.
    options.Include(TKZLayerOp::lopVisible);
    item->SetOptions(options);
}

// With aApply the edit goes to every item under the press; the walk is over
// the items as they were, since an edit may add items and re-sort them.
bool TKZVEditor::PickLineAt(int32_t gap, Qt::KeyboardModifiers /*Shift*/, int64_t X, int64_t Y, bool aApply) {
    const TKZVEdAction action = fLabel.Action();
    const auto eligible = [&](TKZVBaseItem& aItem) {
        return PickedByLineEdit(action, aItem.ItemType()) && Hits(aItem, gap, false, X, Y);
    };
    bool result = false;
    for (TKZVBaseItem* item : SearchOrder(fLabel)) {
        if (!eligible(*item)) continue;
        if (aApply) {
            result = ApplyLineEdit(*item, X, Y);
            continue;
        }
        // Picking toggles: a line already selected is dropped, another is added and marked isRef.
        // Only the topmost eligible item is touched.
        if (!fLabel.UnselectItem(item)) {
            fLabel.AddToSelection(item);
            item->SetState(TKZVItemState::isRef);
        }
        fLabel.UpdateRefPoints();
        Notify(TKZVChangeCode::ccSelection);
        return true;
    }
    return result;
}
