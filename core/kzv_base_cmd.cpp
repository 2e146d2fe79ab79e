/*
 * Records changes to items, layers and label sides as commands, and replays them for undo and
 * redo. A command is made before its change, or from a state saved before it, and handed to the
 * label through Push. It keeps the item's ID rather than a pointer, and Receiver looks the item up
 * again at replay. Replay runs Execute, which restores the saved state; several commands first add
 * a new command for the present state, so that the step can be taken back in turn.
 */
#include "core/kzv_base_cmd.h"

#include "core/kzv_base_item.h"
#include "core/kzv_base_label.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_base_measure.h"
#include "platform/binary_stream.h"

#include <cstdint>
#include <utility>

TKZVCmd::TKZVCmd(int32_t aKind, const TKZVBaseItem& aReceiver, uint16_t aIndex)
    : fKind(aKind), fIndex(aIndex), fID(aReceiver.InID()) {}

// For commands on the label itself: with ID 0, Receiver returns null, and Execute works through
// Owner instead.
TKZVCmd::TKZVCmd(int32_t aKind, uint16_t aIndex) : fKind(aKind), fIndex(aIndex), fID(0) {}

// Once the label's item generation has moved on, the saved ID may belong to another item, so the
// command finds no receiver.
bool TKZVCmd::Current() const { return fOwner && fGeneration == fOwner->ItemsGeneration(); }

TKZVBaseItem* TKZVCmd::Receiver() const { return Current() && fID != 0 ? fOwner->SearchItem(fID, false) : nullptr; }

void TKZVCmd::Replay(bool aUndo) {
    if (!fOwner) return;
    // The mark has to live until Execute returns, because commands added during the replay belong
    // under it.
    const auto mark = fOwner->MarkReplay(aUndo);
    Execute();
}

// More than a query: a true result has also cleared the redo list, even if the caller then finds a
// matching command and pushes nothing. Items not yet adopted, preview items and labels without the
// undo option record nothing.
bool TKZVCmd::Recording(const TKZVBaseItem& aReceiver) {
    TKZVItemHost& label = aReceiver.KZVab();
    if (!aReceiver.Adopted() || aReceiver.FromPreview() || !label.Options().Contains(TKZorvekOption::loUndoRedo))
        return false;
    label.ClearRedo();
    return true;
}

bool TKZVCmd::Recording(TKZVBaseLabel& aLabel) {
    if (!aLabel.Options().Contains(TKZorvekOption::loUndoRedo)) return false;
    aLabel.ClearRedo();
    return true;
}

// Finds an earlier command that already covers this change. Its older value is the one to return
// to: when X goes from 10 to 12 to 15, the command holding 10 serves both changes. aAlso runs
// last, once the kind has matched, so it may cast to that kind's class.
const TKZVCmd* TKZVCmd::OnTop(const TKZVBaseItem& aReceiver, int32_t aKind, uint16_t aIndex,
                              const std::function<bool(const TKZVCmd&)>& aAlso) {
    const int32_t id = aReceiver.InID();
    return aReceiver.KZVab().FindCoalescing([&](const TKZVCmd& c) {
        return c.Current() && c.fID == id && c.fKind == aKind && c.fIndex == aIndex && (!aAlso || aAlso(c));
    });
}

void TKZVCmd::Push(TKZVBaseItem& aReceiver, std::unique_ptr<TKZVCmd> aCmd) {
    aReceiver.KZVab().AddCommand(std::move(aCmd));
}

void TKZVCmd::Push(TKZVBaseLabel& aLabel, std::unique_ptr<TKZVCmd> aCmd) { aLabel.AddCommand(std::move(aCmd)); }

// Property values

TKZVValueCmd::TKZVValueCmd(int32_t aKind, const TKZVBaseItem& aReceiver, uint16_t aIndex)
    : TKZVCmd(aKind, aReceiver, aIndex), fValue(aReceiver.CaptureUndo(aKind, aIndex)) {}

