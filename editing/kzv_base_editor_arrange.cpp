#include "editing/kzv_base_editor.h"

#include "component/kzv_vcl.h"
#include "core/kzv_base_cmd.h"
#include "core/kzv_base_item.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_capabilities.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

// Arrangement: quarter turns of the page, one size, spacing and alignment of the selection.

namespace {

std::vector<TKZVBaseItem*> SelectedItems(const TKZorvek& aLabel) {
    std::vector<TKZVBaseItem*> items;
    for (int32_t i = 1; i <= aLabel.SelectionCount(); ++i) items.push_back(aLabel.GetSelection(i));
    return items;
}

// The size of an item the size operations change; Bezier curves have none there.
IKZVSize* SizeOf(TKZVBaseItem& aItem) {
    return aItem.ItemType() == TKZVItemType::itBezier ? nullptr : dynamic_cast<IKZVSize*>(&aItem);
}

// Circles, gauges and sectors take both sides, so that they stay round.
bool KeepsRound(const TKZVBaseItem& aItem) {
    using enum TKZVItemType;
    const TKZVItemType type = aItem.ItemType();
    return type == itCircle || type == itLevel || type == itSector;
}

// Items whose contents follow their size.
bool LaysOutBySize(const TKZVBaseItem& aItem) {
    using enum TKZVItemType;
    const TKZVItemType type = aItem.ItemType();
    return type == itArrowLine || type == itPara || type == itFlow || type == itDim;
}

// Where an item that can be spaced along an axis lies on it.
struct TKZVSpan {
    TKZVBaseItem* Item;
    int64_t Lo, Hi;
};

std::optional<TKZVSpan> SpanOf(TKZVBaseItem& aItem, int aAxis) {
    TKZVSpan span{&aItem, 0, 0};
    if (!(aItem.SpacingAxes() & (1 << aAxis)) || !aItem.AxisExtent(aAxis, span.Lo, span.Hi)) return std::nullopt;
    return span;
}

}  // namespace

void TKZVEditor::RotateLeft() { Rotate(true); }
void TKZVEditor::RotateRight() { Rotate(false); }

// Every item is recorded whole before it turns, so that earlier edits replay
// only once the turn is undone. The links take the routes their turned ends
// give them, as a read of the file would.
void TKZVEditor::Rotate(bool aLeft) {
    if (fLabel.EditorMode() != TKZVEditorMode::emLabelling) return;
    const TKZVHostCallsWait calls(fLabel);
    InBracket(true, [&] {
        TKZVTurnCmd::AddCommand(fLabel);
        fLabel.Measure().SwapSides();
        for (int32_t i = 1; i <= fLabel.ItemsCount(); ++i) {
            TKZVBaseItem& item = *fLabel.GetItem(i);
            TKZVRecordCmd::AddCommand(item);
            aLeft ? item.RotateLeft() : item.RotateRight();
        }
        for (int32_t i = 1; i <= fLabel.ItemsCount(); ++i)
            if (fLabel.GetItem(i)->ItemType() == TKZVItemType::itLink) fLabel.GetItem(i)->CalcSize(2);
        if (fLabel.SelectionCount() > 0) fLabel.UpdateSelPoints();
        fLabel.SetModified();
        fLabel.IncludeState(TKZorvekState::lsUpdateMeasure);
    });
}

void TKZVEditor::SameHeight() { SameSize(true); }
void TKZVEditor::SameWidth() { SameSize(false); }

// The setters of the sides record the item's whole record.
// An item that cannot be resized (a code, sized by its symbol) keeps its
// size, though it may give its size to the others.
void TKZVEditor::SameSize(bool aHeight) {
    const std::vector<TKZVBaseItem*> selected = SelectedItems(fLabel);
    const auto ref = std::find_if(selected.begin(), selected.end(), [](TKZVBaseItem* i) { return SizeOf(*i); });
    if (ref == selected.end()) return;
    const int64_t size = aHeight ? SizeOf(**ref)->GetBaseHeight() : SizeOf(**ref)->GetBaseWidth();
    if (size <= 0) return;
    const TKZVHostCallsWait calls(fLabel);
    InBracket(true, [&] {
        for (TKZVBaseItem* item : selected) {
            IKZVSize* sides = SizeOf(*item);
            if (item == *ref || !sides || !item->Resize()) continue;
            // An item already of that size records nothing.
            const bool changed = TKZVElePosCmd::AddIfChanged(*item, 0, [&] {
                if (aHeight) {
                    sides->SetBaseHeight(size);
                    if (KeepsRound(*item)) sides->SetBaseWidth(size);
                } else {
                    sides->SetBaseWidth(size);
                    if (KeepsRound(*item)) sides->SetBaseHeight(size);
                }
            });
            if (changed && !aHeight) item->NotifyChanged();
        }
        for (TKZVBaseItem* item : selected)
            if (LaysOutBySize(*item)) item->CalcSize(2);
        fLabel.CollectSelectionLinks();
        fLabel.RouteSelectionLinks();
    });
    fLabel.UpdateSelPoints();
    Notify(TKZVChangeCode::ccSelection);
}

