#include "core/kzv_base_cmd.h"
#include "core/kzv_base_item.h"
#include "core/kzv_base_label.h"
#include "core/kzv_edactions.h"
#include "core/kzv_itemtypes.h"
#include "platform/binary_stream.h"
#include "platform/exceptions.h"

#include <algorithm>

// An open gesture ends before its step is replayed. A group opened inside a
// drag that records nothing ends nothing: a redo puts the drag back as without it.
void TKZVBaseLabel::Undo() {
    const TKZVHostCallsWait calls(*this);
    EndDragAction();
    EndGroupAndPausedDrag();
    Replay(fUndo, true);
}

void TKZVBaseLabel::Redo() {
    const TKZVHostCallsWait calls(*this);
    if (fPausedDrag) EndUndoGroup();
    RevertDragMoves();
    EndDragAction();
    EndGroupAndPausedDrag();
    Replay(fRedo, false);
}

void TKZVBaseLabel::RevertDragMoves() {
    if (!DragRecorded() || fDragJoined || fDragRedo.empty()) return;
    std::vector<std::unique_ptr<TKZVCmd>> kept = std::move(fDragRedo);
    fDragRedo.clear();
    EndUndoGroup();
    Replay(fUndo, true);
    fRedo = std::move(kept);
}

void TKZVBaseLabel::EndDragAction() {
    if (Action() != TKZVEdAction::eaMove && Action() != TKZVEdAction::eaMoveText) return;
    EndGroupAndPausedDrag();
    TEdActions::Reset(fInfo);
    NotifyObservers(TKZVChangeCode::ccAction);
    FireInfoEvent(true);
}

// Pops and runs the newest group of aStack. The replayed group is noted
// before the first command runs, so that every counter-command joins it.
// Nothing is measured or routed until every command has run: a link routed
// as its route comes back would follow ends that are not back yet.
void TKZVBaseLabel::Replay(std::vector<std::unique_ptr<TKZVCmd>>& aStack, bool aUndo) {
    if (aStack.empty()) return;
    fUnReRef = aStack.back()->UndRedID();
    fUpdate = false;
    bool handles = false;
    while (!aStack.empty() && aStack.back()->UndRedID() == fUnReRef) {
        std::unique_ptr<TKZVCmd> cmd = std::move(aStack.back());
        aStack.pop_back();
        if (aUndo)
            cmd->Undo();
        else
            cmd->Redo();
        const int32_t kind = cmd->Kind();
        if (kind == TKZVRecordCmd::kKind) handles = true;  // the item read its record again
        const bool measured = kind == TKZVColorCmd::kKind || kind == TKZVRouteCmd::kKind ||
                              (kind >= TKZVPosCmd::kKind && kind <= TKZVElePosCmd::kKind);
        if (!measured) continue;
        if (TKZVBaseItem* item = cmd->Receiver()) {
            // New bounds and the notice that has the item measured, as a read
            // ends: a code's second point follows from its first again.
            item->CalcBounds();
            item->NotifyChanged();
            handles = true;
        }
    }
    // What the replay changed is measured and routed now, with every item of the group back in place.
    CalcPending();
    if (handles) UpdateSelPoints();
    fUpdate = true;
    NotifyObservers(TKZVChangeCode::ccRepaint);
    fUpdate = false;
    // The replayed step is closed: no later command joins it.
    ++fUnReID;
    FireUndoRedo();
}

// The links bound to a deleted end go with it, recorded in the same step, so
// that one undo brings back the end with its links; they are searched among
// all items, not only the editor's list of attached links.
void TKZVBaseLabel::DeleteItem(TKZVBaseItem* aItem, bool RemoveSelection) {
    if (!aItem || !aItem->Adopted()) return;  // host code may name an item that has left
    const TKZVHostCallsWait calls(*this);
    const auto step = OneUndoStep();
    if (auto* end = dynamic_cast<IKZVLink*>(aItem)) {
        const int32_t id = end->InternalID();
        for (size_t i = fItems.size(); i-- > 0;) {
            TKZVBaseItem* item = fItems[i].get();
            auto* link = dynamic_cast<IKZVLinkEnds*>(item);
            if (!link || item == aItem) continue;
            IKZVLink* from = link->FromEnd();
            IKZVLink* to = link->ToEnd();
            if ((from && from->InternalID() == id) || (to && to->InternalID() == id)) DeleteAt(i);
        }
    }
    const bool selected = RemoveSelection && IsSelected(aItem);
    const auto at = std::find_if(fItems.begin(), fItems.end(), [&](const auto& p) { return p.get() == aItem; });
    if (at != fItems.end()) DeleteAt(static_cast<size_t>(at - fItems.begin()));
    if (selected) NotifyObservers(TKZVChangeCode::ccSelection);
}

// An undo puts the item back at its place, so that it draws under and over the same items.
void TKZVBaseLabel::DeleteAt(size_t aIndex) {
    TKZVBaseItem& item = *fItems[aIndex];
    TKZVDeleteCmd::AddCommand(item, static_cast<int32_t>(aIndex) + 1);
    Dispose(TakeOut(fItems, aIndex));
}

void TKZVBaseLabel::DeleteSelection() {
    const TKZVHostCallsWait calls(*this);
    const auto step = OneUndoStep();
    const std::vector<TKZVBaseItem*> selected = fSelection;
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        // an earlier deletion may have taken a selected link with it
        if (std::find(fSelection.begin(), fSelection.end(), *it) != fSelection.end()) DeleteItem(*it, false);
    }
    ClearSelection(true);
}

// The item reads its record again, as it is, so that every reference to it
// stays good; what it binds by ID is bound again.
void TKZVBaseLabel::RestoreItem(TKZVBaseItem& aItem, const QByteArray& aStream) {
    TBinaryReader bR(aStream);
    const int32_t version = bR.ReadInt32();
    if (KZVItemCode(bR.ReadInt32()) != static_cast<int32_t>(aItem.ItemType()))
        throw EReadError(QStringLiteral("A record of another item type"));
    aItem.ReadData(version, bR, TKZVReadType::rdNormal);
    aItem.FinishRead(TKZVReadType::rdNormal);
    RelinkItem(aItem);
    SortItemsZLayer();
}