void TKZVValueCmd::Execute() {
    TKZVBaseItem* item = Receiver();
    // An empty value means the item had nothing to capture for this kind and index, so there is
    // nothing to apply.
    if (item && !std::holds_alternative<std::monostate>(fValue)) item->ApplyUndo(Kind(), Idx(), fValue);
}

void TKZVColorCmd::AddCommand(TKZVBaseItem& aReceiver, uint16_t aIndex) {
    // Set ahead of Record, so the label gets this state even when undo is switched off.
    aReceiver.KZVab().IncludeState(TKZorvekState::lsUpdate);
    Record<TKZVColorCmd>(aReceiver, aIndex, true);
}

void TKZVBaseValueCmd::AddCommand(TKZVBaseItem& aReceiver, uint16_t aIndex) {
    Record<TKZVBaseValueCmd>(aReceiver, aIndex, true);
}

void TKZVBoolCmd::AddCommand(TKZVBaseItem& aReceiver, uint16_t aIndex) {
    Record<TKZVBoolCmd>(aReceiver, aIndex, false);
}

void TKZVEnumValueCmd::AddCommand(TKZVBaseItem& aReceiver, uint16_t aIndex) {
    Record<TKZVEnumValueCmd>(aReceiver, aIndex, true);
}

void TKZVTxtCmd::AddCommand(TKZVBaseItem& aReceiver, uint16_t aIndex) { Record<TKZVTxtCmd>(aReceiver, aIndex, true); }

// Creations

void TKZVCreateCmd::AddCommand(TKZVBaseItem& aReceiver) {
    if (Recording(aReceiver)) Push(aReceiver, std::make_unique<TKZVCreateCmd>(aReceiver));
}

void TKZVCreateCmd::Execute() {
    if (TKZVBaseItem* item = Receiver()) Owner()->DeleteItem(item, true);
}

// Deletions

QByteArray KZVItemSnapshot(const TKZVBaseItem& aItem) {
    TBinaryWriter bW;
    // The version leads the bytes so that they can be read back like a saved record. What
    // WriteData leaves out is neither restored from a snapshot nor noticed when two are compared.
    bW.WriteInt32(kKZVFileVersion);
    aItem.WriteData(bW);
    return bW.Data();
}

TKZVDeleteCmd::TKZVDeleteCmd(const TKZVBaseItem& aReceiver, int32_t aPlace)
    : TKZVCmd(kKind, aReceiver, 0), fStream(KZVItemSnapshot(aReceiver)), fPlace(aPlace) {}

void TKZVDeleteCmd::AddCommand(TKZVBaseItem& aReceiver, int32_t aPlace) {
    if (Recording(aReceiver)) Push(aReceiver, std::make_unique<TKZVDeleteCmd>(aReceiver, aPlace));
}

// A deletion from before the items were cleared would bring back an item whose ID is reused.
void TKZVDeleteCmd::Execute() {
    // The deleted item cannot be looked up, so the generation alone is tested here.
    if (Current()) Owner()->CreateElementFromStream(fStream, fPlace);
}

// Positions

TKZVPosCmd::TKZVPosCmd(int32_t aKind, const TKZVBaseItem& aReceiver, uint16_t aIndex, TKZVPosType aPosType)
    : TKZVCmd(aKind, aReceiver, aIndex), fPosType(aPosType) {
    fValue1 = aPosType == TKZVPosType::ptY ? aReceiver.PointY(aIndex) : aReceiver.PointX(aIndex);
}

void TKZVPosCmd::AddCommand(TKZVBaseItem& aReceiver, uint16_t aIndex, TKZVPosType aPosType) {
    // X and Y are separate commands; without this test a stored X would hide a later change to Y
    // of the same point.
    const auto samePos = [aPosType](const TKZVCmd& c) {
        return static_cast<const TKZVPosCmd&>(c).fPosType == aPosType;
    };
    if (!Recording(aReceiver) || OnTop(aReceiver, kKind, aIndex, samePos)) return;
    Push(aReceiver, std::make_unique<TKZVPosCmd>(kKind, aReceiver, aIndex, aPosType));
}

