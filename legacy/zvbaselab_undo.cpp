#include "legacy/zvbaselab.h"
#include "legacy/zvelement_registry.h"
#include "platform/binary_stream.h"

// A step holds Int16 n, UInt8 kind and n entries: urProp serial and record,
// urCreate serial, urDelete serial and record. A record is Int32 length and
// the element's own record (type code first). Serials name elements, so a
// step never holds a pointer to a freed one.

namespace {

QByteArray RecordOf(const TZVElement& aElement) {
    TBinaryWriter writer;
    aElement.SaveToStream(writer);
    return writer.Data();
}

void WriteEntry(TBinaryWriter& aWriter, uint32_t aSerial, const QByteArray* aRecord) {
    aWriter.WriteUInt32(aSerial);
    if (!aRecord) return;
    aWriter.WriteInt32(int32_t(aRecord->size()));
    aWriter.WriteBytes(*aRecord);
}

void SetCount(QByteArray& aStep, int16_t aCount) {
    aStep[0] = char(uint16_t(aCount) & 0xFF);
    aStep[1] = char(uint16_t(aCount) >> 8);
}

}  // namespace

void TZVCustomLab::SetUnReIni(int16_t aEleAfected) {
    CloseUndoGroup();
    fElementsAfected = aEleAfected;
    fElementsAdded = 0;
}

void TZVCustomLab::CloseUndoGroup() {
    if (fElementsAdded > 0 && fElementsAdded < fElementsAfected && !fUndoList.empty())
        SetCount(fUndoList.back(), fElementsAdded);
    fElementsAdded = 0;
}

void TZVCustomLab::RecordUndo(TZVURAction aAction, TZVElement& aElement) {
    if (fElementsAfected <= 0 || aElement.Serial == 0) return;
    if (fElementsAdded == 0)
        NewUndoStep(aAction, aElement);
    else
        AddUndoElement(aAction, aElement);
}

void TZVCustomLab::NewUndoStep(TZVURAction aAction, TZVElement& aElement) {
    TBinaryWriter writer;
    writer.WriteInt16(fElementsAfected);
    writer.WriteByte(uint8_t(aAction));
    fUndoList.push_back(writer.Data());
    while (UndoCount() > std::max(UndoRedoCapacity, 1)) fUndoList.erase(fUndoList.begin());
    fRedoList.clear();
    AddUndoElement(aAction, aElement);
}

void TZVCustomLab::AddUndoElement(TZVURAction aAction, TZVElement& aElement) {
    TBinaryWriter writer;
    const QByteArray record = aAction == TZVURAction::urCreate ? QByteArray() : RecordOf(aElement);
    WriteEntry(writer, aElement.Serial, aAction == TZVURAction::urCreate ? nullptr : &record);
    fUndoList.back().append(writer.Data());
    if (++fElementsAdded < fElementsAfected) return;
    fElementsAdded = 0;
    FireUndoRedo(UndoCount() == 0, RedoCount() == 0);
}

void TZVCustomLab::FireUndoRedo(bool aUndoEmpty, bool aRedoEmpty) {
    if (OnUndoRedoEvent) OnUndoRedoEvent(*this, aUndoEmpty, aRedoEmpty);
}

void TZVCustomLab::ClearUndoRedo() {
    fElementsAdded = 0;
    fUndoList.clear();
    fRedoList.clear();
    if (!fDestroying) FireUndoRedo(true, true);
}

void TZVCustomLab::UndoRedo(TZVURAction aAction) {
    if (aAction != TZVURAction::urUndo && aAction != TZVURAction::urRedo) return;
    CloseUndoGroup();
    std::vector<QByteArray>& sourceList = aAction == TZVURAction::urUndo ? fUndoList : fRedoList;
    std::vector<QByteArray>& targetList = aAction == TZVURAction::urUndo ? fRedoList : fUndoList;
    if (sourceList.empty()) return;
    const QByteArray source = sourceList.back();
    sourceList.pop_back();

    TBinaryReader reader(source);
    const int16_t count = reader.ReadInt16();
    const auto kind = TZVURAction(reader.ReadByte());
    const TZVURAction reverse = kind == TZVURAction::urCreate   ? TZVURAction::urDelete
                                : kind == TZVURAction::urDelete ? TZVURAction::urCreate
                                                                : kind;
    TBinaryWriter target;
    target.WriteInt16(count);
    target.WriteByte(uint8_t(reverse));
    int16_t written = 0;

    const int16_t afected = fElementsAfected;
    fElementsAfected = 0;
    fElementsAdded = 0;
    const int32_t fileVersion = fFileVersion;
    fFileVersion = Version();  // snapshots are current records
    try {
        for (int16_t i = 0; i < count; ++i) {
            const uint32_t serial = reader.ReadUInt32();
            QByteArray record;
            if (kind != TZVURAction::urCreate) record = reader.ReadBytes(reader.ReadCount("record"));
            TZVElement* element = ElementBySerial(serial);
            if (kind == TZVURAction::urProp) {
                if (!element) continue;
                const QByteArray current = RecordOf(*element);
                WriteEntry(target, serial, &current);
                TBinaryReader recordReader(record);
                recordReader.ReadByte();
                element->ClearOwnedParts();
                element->LoadFromStream(recordReader);
                if (element->ElementType() == TZVEle::deLayout) element->RealignElements();
            } else if (kind == TZVURAction::urCreate) {
                if (!element) continue;
                const QByteArray current = RecordOf(*element);
                WriteEntry(target, serial, &current);
                RemoveElement(element, false, false);
            } else {
                TBinaryReader recordReader(record);
                const TZVElementClass* elementClass = fClasses->Find(recordReader.ReadByte());
                if (!elementClass || element) continue;
                std::unique_ptr<TZVElement> created = elementClass->Create(*this);
                created->LoadFromStream(recordReader);
                created->Serial = serial;
                AddElement(std::move(created), false);
                WriteEntry(target, serial, nullptr);
            }
            ++written;
        }
    } catch (...) {
        fFileVersion = fileVersion;
        fElementsAfected = afected == 0 ? 1 : afected;
        throw;
    }
    fFileVersion = fileVersion;
    fElementsAfected = 1;

    RequestRepaint(kind == TZVURAction::urProp ? 6 : 2, kind == TZVURAction::urProp, {});
    QByteArray step = target.Data();
    if (written > 0) {
        SetCount(step, written);
        targetList.push_back(step);
        while (int32_t(targetList.size()) > std::max(UndoRedoCapacity, 1)) targetList.erase(targetList.begin());
    }
    FireUndoRedo(UndoCount() == 0, RedoCount() == 0);
}