void TKZVEditor::SpaceHorizontal(float aGap) { Space(0, aGap); }
void TKZVEditor::SpaceVertical(float aGap) { Space(1, aGap); }

// The items that take part are ordered among themselves, stably; an item
// without the axis keeps its place, so that no order depends on it.
void TKZVEditor::Space(int aAxis, float aGap) {
    if (fLabel.SelectionCount() < 2) return;
    const TKZVHostCallsWait calls(fLabel);
    std::vector<TKZVBaseItem*> order = SelectedItems(fLabel);
    std::vector<TKZVSpan> spans;
    std::vector<size_t> places;
    for (size_t i = 0; i < order.size(); ++i) {
        if (const auto span = SpanOf(*order[i], aAxis)) {
            spans.push_back(*span);
            places.push_back(i);
        }
    }
    std::stable_sort(spans.begin(), spans.end(), [](const TKZVSpan& a, const TKZVSpan& b) { return a.Lo < b.Lo; });
    for (size_t k = 0; k < spans.size(); ++k) order[places[k]] = spans[k].Item;
    fLabel.SetSelectionOrder(order);

    const size_t n = spans.size();
    if (n < (aAxis == 0 ? 3u : 2u)) return;
    const bool even = aGap == -1;
    int64_t gap = fLabel.SetVal(aGap, false);
    if (even) {
        // An overlap takes its length from the room, so that the gaps come out
        // even and a second press finds them so; no room, no move.
        int64_t sum = 0;
        for (size_t k = 1; k < n; ++k) sum += spans[k].Lo - spans[k - 1].Hi;
        if (sum <= 0) return;
        gap = sum / static_cast<int64_t>(n - 1);
    }
    InBracket(true, [&] {
        fLabel.MoveWithSelectionLinks([&] {
            // An item starts no earlier than the one before it: a gap back past
            // that one's extent would turn their order round, and the next
            // press would place them again.
            int64_t lo = spans[0].Lo, end = spans[0].Hi;
            for (size_t k = 1; k < (even ? n - 1 : n); ++k) {
                const int64_t d = std::max(end + gap, lo) - spans[k].Lo;
                TKZVBaseItem& item = *spans[k].Item;
                if (d != 0) item.MoveSize(TKZVMoveOpt::moAll, true, aAxis == 0 ? d : 0, aAxis == 1 ? d : 0, 0, 0);
                item.AxisExtent(aAxis, lo, end);
            }
        });
        fLabel.IncludeState(TKZorvekState::lsModified);
        fLabel.IncludeState(TKZorvekState::lsUpdate);
        fLabel.UpdateSelPoints();
    });
}

// Links are routed from their ends: they neither give the edge nor move.
void TKZVEditor::AlignObjects(TKZVObjectAlign aType) {
    std::vector<TKZVBaseItem*> items = SelectedItems(fLabel);
    std::erase_if(items, [](const TKZVBaseItem* i) { return i->ItemType() == TKZVItemType::itLink; });
    if (items.size() < 2) return;
    const TKZVHostCallsWait calls(fLabel);
    const TKZVRect first = items.front()->BoundsRect();
    InBracket(true, [&] {
        fLabel.MoveWithSelectionLinks([&] {
            for (TKZVBaseItem* item : std::span(items).subspan(1)) {
                const TKZVRect& r = item->BoundsRect();
                int64_t dx = 0, dy = 0;
                switch (aType) {
                    case TKZVObjectAlign::oaLeft: dx = first.Left - r.Left; break;
                    case TKZVObjectAlign::oaTop: dy = first.Top - r.Top; break;
                    case TKZVObjectAlign::oaRight: dx = first.Right - r.Right; break;
                    case TKZVObjectAlign::oaBottom: dy = first.Bottom - r.Bottom; break;
                }
                if (dx != 0 || dy != 0) item->MoveSize(TKZVMoveOpt::moAll, true, dx, dy, 0, 0);
            }
        });
    });
    fLabel.UpdateSelPoints();
    Notify(TKZVChangeCode::ccSelection);
}