void TKZVPosCmd::Execute() {
    TKZVBaseItem* item = Receiver();
    if (!item) return;
    if (fPosType == TKZVPosType::ptX)
        item->SetPointX(Idx(), fValue1);
    else if (fPosType == TKZVPosType::ptY)
        item->SetPointY(Idx(), fValue1);
}

// Base and route points

TKZVBasePosCmd::TKZVBasePosCmd(const TKZVBaseItem& aReceiver, int32_t aKind, uint16_t aIndex)
    : TKZVCmd(aKind, aReceiver, aIndex) {
    // CaptureUndo has to return a point for every kind used with this class.
    const TKZVPto p = KZVUndoAs<TKZVPto>(aReceiver.CaptureUndo(aKind, aIndex));
    fBX = p.bX;
    fBY = p.bY;
}

void TKZVBasePosCmd::AddCommand(TKZVBaseItem& aReceiver, int32_t aKind, uint16_t aIndex) {
    if (!Recording(aReceiver) || OnTop(aReceiver, aKind, aIndex)) return;
    Push(aReceiver, std::make_unique<TKZVBasePosCmd>(aReceiver, aKind, aIndex));
}

void TKZVBasePosCmd::Execute() {
    TKZVBaseItem* item = Receiver();
    if (!item) return;
    // The present point is recorded before the old one is applied. In the reverse order the new
    // command would hold the value just restored, and redo would change nothing.
    AddCommand(*item, Kind(), Idx());
    item->ApplyUndo(Kind(), Idx(), TKZVPto::DefineBase(fBX, fBY));
}

// Moves

TKZVElePosCmd::TKZVElePosCmd(const TKZVBaseItem& aReceiver, uint16_t aIndex) : TKZVCmd(kKind, aReceiver, aIndex) {
    for (int32_t i = 1; i <= aReceiver.NumPoints(); ++i) fPoints.push_back(aReceiver.GetPoint(i));
}

void TKZVElePosCmd::AddCommand(TKZVBaseItem& aReceiver, uint16_t aIndex) {
    Record<TKZVElePosCmd>(aReceiver, aIndex, true);
}

// For changes whose effect is known only afterwards. The points and a snapshot are taken first,
// then aChange runs; equal snapshots drop the command and leave the redo list alone. The result
// tells whether the item changed, not whether a command was added.
bool TKZVElePosCmd::AddIfChanged(TKZVBaseItem& aReceiver, uint16_t aIndex, const std::function<void()>& aChange) {
    auto cmd = std::make_unique<TKZVElePosCmd>(aReceiver, aIndex);
    const QByteArray before = KZVItemSnapshot(aReceiver);
    aChange();
    if (KZVItemSnapshot(aReceiver) == before) return false;
    if (Recording(aReceiver) && !OnTop(aReceiver, kKind, aIndex)) Push(aReceiver, std::move(cmd));
    return true;
}

void TKZVElePosCmd::Execute() {
    TKZVBaseItem* item = Receiver();
    if (!item) return;
    AddCommand(*item, Idx());
    // With this index the whole list is replaced, so the number of points is restored too.
    // Otherwise only points present on both sides are set: four saved points on an item that now
    // has three set points 1 to 3.
    if (Idx() == kCounted) {
        item->ReplacePoints(fPoints);
        return;
    }
    const int32_t n = std::min<int32_t>(item->NumPoints(), static_cast<int32_t>(fPoints.size()));
    for (int32_t i = 1; i <= n; ++i) item->SetPoint(i, fPoints[static_cast<size_t>(i - 1)]);
}

// Records

TKZVRecordCmd::TKZVRecordCmd(const TKZVBaseItem& aReceiver, QByteArray aStream)
    : TKZVCmd(kKind, aReceiver, 0), fStream(std::move(aStream)) {}

