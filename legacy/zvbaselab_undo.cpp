#include "legacy/zvbaselab.h"
#include "legacy/zvelement_registry.h"
#include "legacy/zvlayout.h"
#include "platform/binary_stream.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <exception>
#include <type_traits>
#include <utility>

// A step holds Int16 n, the recordings of its group, then entries to its end,
// each UInt8 kind and UInt32 serial, then by kind: urProp a state, urCreate
// nothing more, urDelete Int32 list position and a state, urOrder Int32 list
// position. A state is Int32 length, the element's own record (type code
// first), then what no file keeps: UInt8 Locked, Int32 layout number (of the
// element's layout, or a layout's own), UInt16 row and UInt16 column. A
// layout's entry comes after urProp entries of its members. A replay takes
// the entries back newest first. Serials name elements, so a step never holds
// a pointer to a freed one.

namespace {

bool KeepsPosition(TZVURAction aKind) { return aKind == TZVURAction::urDelete || aKind == TZVURAction::urOrder; }
bool KeepsState(TZVURAction aKind) { return aKind == TZVURAction::urProp || aKind == TZVURAction::urDelete; }

void SetCount(QByteArray& aStep, int16_t aCount) {
    aStep[0] = char(uint16_t(aCount) & 0xFF);
    aStep[1] = char(uint16_t(aCount) >> 8);
}

// One entry of a step; the state holds the serial alone for urCreate and
// urOrder, and no members as read back.
struct TUndoEntry {
    TZVURAction Kind = TZVURAction::urProp;
    int32_t Position = -1;
    TZVElementState State;
};

// An entry that names its element alone.
TUndoEntry Naming(TZVURAction aKind, uint32_t aSerial, int32_t aPosition) {
    TUndoEntry entry{aKind, aPosition, {}};
    entry.State.Serial = aSerial;
    return entry;
}

void WriteEntry(TBinaryWriter& aWriter, const TUndoEntry& aEntry) {
    for (const TZVElementState& member : aEntry.State.Members) WriteEntry(aWriter, {TZVURAction::urProp, -1, member});
    aWriter.WriteByte(uint8_t(aEntry.Kind));
    aWriter.WriteUInt32(aEntry.State.Serial);
    if (KeepsPosition(aEntry.Kind)) aWriter.WriteInt32(aEntry.Position);
    if (!KeepsState(aEntry.Kind)) return;
    const TZVElementState& state = aEntry.State;
    aWriter.WriteInt32(int32_t(state.Record.size()));
    aWriter.WriteBytes(state.Record);
    aWriter.WriteByte(uint8_t(state.Locked));
    aWriter.WriteInt32(state.Layout);
    aWriter.WriteUInt16(state.Row);
    aWriter.WriteUInt16(state.Col);
}

// The entries are read to the step's end: a group under way holds fewer
// than its count says until it closes.
std::vector<TUndoEntry> ReadStep(const QByteArray& aStep) {
    TBinaryReader reader(aStep);
    reader.ReadInt16();
    std::vector<TUndoEntry> entries;
    while (!reader.AtEnd()) {
        TUndoEntry entry;
        entry.Kind = TZVURAction(reader.ReadByte());
        entry.State.Serial = reader.ReadUInt32();
        if (KeepsPosition(entry.Kind)) entry.Position = reader.ReadInt32();
        if (KeepsState(entry.Kind)) {
            TZVElementState& state = entry.State;
            state.Record = reader.ReadBytes(reader.ReadCount("record"));
            state.Locked = reader.ReadByte() != 0;
            state.Layout = reader.ReadInt32();
            state.Row = reader.ReadUInt16();
            state.Col = reader.ReadUInt16();
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace

QByteArray ZVElementRecord(const TZVElement& aElement) {
    TBinaryWriter writer;
    aElement.SaveToStream(writer);
    return writer.Data();
}

namespace {

// The layout aElement is, without a cast that compares type names.
template <typename E>
auto* AsLayout(E& aElement) {
    using L = std::conditional_t<std::is_const_v<E>, const TZVLayout, TZVLayout>;
    return aElement.ElementType() == TZVEle::deLayout ? static_cast<L*>(&aElement) : nullptr;
}

}  // namespace

TZVElementState ZVElementState(const TZVElement& aElement) {
    TZVElementState state{aElement.Serial,
                          ZVElementRecord(aElement),
                          aElement.Locked(),
                          aElement.IDLayout,
                          aElement.RowLayout,
                          aElement.ColLayout,
                          {}};
    if (const auto* layout = AsLayout(aElement)) {
        state.Layout = layout->LayoutNumber();
        for (const TZVElement* member : layout->Elements()) state.Members.push_back(ZVElementState(*member));
    }
    return state;
}

void ZVAddSerials(const TZVElementState& aState, std::vector<uint32_t>& aSerials) {
    aSerials.push_back(aState.Serial);
    for (const TZVElementState& member : aState.Members) ZVAddSerials(member, aSerials);
}

void ZVAddSerials(const TZVElement& aElement, std::vector<uint32_t>& aSerials) {
    aSerials.push_back(aElement.Serial);
    if (const auto* layout = AsLayout(aElement))
        for (const TZVElement* member : layout->Elements()) ZVAddSerials(*member, aSerials);
}

// Records taken in this session are current records, whatever file the
// document was read from.
class TZVCustomLab::TCurrentRecords {
public:
    explicit TCurrentRecords(TZVCustomLab& aLab) : fLab(aLab), fVersion(aLab.fFileVersion) {
        aLab.fFileVersion = aLab.Version();
    }
    ~TCurrentRecords() { fLab.fFileVersion = fVersion; }
    TCurrentRecords(const TCurrentRecords&) = delete;
    TCurrentRecords& operator=(const TCurrentRecords&) = delete;

private:
    TZVCustomLab& fLab;
    int32_t fVersion;
};

std::unique_ptr<TZVElement> TZVCustomLab::ElementFromRecord(const QByteArray& aRecord) {
    TCurrentRecords current(*this);
    TBinaryReader reader(aRecord);
    const uint8_t code = reader.ReadByte();
    const TZVElementClass* elementClass = fClasses->Find(code);
    if (!elementClass) throw EReadError(QStringLiteral("Unknown element code %1").arg(code));
    std::unique_ptr<TZVElement> element = elementClass->Create(*this);
    element->LoadFromStream(reader);
    if (!reader.AtEnd()) throw EReadError(QStringLiteral("An element record of code %1 is too long").arg(code));
    return element;
}

void TZVCustomLab::RestoreElement(TZVElement& aElement, const QByteArray& aRecord) {
    TCurrentRecords current(*this);
    TBinaryReader reader(aRecord);
    reader.ReadByte();
    aElement.ClearOwnedParts();
    aElement.LoadFromStream(reader);
    if (aElement.ElementType() == TZVEle::deLayout) aElement.RealignElements();
}

TZVElement* TZVCustomLab::MemberBySerial(const TZVElement& aLayout, uint32_t aSerial) const {
    // Those it still holds without a search of the label.
    if (const auto* layout = AsLayout(aLayout))
        for (TZVElement* held : layout->Elements())
            if (held->Serial == aSerial) return held;
    return ElementBySerial(aSerial);
}

bool TZVCustomLab::RestoreElementState(TZVElement& aElement, const TZVElementState& aWas) {
    bool restored = false;
    if (ZVElementRecord(aElement) != aWas.Record) {
        RestoreElement(aElement, aWas.Record);
        restored = true;
    }
    PutInCell(aElement, aWas);
    for (const TZVElementState& member : aWas.Members)
        if (TZVElement* element = MemberBySerial(aElement, member.Serial))
            restored = RestoreElementState(*element, member) || restored;
    return restored;
}

bool TZVCustomLab::RecordsAsIn(const TZVElement& aElement, const TZVElementState& aState) const {
    if (ZVElementRecord(aElement) != aState.Record) return false;
    return std::ranges::all_of(aState.Members, [&](const TZVElementState& aMember) {
        const TZVElement* member = MemberBySerial(aElement, aMember.Serial);
        return !member || RecordsAsIn(*member, aMember);
    });
}

void TZVCustomLab::PutInCell(TZVElement& aElement, const TZVElementState& aWas) {
    if (auto* layout = AsLayout(aElement)) {
        layout->SetLayoutNumber(aWas.Layout);
        return;
    }
    if (aElement.IDLayout == aWas.Layout && aElement.RowLayout == aWas.Row && aElement.ColLayout == aWas.Col) return;
    TZVElement* found = FindLayout(aWas.Layout);
    if (auto* layout = found ? AsLayout(*found) : nullptr)
        layout->Join(aElement, aWas.Col, aWas.Row);
    else
        aElement.LeaveLayout();
}

void TZVCustomLab::ElementChanged(const TZVElement& aElement) {
    const uint32_t serial = aElement.Serial;
    if (serial == 0) {
        // A divider is in its layout's record; an element not in the label
        // yet is recorded by the step that adds it.
        const auto* divider = dynamic_cast<const TZVColRowBase*>(&aElement);
        if (divider && divider->Layout()) ElementChanged(*divider->Layout());
        return;
    }
    fModified = true;
    if (fReplaying || ClaimedByEdit(serial) || !fSaved.At) return;
    // An element added and not recorded yet changes as part of its addition.
    if (!NewestStepRecords(serial, TZVURAction::urProp) && !NewestStepRecords(serial, TZVURAction::urCreate) &&
        fUnrecordedAddition != serial)
        LoseSavedPosition();
}

bool TZVCustomLab::NewestStepRecords(uint32_t aSerial, TZVURAction aKind) const {
    // The entry just recorded first: a setter records, then changes.
    return std::any_of(fNewestStepEntries.rbegin(), fNewestStepEntries.rend(),
                       [&](const TEntryOf& aEntry) { return aEntry.Serial == aSerial && aEntry.Kind == aKind; });
}

void TZVCustomLab::NoteRecordedInNewestStep(TZVURAction aKind, const TZVElementState& aState) {
    fNewestStepEntries.push_back({aState.Serial, aKind});
    // A layout's entry holds the records of its members.
    for (const TZVElementState& member : aState.Members) NoteRecordedInNewestStep(TZVURAction::urProp, member);
}

void TZVCustomLab::ListChanged(uint32_t aSerial, TZVURAction aKind) {
    fModified = true;
    if (fReplaying || ClaimedByEdit(aSerial) || !fSaved.At) return;
    // An element added is recorded once a step records its creation, before
    // anything else is added; one removed before that was never saved.
    if (aKind == TZVURAction::urCreate) {
        UnrecordedAdditionLosesSavedPosition();
        if (fSaved.At) fUnrecordedAddition = aSerial;
    } else if (aKind == TZVURAction::urDelete && fUnrecordedAddition == aSerial) {
        fUnrecordedAddition.reset();
    } else if (!NewestStepRecords(aSerial, aKind)) {
        LoseSavedPosition();
    }
}

bool TZVCustomLab::ClaimedByEdit(uint32_t aSerial) const {
    return std::ranges::any_of(fClaims,
                               [aSerial](const TZVClaimedChanges* aClaim) { return aClaim->ClaimChangeOf(aSerial); });
}

void TZVCustomLab::UnrecordedAdditionLosesSavedPosition() {
    if (!fUnrecordedAddition) return;
    fUnrecordedAddition.reset();
    LoseSavedPosition();
}

TZVClaimedChanges::TZVClaimedChanges(TZVCustomLab& aLab, std::vector<uint32_t> aSerials)
    : fLab(aLab), fEvents(aLab), fSerials(std::move(aSerials)) {
    std::ranges::sort(fSerials);
    fLab.fClaims.push_back(this);
}

TZVClaimedChanges::~TZVClaimedChanges() { std::erase(fLab.fClaims, this); }

bool TZVClaimedChanges::ClaimChangeOf(uint32_t aSerial) const {
    if (!std::ranges::binary_search(fSerials, aSerial)) return false;
    fChanged = true;
    return true;
}

void TZVCustomLab::SetUnReIni(int16_t aEleAfected) {
    CloseUndoGroup();
    fElementsAfected = aEleAfected;
    fElementsAdded = 0;
}

void TZVCustomLab::EndEditorGesture(TZVGestureEnd aEnd) {
    if (!fEditor || fDestroying) return;
    // A drag's step closes a group half recorded and ends its own; without
    // one, the group goes on where it was.
    const int16_t group = fElementsAfected;
    fEditor->EndGesture(aEnd);
    fElementsAfected = group;
}

void TZVCustomLab::CloseUndoGroup() {
    if (fElementsAdded > 0 && fElementsAdded < fElementsAfected && !fUndoList.empty())
        SetCount(fUndoList.back(), fElementsAdded);
    fElementsAdded = 0;
}

void TZVCustomLab::RecordUndo(TZVURAction aAction, TZVElement& aElement) {
    // A divider is in its layout's record.
    if (const auto* divider = dynamic_cast<const TZVColRowBase*>(&aElement);
        divider && divider->Layout() && aAction == TZVURAction::urProp)
        return RecordUndo(aAction, *divider->Layout());
    if (fElementsAfected > 0) {
        if (KeepsState(aAction)) {
            const TZVElementState was = ZVElementState(aElement);
            RecordEntry(aAction, aElement, &was);
        } else {
            RecordEntry(aAction, aElement, nullptr);
        }
    }
    // The element is about to change: recorded when the step records it.
    if (aAction == TZVURAction::urProp) ElementChanged(aElement);
}

void TZVCustomLab::RecordUndoAsWas(TZVElement& aElement, const TZVElementState& aWas) {
    // With recording off no step records what an edit claimed since aWas.
    if (fElementsAfected <= 0 && aElement.Serial != 0 && !RecordsAsIn(aElement, aWas)) SetModified(true);
    RecordEntry(TZVURAction::urProp, aElement, &aWas);
}

void TZVCustomLab::RecordEntry(TZVURAction aAction, TZVElement& aElement, const TZVElementState* aWas) {
    if (fElementsAfected <= 0 || aElement.Serial == 0) return;
    if (fElementsAdded == 0) {
        // The record is taken: the gesture must change nothing more.
        EndEditorGesture(TZVGestureEnd::geStopped);
        NewUndoStep();
    } else if (fSaved.At == UndoCount()) {
        // A group saved half recorded: its step now holds more than the file.
        LoseSavedPosition();
    }
    TUndoEntry entry = Naming(aAction, aElement.Serial, KeepsPosition(aAction) ? PositionOf(aElement) : -1);
    if (aWas) entry.State = *aWas;
    TBinaryWriter writer;
    WriteEntry(writer, entry);
    fUndoList.back().append(writer.Data());
    NoteRecordedInNewestStep(aAction, entry.State);
    // An addition that no step recorded has only the step of its creation
    // to record it: undone, any other step gives back what the saved file lacks.
    if (fUnrecordedAddition == aElement.Serial) {
        if (aAction == TZVURAction::urCreate)
            fUnrecordedAddition.reset();
        else
            UnrecordedAdditionLosesSavedPosition();
    }
    if (++fElementsAdded < fElementsAfected) return;
    fElementsAdded = 0;
    FireUndoRedo(UndoCount() == 0, RedoCount() == 0);
}

void TZVCustomLab::NewUndoStep() {
    TBinaryWriter writer;
    writer.WriteInt16(fElementsAfected);
    // The states of the redo list are gone.
    if (fSaved.At > UndoCount()) LoseSavedPosition();
    fRedoList.clear();
    fUndoList.push_back(writer.Data());
    fNewestStepEntries.clear();
    // Set before the step's event, which a host answers by showing it.
    fModified = true;
    TrimToCapacity(fUndoList);
}

void TZVCustomLab::TrimToCapacity(std::vector<QByteArray>& aList) {
    while (int32_t(aList.size()) > std::max(UndoRedoCapacity, 1)) {
        // The oldest undo step holds the first state; the oldest redo step the last.
        DropPosition(&aList == &fUndoList ? 0 : UndoCount() + RedoCount());
        aList.erase(aList.begin());
    }
}

void TZVCustomLab::DropPosition(int32_t aAt) {
    if (fSaved.At < aAt) return;
    if (fSaved.At == aAt)
        LoseSavedPosition();
    else
        --*fSaved.At;
}

int32_t TZVCustomLab::PositionOf(const TZVElement& aElement) const {
    const auto it =
        std::find_if(fElements.begin(), fElements.end(), [&aElement](const auto& e) { return e.get() == &aElement; });
    return int32_t(it - fElements.begin());
}

void TZVCustomLab::FireUndoRedo(bool aUndoEmpty, bool aRedoEmpty) {
    fUndoEventHeld = fHostCallsHeld > 0;
    if (fUndoEventHeld || !OnUndoRedoEvent) return;
    const TZVRunAnswer answer(*this, false);
    OnUndoRedoEvent(*this, aUndoEmpty, aRedoEmpty);
}

// Each event goes out though an earlier one raises; the first error raises
// once all have gone, unless another error is already unwinding the hold.
void TZVCustomLab::FireHeldEvents(bool aUnwinding) {
    if (fHostCallsHeld > 0) return;
    std::exception_ptr error;
    const auto fire = [&error](const auto& aFire) {
        try {
            aFire();
        } catch (...) {
            if (!error) error = std::current_exception();
        }
    };
    if (fEditor && !fDestroying) fire([this] { fEditor->FireHeldEvents(); });
    if (fUndoEventHeld) fire([this] { FireUndoRedo(UndoCount() == 0, RedoCount() == 0); });
    if (error && !aUnwinding) std::rethrow_exception(error);
}

TZVHostCallsWait::TZVHostCallsWait(TZVCustomLab& aLab) : fLab(&aLab), fErrors(std::uncaught_exceptions()) {
    ++fLab->fHostCallsHeld;
}

TZVHostCallsWait::TZVHostCallsWait(TZVHostCallsWait&& aOther) noexcept
    : fLab(std::exchange(aOther.fLab, nullptr)), fErrors(aOther.fErrors) {}

TZVHostCallsWait::~TZVHostCallsWait() noexcept(false) {
    if (!fLab) return;
    --fLab->fHostCallsHeld;
    fLab->FireHeldEvents(std::uncaught_exceptions() > fErrors);
}

void TZVCustomLab::ClearUndoRedo() {
    // A turn or a read has begun: nothing more of the gesture.
    EndEditorGesture(TZVGestureEnd::geStopped);
    fElementsAdded = 0;
    fUndoList.clear();
    fRedoList.clear();
    fNewestStepEntries.clear();
    LoseSavedPosition();
    if (!fDestroying) FireUndoRedo(true, true);
}

void TZVCustomLab::SetUndoLists(TZVUndoLists aLists, const TZVModifiedAsFound& aModified) {
    fElementsAdded = 0;
    fUndoList = std::move(aLists.Undo);
    fRedoList = std::move(aLists.Redo);
    fNewestStepEntries.clear();
    UnrecordedAdditionLosesSavedPosition();
    if (aLists.Saved.Serial == fSaved.Serial) fSaved.At = aLists.Saved.At;
    aModified.RestoreModified(*this);
    FireUndoRedo(UndoCount() == 0, RedoCount() == 0);
}

bool TZVCustomLab::StepsSinceChangeNoByte(const TZVUndoLists& aSince) const {
    // They follow the newest step of aSince, the same object; with none, a
    // full list may have dropped the first of them.
    auto since = fUndoList.begin();
    if (!aSince.Undo.empty()) {
        const auto newest = std::find_if(fUndoList.rbegin(), fUndoList.rend(), [&](const QByteArray& aStep) {
            return aStep.constData() == aSince.Undo.back().constData();
        });
        if (newest == fUndoList.rend()) return false;
        since = newest.base();
    } else if (UndoCount() >= std::max(UndoRedoCapacity, 1)) {
        return false;
    }
    std::vector<uint32_t> seen;
    for (; since != fUndoList.end(); ++since) {
        for (const TUndoEntry& entry : ReadStep(*since)) {
            if (entry.Kind != TZVURAction::urProp) return false;
            if (std::ranges::find(seen, entry.State.Serial) != seen.end()) continue;
            seen.push_back(entry.State.Serial);
            const TZVElement* element = ElementBySerial(entry.State.Serial);
            if (!element || ZVElementRecord(*element) != entry.State.Record) return false;
        }
    }
    return true;
}

void TZVCustomLab::UndoRedo(TZVURAction aAction) {
    CheckNoRun();
    if (aAction != TZVURAction::urUndo && aAction != TZVURAction::urRedo) return;
    std::vector<QByteArray>& sourceList = aAction == TZVURAction::urUndo ? fUndoList : fRedoList;
    std::vector<QByteArray>& targetList = aAction == TZVURAction::urUndo ? fRedoList : fUndoList;
    // Before the lists are read: the gesture's own step may be the one
    // undone. A redo keeps the redo list: the gesture goes back, as on Escape.
    if (aAction == TZVURAction::urUndo)
        EndEditorGesture(TZVGestureEnd::geReleased);
    else if (!sourceList.empty() && fEditor && !fDestroying)
        fEditor->CancelGesture();
    CloseUndoGroup();
    if (sourceList.empty()) return;
    // Host code hears of the step once it is replayed whole.
    const TZVHostCallsWait events(*this);
    UnrecordedAdditionLosesSavedPosition();
    const QByteArray source = sourceList.back();
    sourceList.pop_back();

    // Newest first: each entry finds its element as the later ones left it,
    // and the reverse step, written in this order, is taken back the same way.
    std::vector<TUndoEntry> entries = ReadStep(source);
    std::reverse(entries.begin(), entries.end());
    const bool propsOnly =
        std::ranges::all_of(entries, [](const TUndoEntry& aEntry) { return aEntry.Kind == TZVURAction::urProp; });

    TBinaryWriter target;
    target.WriteInt16(0);  // set to the entries replayed
    int16_t written = 0;

    const int16_t afected = fElementsAfected;
    fElementsAfected = 0;
    fElementsAdded = 0;
    fNewestStepEntries.clear();
    try {
        // The step replayed holds what it changes.
        const QScopedValueRollback replaying(fReplaying, true);
        for (const TUndoEntry& entry : entries) {
            const TZVElementState& was = entry.State;
            TZVElement* element = ElementBySerial(was.Serial);
            if (entry.Kind == TZVURAction::urDelete) {
                if (element) continue;
                std::unique_ptr<TZVElement> created;
                try {
                    created = ElementFromRecord(was.Record);
                } catch (const EReadError&) {
                    continue;  // a code without a class
                }
                created->Serial = was.Serial;
                TZVElement& added = AddElement(std::move(created), false);
                added.SetLocked(was.Locked);
                MoveElementTo(added, entry.Position);
                PutInCell(added, was);
                WriteEntry(target, Naming(TZVURAction::urCreate, was.Serial, -1));
            } else if (!element) {
                continue;
            } else if (entry.Kind == TZVURAction::urOrder) {
                WriteEntry(target, Naming(TZVURAction::urOrder, was.Serial, PositionOf(*element)));
                MoveElementTo(*element, entry.Position);
            } else if (entry.Kind == TZVURAction::urProp) {
                WriteEntry(target, {TZVURAction::urProp, -1, ZVElementState(*element)});
                RestoreElement(*element, was.Record);
                element->SetLocked(was.Locked);
                PutInCell(*element, was);
            } else {
                WriteEntry(target, {TZVURAction::urDelete, PositionOf(*element), ZVElementState(*element)});
                RemoveElement(element, false, false);
            }
            ++written;
        }
    } catch (...) {
        fElementsAfected = afected == 0 ? 1 : afected;
        // Replayed in part, with the step gone: no position holds this state.
        SetModified(true);
        throw;
    }
    fElementsAfected = 1;

    RequestRepaint(propsOnly ? ZVRepaint::Restored : ZVRepaint::Elements, propsOnly, {});
    QByteArray step = target.Data();
    if (written > 0) {
        SetCount(step, written);
        targetList.push_back(step);
        TrimToCapacity(targetList);
        // Back on the position of the file last saved or read, the label is that file.
        ModifiedByPosition();
        CheckUnmodifiedIsSaved();
    } else {
        // A step that replayed nothing is gone, and the state on its far side.
        DropPosition(aAction == TZVURAction::urUndo ? UndoCount() : UndoCount() + 1);
    }
    FireUndoRedo(UndoCount() == 0, RedoCount() == 0);
}
