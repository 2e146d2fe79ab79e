#include "legacy/zvbaselab.h"
#include "legacy/zvelement_registry.h"
#include "platform/binary_stream.h"

#include <algorithm>

// A step holds Int16 n, UInt8 kind and n entries: urProp serial and record,
// urCreate serial, urDelete serial, Int32 list position and record, urOrder
// serial and Int32 list position. A record is Int32 length, the element's own
// record (type code first) and UInt8 Locked, which no file keeps. Serials
// name elements, so a step never holds a pointer to a freed one.

namespace {

bool KeepsPosition(TZVURAction aKind) { return aKind == TZVURAction::urDelete || aKind == TZVURAction::urOrder; }
bool KeepsRecord(TZVURAction aKind) { return aKind == TZVURAction::urProp || aKind == TZVURAction::urDelete; }

void WriteRecord(TBinaryWriter& aWriter, const QByteArray& aRecord, bool aLocked) {
    aWriter.WriteInt32(int32_t(aRecord.size()));
    aWriter.WriteBytes(aRecord);
    aWriter.WriteByte(uint8_t(aLocked));
}

void SetCount(QByteArray& aStep, int16_t aCount) {
    aStep[0] = char(uint16_t(aCount) & 0xFF);
    aStep[1] = char(uint16_t(aCount) >> 8);
}

// One entry of a step as read back.
struct TUndoEntry {
    uint32_t Serial = 0;
    int32_t Position = -1;
    QByteArray Record;
    bool Locked = false;
};

struct TUndoStep {
    TZVURAction Kind = TZVURAction::urProp;
    std::vector<TUndoEntry> Entries;
};

// The entries are read to the step's end: a group under way holds fewer
// than its count says until it closes.
TUndoStep ReadStep(const QByteArray& aStep) {
    TBinaryReader reader(aStep);
    reader.ReadInt16();
    TUndoStep step;
    step.Kind = TZVURAction(reader.ReadByte());
    while (!reader.AtEnd()) {
        TUndoEntry entry;
        entry.Serial = reader.ReadUInt32();
        if (KeepsPosition(step.Kind)) entry.Position = reader.ReadInt32();
        if (KeepsRecord(step.Kind)) {
            entry.Record = reader.ReadBytes(reader.ReadCount("record"));
            entry.Locked = reader.ReadByte() != 0;
        }
        step.Entries.push_back(std::move(entry));
    }
    return step;
}

}  // namespace

QByteArray ZVElementRecord(const TZVElement& aElement) {
    TBinaryWriter writer;
    aElement.SaveToStream(writer);
    return writer.Data();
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

void TZVCustomLab::ElementChanged(const TZVElement& aElement) {
    // An element not in the label yet is held by the step that adds it.
    if (fElementsAfected <= 0 && fRecordedAfter == 0 && aElement.Serial != 0)
        SetModified(true);
    else
        MarkEdited();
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
    const QByteArray record = KeepsRecord(aAction) ? ZVElementRecord(aElement) : QByteArray();
    RecordEntry(aAction, aElement, record, aElement.Locked());
}

void TZVCustomLab::RecordUndoAsWas(TZVElement& aElement, const QByteArray& aRecord, bool aLocked) {
    RecordEntry(TZVURAction::urProp, aElement, aRecord, aLocked);
}

void TZVCustomLab::RecordEntry(TZVURAction aAction, TZVElement& aElement, const QByteArray& aRecord, bool aLocked) {
    if (fElementsAfected <= 0 || aElement.Serial == 0) return;
    if (fElementsAdded == 0) {
        // The record is taken: the gesture must change nothing more.
        EndEditorGesture(TZVGestureEnd::geStopped);
        NewUndoStep(aAction);
    } else if (fSaved.At == UndoCount()) {
        // A group saved half recorded: its step now holds more than the file.
        fSaved.At.reset();
    }
    TBinaryWriter writer;
    writer.WriteUInt32(aElement.Serial);
    if (KeepsPosition(aAction)) writer.WriteInt32(PositionOf(aElement));
    if (KeepsRecord(aAction)) WriteRecord(writer, aRecord, aLocked);
    fUndoList.back().append(writer.Data());
    if (++fElementsAdded < fElementsAfected) return;
    fElementsAdded = 0;
    FireUndoRedo(UndoCount() == 0, RedoCount() == 0);
}

void TZVCustomLab::NewUndoStep(TZVURAction aAction) {
    TBinaryWriter writer;
    writer.WriteInt16(fElementsAfected);
    writer.WriteByte(uint8_t(aAction));
    // The states of the redo list are gone.
    if (fSaved.At > UndoCount()) fSaved.At.reset();
    fRedoList.clear();
    fUndoList.push_back(writer.Data());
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
        fSaved.At.reset();
    else
        --*fSaved.At;
}

int32_t TZVCustomLab::PositionOf(const TZVElement& aElement) const {
    const auto it =
        std::find_if(fElements.begin(), fElements.end(), [&aElement](const auto& e) { return e.get() == &aElement; });
    return int32_t(it - fElements.begin());
}

void TZVCustomLab::FireUndoRedo(bool aUndoEmpty, bool aRedoEmpty) {
    fUndoEventHeld = fEventsHeld > 0;
    if (!fUndoEventHeld && OnUndoRedoEvent) OnUndoRedoEvent(*this, aUndoEmpty, aRedoEmpty);
}

void TZVCustomLab::FireHeldEvents() {
    if (fEventsHeld > 0) return;
    if (fEditor && !fDestroying) fEditor->FireHeldEvents();
    if (fUndoEventHeld) FireUndoRedo(UndoCount() == 0, RedoCount() == 0);
}

void TZVCustomLab::ClearUndoRedo() {
    // A turn or a read has begun: nothing more of the gesture.
    EndEditorGesture(TZVGestureEnd::geStopped);
    fElementsAdded = 0;
    fUndoList.clear();
    fRedoList.clear();
    fSaved.At.reset();
    if (!fDestroying) FireUndoRedo(true, true);
}

void TZVCustomLab::SetUndoLists(TZVUndoLists aLists) {
    fElementsAdded = 0;
    fUndoList = std::move(aLists.Undo);
    fRedoList = std::move(aLists.Redo);
    // Saved, read or changed where no step holds it since, the caller has set
    // Modified by what it put back.
    if (aLists.Saved.Serial == fSaved.Serial)
        fSaved.At = aLists.Saved.At;
    else
        fSaved.At = fModified ? std::nullopt : std::optional(UndoCount());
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
        const TUndoStep step = ReadStep(*since);
        if (step.Kind != TZVURAction::urProp) return false;
        for (const TUndoEntry& entry : step.Entries) {
            if (std::ranges::find(seen, entry.Serial) != seen.end()) continue;
            seen.push_back(entry.Serial);
            const TZVElement* element = ElementBySerial(entry.Serial);
            if (!element || ZVElementRecord(*element) != entry.Record) return false;
        }
    }
    return true;
}