// Without aBefore the snapshot is taken now, so the call must come before the change; with it, the
// call may follow the change.
void TKZVRecordCmd::AddCommand(TKZVBaseItem& aReceiver, const QByteArray& aBefore) {
    if (!Recording(aReceiver) || OnTop(aReceiver, kKind, 0)) return;
    Push(aReceiver,
         std::make_unique<TKZVRecordCmd>(aReceiver, aBefore.isEmpty() ? KZVItemSnapshot(aReceiver) : aBefore));
}

void TKZVRecordCmd::Execute() {
    TKZVBaseItem* item = Receiver();
    if (!item) return;
    AddCommand(*item);
    Owner()->RestoreItem(*item, fStream);
}

// Routes

TKZVRouteCmd::TKZVRouteCmd(const TKZVBaseItem& aReceiver, TKZVUndoValue aRoute)
    : TKZVCmd(kKind, aReceiver, 0), fRoute(std::move(aRoute)) {}

TKZVUndoValue TKZVRouteCmd::RouteOf(const TKZVBaseItem& aItem) { return aItem.CaptureUndo(kKind, 0); }

void TKZVRouteCmd::AddCommand(TKZVBaseItem& aReceiver, const TKZVUndoValue& aBefore) {
    if (!Recording(aReceiver) || OnTop(aReceiver, kKind, 0)) return;
    // An empty value asks for the present route; a caller that has already changed the route
    // passes the earlier one.
    const bool now = std::holds_alternative<std::monostate>(aBefore);
    Push(aReceiver, std::make_unique<TKZVRouteCmd>(aReceiver, now ? RouteOf(aReceiver) : aBefore));
}

void TKZVRouteCmd::Execute() {
    TKZVBaseItem* item = Receiver();
    if (!item) return;
    AddCommand(*item);
    item->ApplyUndo(Kind(), Idx(), fRoute);
}

// Layers

TKZVLayerCmd::TKZVLayerCmd(uint16_t aIndex, QByteArray aRecord) : TKZVCmd(kKind, aIndex), fRecord(std::move(aRecord)) {}

// An added layer is stored with an empty record, a layer about to be deleted with its bytes;
// Execute tells the two apart by this. The index has to fit in 16 bits, and Recording is asked
// last so that a refused call keeps the redo list.
void TKZVLayerCmd::AddCommand(TKZVBaseLabel& aLabel, int32_t aIndex, bool aAdded) {
    const TKZVLayer* layer = aLabel.GetLayer(aIndex);
    if (!layer || aIndex > UINT16_MAX || !Recording(aLabel)) return;
    QByteArray record;
    if (!aAdded) {
        TBinaryWriter bW;
        layer->WriteData(bW);
        record = bW.Data();
    }
    Push(aLabel, std::make_unique<TKZVLayerCmd>(static_cast<uint16_t>(aIndex), std::move(record)));
}

void TKZVLayerCmd::Execute() {
    if (!Current()) return;
    TKZVBaseLabel& label = *Owner();
    const bool added = fRecord.isEmpty();
    if (added && !label.GetLayer(Idx())) return;
    if (added) {
        // The order differs between the branches because AddCommand needs the layer to exist: it
        // is recorded before deletion here, and after insertion below.
        AddCommand(label, Idx(), false);
        label.DeleteLayer(Idx());
    } else {
        label.InsertLayer(Idx(), fRecord);
        AddCommand(label, Idx(), true);
    }
}

// Turns

void TKZVTurnCmd::AddCommand(TKZVBaseLabel& aLabel) {
    if (Recording(aLabel)) Push(aLabel, std::make_unique<TKZVTurnCmd>());
}

void TKZVTurnCmd::Execute() {
    if (!Current()) return;
    TKZVBaseLabel& label = *Owner();
    // A turn is its own reverse, since swapping the sides twice restores them, so the command
    // carries no data.
    AddCommand(label);
    label.Measure().SwapSides();
    label.NotifyObservers(TKZVChangeCode::ccMeasure);
}