void TZVCustomLab::UndoRedo(TZVURAction aAction) {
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
    const QByteArray source = sourceList.back();
    sourceList.pop_back();

    TUndoStep read = ReadStep(source);
    const TZVURAction kind = read.Kind;
    const TZVURAction reverse = kind == TZVURAction::urCreate   ? TZVURAction::urDelete
                                : kind == TZVURAction::urDelete ? TZVURAction::urCreate
                                                                : kind;
    std::vector<TUndoEntry>& entries = read.Entries;
    // Deleted and moved elements go back in the reverse order, each to its place.
    if (KeepsPosition(kind)) std::reverse(entries.begin(), entries.end());

    TBinaryWriter target;
    target.WriteInt16(0);  // set to the entries written
    target.WriteByte(uint8_t(reverse));
    int16_t written = 0;

    const int16_t afected = fElementsAfected;
    fElementsAfected = 0;
    fElementsAdded = 0;
    // The step replayed holds what it changes.
    const auto replayed = RecordsAfter();
    try {
        for (const TUndoEntry& entry : entries) {
            TZVElement* element = ElementBySerial(entry.Serial);
            if (kind == TZVURAction::urDelete) {
                if (element) continue;
                std::unique_ptr<TZVElement> created;
                try {
                    created = ElementFromRecord(entry.Record);
                } catch (const EReadError&) {
                    continue;  // a code without a class
                }
                created->Serial = entry.Serial;
                TZVElement& added = AddElement(std::move(created), false);
                added.SetLocked(entry.Locked);
                MoveElementTo(added, entry.Position);
                target.WriteUInt32(entry.Serial);
            } else if (kind == TZVURAction::urOrder) {
                if (!element) continue;
                target.WriteUInt32(entry.Serial);
                target.WriteInt32(PositionOf(*element));
                MoveElementTo(*element, entry.Position);
            } else {
                if (!element) continue;
                target.WriteUInt32(entry.Serial);
                if (kind == TZVURAction::urCreate) target.WriteInt32(PositionOf(*element));
                WriteRecord(target, ZVElementRecord(*element), element->Locked());
                if (kind == TZVURAction::urProp) {
                    RestoreElement(*element, entry.Record);
                    element->SetLocked(entry.Locked);
                } else {
                    RemoveElement(element, false, false);
                }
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

    RequestRepaint(kind == TZVURAction::urProp ? ZVRepaint::Restored : ZVRepaint::Elements, kind == TZVURAction::urProp,
                   {});
    QByteArray step = target.Data();
    if (written > 0) {
        SetCount(step, written);
        targetList.push_back(step);
        TrimToCapacity(targetList);
        // Back on the position of the file last saved or read, the label is that file.
        fModified = fSaved.At != UndoCount();
    } else {
        // A step that replayed nothing is gone, and the state on its far side.
        DropPosition(aAction == TZVURAction::urUndo ? UndoCount() : UndoCount() + 1);
    }
    FireUndoRedo(UndoCount() == 0, RedoCount() == 0);
}
