/*
 * Stores and restores a label as binary data or JSON, and reuses the item records for the
 * clipboard and for putting back a single element. The binary form has no member names, so each
 * read must take its fields in exactly the order the matching write put them; JSON finds them by
 * key. A load clears the label, fills it between BeginRead and EndRead with host calls held, and
 * on an exception goes through EndFailedRead before passing the error on. In debug builds
 * SaveBinary and JsonText also load their result into a second label and compare the bytes.
 */
#include "core/kzv_base_backsurf.h"
#include "core/kzv_base_cmd.h"
#include "core/kzv_base_counter.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_dimstyle.h"
#include "core/kzv_base_item.h"
#include "core/kzv_base_label.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_base_libsymbol.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "core/kzv_base_settings.h"
#include "core/kzv_item_class.h"
#include "core/kzv_ordinal.h"
#include "platform/binary_stream.h"
#include "platform/exceptions.h"
#include "platform/json_writer.h"
#include "platform/ordinal.h"

#include <QtGlobal>
#include <algorithm>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>

namespace {

// Dimension styles are stored only in these two modes. A read in one of them also drops the base
// style, because the file brings its own.
bool DrawingMode(TKZVEditorMode aMode) {
    return aMode == TKZVEditorMode::emDrawing || aMode == TKZVEditorMode::emInteractive;
}

// The elements of a JSON array member, each an object.
const TJson& Objects(const TJson& aRoot, std::string_view aKey) {
    // The whole array is checked before the caller sees its first element, so a bad third entry
    // stops the read before the first two are made. The result is a reference, so aRoot must
    // outlive its use.
    const TJson& array = KZVJson::Arr(aRoot, aKey);
    for (const TJson& element : array)
        if (!element.is_object())
            throw EJsonException(QStringLiteral("An element of \"%1\" is not an object")
                                     .arg(QString::fromUtf8(aKey.data(), static_cast<qsizetype>(aKey.size()))));
    return array;
}

// The smallest item record: its type code.
constexpr qint64 kItemCodeSize = 4;

}  // namespace

// After a failed read: a base layer and a base style again, so that items can be made.
void TKZVBaseLabel::EndFailedRead() {
    // The failed read may have cleared the lists or filled them in part, so each is tested on its
    // own. KeepActiveInRange follows, when there is at least one entry for the active index to
    // point at.
    if (fLayers.empty()) TKZVLayer::Create(*this);
    if (fDimStyles.empty()) TKZVDimStyle::Create(*this, true);
    KeepActiveInRange();
    // The read's own error is the one reported.
    try {
        EndRead(false);
    } catch (...) {
    }
}

void TKZVBaseLabel::WriteHeader(TBinaryWriter& bW) const {
    // The version comes first because the reader passes it to each of the parts that follow.
    bW.WriteInt32(kKZVFileVersion);
    bW.WriteInt16(static_cast<int16_t>(fEditorMode));
    bW.WriteInt16(static_cast<int16_t>(fUnits));
    fMeasure->WriteData(bW);
    fBackSurf->WriteData(bW);
    fSettings->WriteData(bW);
    fPrintInfo->WriteData(bW);
    fData->WriteData(bW);
}

void TKZVBaseLabel::WriteBody(TBinaryWriter& bW) const {
    bW.WriteInt32(LayersCount());
    for (const auto& layer : fLayers) layer->WriteData(bW);
    if (DrawingMode(fEditorMode)) {
        bW.WriteInt32(DimStylesCount());
        for (const auto& style : fDimStyles) style->WriteData(bW);
    } else {
        // ReadBody takes a style count in every mode, so a zero must stand here; without it the
        // counter count would be read in its place.
        bW.WriteInt32(0);
    }
    bW.WriteInt32(CounterCount());
    for (const auto& counter : fCounters) counter->WriteData(bW);
}

// The first entry counts like any other: no library symbol plays the part of a base entry.
void TKZVBaseLabel::MarkUsedSymbols() {
    // All marks are cleared before any is set, so a symbol whose last item was deleted loses its
    // mark.
    for (const auto& symbol : fSymbols) symbol->SetUsed(false);
    for (const auto& item : fItems)
        if (auto* ref = dynamic_cast<IKZVSymbolRef*>(item.get()); ref && ref->GetSymbol())
            ref->GetSymbol()->SetUsed(true);
}

// Items, layers, counters, symbols, commands and all dimension styles but
// the first go; a drawing file replaces the first style too. The value
// lists and questions of the previous file go as well.
void TKZVBaseLabel::ReadHeader(TBinaryReader& bR) {
    using enum TKZVClear;
    TKZVClearOpts opts{cleItems, cleLayers, cleCounters, cleSymbols, cleUndoRedo, cleDimStyles};
    if (!fLayers.empty()) opts.Include(cleBaseLayer);
    Clear(opts, true);
    ClearValueLists();
    ClearQuestions();
    fReadedVer = bR.ReadInt32();
    fEditorMode = KZVReadOrdinal(bR.ReadInt16(), TKZVEditorMode::emInteractive);
    // This can only happen once the mode is known. In the other modes the file carries no styles,
    // and the first style stays so that the label still has one.
    if (DrawingMode(fEditorMode) && !fDimStyles.empty()) Clear({cleBaseStyle}, true);
    fUnits = KZVReadOrdinal(bR.ReadInt16(), TKZVUnits::unYd);
    fMeasure->ReadData(fReadedVer, bR);
    fBackSurf->ReadData(fReadedVer, bR);
    fSettings->ReadData(fReadedVer, bR);
    fPrintInfo->ReadData(fReadedVer, bR);
    fData->ReadData(fReadedVer, bR);
}

// Ends before the symbol and item counts that LoadBinary expects, so the result is not a complete
// label file.
QByteArray TKZVBaseLabel::HeaderBodyFile() const {
    TBinaryWriter bW;
    WriteHeader(bW);
    WriteBody(bW);
    return bW.Data();
}

void TKZVBaseLabel::ReadBody(TBinaryReader& bR) {
    for (int32_t n = bR.ReadCount("layers"); n > 0; --n) TKZVLayer::CreateFromData(*this, fReadedVer, bR);
    for (int32_t n = bR.ReadCount("dimension styles"); n > 0; --n) TKZVDimStyle::CreateFromData(*this, fReadedVer, bR);
    for (int32_t n = bR.ReadCount("counters"); n > 0; --n) TKZVCounter::CreateFromData(*this, fReadedVer, bR);
    // The active indexes may still refer to positions in the previous, longer lists.
    KeepActiveInRange();
}

QByteArray TKZVBaseLabel::SaveBinary() {
    QByteArray file = BinaryFile();
    CheckReadsBack(file, false, false);
    return file;
}

QByteArray TKZVBaseLabel::JsonText(bool aCompact) const {
    QByteArray file = JsonFile(aCompact);
    CheckReadsBack(file, true, aCompact);
    return file;
}

// With NDEBUG defined the body is empty, which is why the parameters are marked as possibly
// unused.
void TKZVBaseLabel::CheckReadsBack([[maybe_unused]] const QByteArray& aFile, [[maybe_unused]] bool aJson,
                                   [[maybe_unused]] bool aCompact) const {
#ifndef NDEBUG
    // The options and folders are part of the key along with the bytes, so the same file is tested
    // again when one of them changes.
    const TReadBack checked{aFile, aJson, aCompact, fOptions, fImageFolder, fLibraryFolder};
    if (std::find(fReadBack.begin(), fReadBack.end(), checked) != fReadBack.end()) return;
    const std::unique_ptr<TKZVBaseLabel> reader = NewReader();
    if (!reader) return;
    const char* form = aJson ? "JSON" : "binary";
    QByteArray again;
    // The reader is asked for JsonFile or BinaryFile, not JsonText or SaveBinary; those would
    // start a check of their own and recurse.
    try {
        if (aJson) {
            reader->LoadJson(aFile);
            again = reader->JsonFile(aCompact);
        } else {
            reader->LoadBinary(aFile);
            again = reader->BinaryFile();
        }
    } catch (const std::exception& e) {
        // qFatal ends the program, so a failed check is never passed to the caller as an
        // exception.
        qFatal("The label's %s file does not read back: %s", form, e.what());
    }
    if (again == aFile) {
        // Only files that passed are remembered. The slots are used in a ring: with four of them,
        // index 3 is followed by 0 and the oldest entry is overwritten.
        fReadBack[fReadBackNext] = checked;
        fReadBackNext = (fReadBackNext + 1) % fReadBack.size();
        return;
    }
    // Finds the first differing byte. When one file is the beginning of the other, this is the
    // shorter length: 90 for files of 90 and 100 bytes.
    qsizetype at = 0;
    while (at < again.size() && at < aFile.size() && again[at] == aFile[at]) ++at;
    qFatal("The label's %s file reads back as other bytes: they differ at byte %lld of %lld (read back %lld)", form,
           static_cast<long long>(at), static_cast<long long>(aFile.size()), static_cast<long long>(again.size()));
#endif
}

QByteArray TKZVBaseLabel::BinaryFile() {
    // Outstanding calculations are finished first, so that the records hold current values.
    CalcPending();
    TBinaryWriter bW;
    WriteHeader(bW);
    WriteBody(bW);
    // Unused symbols stay in the label: an undone deletion finds its symbol again.
    MarkUsedSymbols();
    // The count must equal the number of symbols written below, as the reader loops by it; both
    // use the marks just set.
    const auto used = std::count_if(fSymbols.begin(), fSymbols.end(), [](const auto& s) { return s->Used(); });
    bW.WriteInt32(static_cast<int32_t>(used));
    for (const auto& symbol : fSymbols)
        if (symbol->Used()) symbol->WriteData(bW);
    bW.WriteInt32(ItemsCount());
    for (const auto& item : fItems) item->WriteData(bW);
    return bW.Data();
}

// A read that raises still closes the reading bracket, so the label stays usable.
void TKZVBaseLabel::LoadBinary(const QByteArray& aData) {
    const TKZVHostCallsWait calls(*this);
    TBinaryReader bR(aData);
    // The bracket opens outside the try block and EndRead(true) stands after it, so an error
    // raised by either does not run the failure path.
    BeginRead(false);
    try {
        ReadHeader(bR);
        ReadBody(bR);
        // Symbols are read before items, so they are already in the label when the items that
        // refer to them arrive.
        for (int32_t n = bR.ReadCount("library symbols"); n > 0; --n) {
            std::unique_ptr<TKZVBaseLibSymbol> symbol = CreateLibSymbol();
            symbol->ReadData(bR);
            AddSymbol(std::move(symbol), true);
        }
        for (int32_t n = bR.ReadCount("items", kItemCodeSize); n > 0; --n)
            ReadItem(CreateItemOfRecord(bR), fReadedVer, bR, TKZVReadType::rdNormal);
    } catch (...) {
        EndFailedRead();
        throw;
    }
    EndRead(true);
}

QByteArray TKZVBaseLabel::JsonFile(bool aCompact) const {
    CalcPending();
    // A compact file uses indent -1, the other form two spaces.
    TJsonWriter w(aCompact ? -1 : 2);
    {
        // Each scope object closes its JSON array or object when it is destroyed. The inner braces
        // therefore end one array before the next begins, and this block must end before w.Data()
        // is taken.
        const TJsonScope root = w.Obj();
        w.Put("Version", kKZVFileVersion);
        w.Put("EditorMode", static_cast<int>(fEditorMode));
        w.Put("Units", static_cast<int>(fUnits));
        fMeasure->WriteJson(w);
        fBackSurf->WriteJson(w);
        fSettings->WriteJson(w);
        fPrintInfo->WriteJson(w);
        fData->WriteJson(w);
        {
            const TJsonScope symbols = w.Arr("Symbols");
            // All symbols are written here, while BinaryFile leaves out those no item uses.
            for (const auto& symbol : fSymbols) w.AddValue(symbol->WriteJson());
        }
        {
            const TJsonScope layers = w.Arr("Layers");
            for (const auto& layer : fLayers) layer->WriteJson(w);
        }
        // In other modes the key is absent rather than an empty array; ReadJson asks for it under
        // the same condition.
        if (DrawingMode(fEditorMode)) {
            const TJsonScope styles = w.Arr("DimStyles");
            for (const auto& style : fDimStyles) style->WriteJson(w);
        }
        {
            const TJsonScope counters = w.Arr("Counters");
            for (const auto& counter : fCounters) counter->WriteJson(w);
        }
        const TJsonScope items = w.Arr("Items");
        for (const auto& item : fItems) {
            const TJsonScope object = w.Obj();
            item->WriteJson(w);
        }
    }
    return w.Data();
}

// Parsed from the compact text, so the tree holds just what a saved file would hold.
TJson TKZVBaseLabel::GetJson() const { return KZVJson::Parse(JsonText(true)); }

QString TKZVBaseLabel::GetJsonString(bool Compact) const { return QString::fromUtf8(JsonText(Compact)); }

void TKZVBaseLabel::ReadJson(const TJson& aRoot) {
    using enum TKZVClear;
    // Tested before anything is cleared, so a root of the wrong kind does not cost the label its
    // contents.
    if (!aRoot.is_object()) throw EJsonException(QStringLiteral("A label file is a JSON object"));
    TKZVClearOpts opts{cleItems, cleLayers, cleCounters, cleSymbols, cleUndoRedo, cleDimStyles};
    if (!fLayers.empty()) opts.Include(cleBaseLayer);
    Clear(opts, true);
    ClearValueLists();
    ClearQuestions();
    const auto version = KZVJson::IntSaturated<int32_t>(aRoot, "Version");
    fEditorMode = KZVJsonOrdinal(aRoot, "EditorMode", TKZVEditorMode::emInteractive);
    if (DrawingMode(fEditorMode) && !fDimStyles.empty()) Clear({cleBaseStyle}, true);
    fUnits = KZVJsonOrdinal(aRoot, "Units", TKZVUnits::unYd);
    fMeasure->ReadJson(version, KZVJson::Obj(aRoot, "Measures"));
    fBackSurf->ReadJson(version, KZVJson::Obj(aRoot, "BackSurface"));
    fSettings->ReadJson(version, KZVJson::Obj(aRoot, "Settings"));
    // only when present: a file without print settings keeps the current ones
    if (KZVJson::Has(aRoot, "PrintInfo")) fPrintInfo->ReadJson(version, KZVJson::Obj(aRoot, "PrintInfo"));
    fData->ReadJson(version, KZVJson::Obj(aRoot, "Data"));
    for (const TJson& element : Objects(aRoot, "Symbols")) {
        std::unique_ptr<TKZVBaseLibSymbol> symbol = CreateLibSymbol();
        QString msg;
        // ParseJson reports failure by its result and a message; the exception carries that
        // message to LoadJson, which then closes the read.
        if (!symbol->ParseJson(element, msg)) throw EJsonException(msg);
        AddSymbol(std::move(symbol), true);
    }
    for (const TJson& element : Objects(aRoot, "Layers")) TKZVLayer::CreateFromJson(*this, version, element);
    if (DrawingMode(fEditorMode))
        for (const TJson& element : Objects(aRoot, "DimStyles")) TKZVDimStyle::CreateFromJson(*this, version, element);
    for (const TJson& element : Objects(aRoot, "Counters")) TKZVCounter::CreateFromJson(*this, version, element);
    KeepActiveInRange();
}

void TKZVBaseLabel::LoadJson(const QByteArray& aText) {
    const TKZVHostCallsWait calls(*this);
    // Parsed before BeginRead, so text that is not valid JSON raises while the label is still
    // untouched.
    const TJson root = KZVJson::Parse(aText);
    BeginRead(false);
    try {
        ReadJson(root);
        for (const TJson& element : Objects(root, "Items")) {
            // Unknown codes are skipped: a newer writer's items.
            const int32_t code = KZVItemCode(KZVJson::IntSaturated<int32_t>(element, "Type"));
            // Only unknown codes are passed over. A known code without a class in this label's
            // table still raises in CreateItemOfType and fails the whole load.
            if (KZVItemTypeKnown(code)) ReadItemJson(CreateItemOfType(code), fReadedVer, element);
        }
    } catch (...) {
        EndFailedRead();
        throw;
    }
    EndRead(true);
}

std::unique_ptr<TKZVBaseItem> TKZVBaseLabel::CreateItemOfType(int32_t aType, bool aPreview) {
    const TKZVItemClass* itemClass = KZVFindItemClass(fClasses, aType);
    if (!itemClass) throw EReadError(QStringLiteral("No item of type %1 can be made here").arg(aType));
    return itemClass->Make(*this, aPreview);
}

// A record's type code counts by its low seven bits; one the label cannot make is the file's error.
std::unique_ptr<TKZVBaseItem> TKZVBaseLabel::CreateItemOfRecord(TBinaryReader& bR, bool aPreview) {
    // Taken before the code is read, so the error names the place where the record starts.
    const qint64 at = bR.Position();
    // By the low seven bits, a stored 130 counts as type 2; the error message shows the number as
    // stored.
    const int32_t stored = bR.ReadInt32();
    const int32_t code = KZVItemCode(stored);
    if (!KZVFindItemClass(fClasses, code))
        throw EReadError(QStringLiteral("Unknown item type %1 at offset %2").arg(stored).arg(at));
    return CreateItemOfType(code, aPreview);
}

void TKZVBaseLabel::CreateElementFromStream(const QByteArray& aStream, int32_t aPlace) {
    TBinaryReader bR(aStream);
    const int32_t version = bR.ReadInt32();
    // The version and type are read before BeginUpdate, so a bad stream raises here with no update
    // left open.
    std::unique_ptr<TKZVBaseItem> item = CreateItemOfRecord(bR);
    const TKZVHostCallsWait calls(*this);
    BeginUpdate(true);
    try {
        item->ReadData(version, bR, TKZVReadType::rdNormal);
        item->FinishRead(TKZVReadType::rdNormal);
        TKZVBaseItem& adopted = *AdoptItem(std::move(item));  // held: host code has not run yet
        // aPlace counts from 1, and the rotation moves the newly adopted last item there: with A,
        // B, C and new D, place 2 gives A, D, B, C. A place below 1, or one at or past the end,
        // leaves the item last.
        if (aPlace >= 1 && aPlace < ItemsCount())
            std::rotate(fItems.begin() + (aPlace - 1), fItems.end() - 1, fItems.end());
        RelinkItem(adopted);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

std::unique_ptr<TKZVBaseLibSymbol> TKZVBaseLabel::CreateLibSymbol() {
    // This version refuses every symbol; a file with a symbol count of zero does not reach it.
    throw EReadError(QStringLiteral("No library symbol can be made here"));
}

// Links bind their ends again by internal ID, symbol items their library
// symbol by GUID (unbound when absent), dimensions their style by ID.
void TKZVBaseLabel::Relink() {
    for (const auto& item : fItems) {
        if (auto* sym = dynamic_cast<IKZVSymbolRef*>(item.get())) {
            // FindSymbolByGuid leaves what it finds in fCurrentLibSym, which is then handed to the
            // item. After the loop the current symbol is therefore the last one found.
            if (FindSymbolByGuid(sym->SymbolGuid())) sym->SetSymbol(fCurrentLibSym);
        } else {
            RelinkItem(*item);
        }
    }
}

void TKZVBaseLabel::RelinkItem(TKZVBaseItem& aItem) {
    if (auto* link = dynamic_cast<IKZVLinkEnds*>(&aItem)) {
        // Setting an ID to its own value looks idle, but the setter is what binds the end to an
        // item again. The bounds are taken afterwards because they depend on the items joined.
        link->SetFromID(link->GetFromID());
        link->SetToID(link->GetToID());
        aItem.CalcBounds();
    } else if (auto* dim = dynamic_cast<IKZVDimRef*>(&aItem)) {
        dim->SetDimStyle(DimStyleByID(dim->DimStyleID()));
        aItem.CalcBounds();
    }
}

void TKZVBaseLabel::CopySelection() {
    TBinaryWriter bW;
    // No version is stored with the records, so PasteFromMemCopy reads them as kKZVFileVersion. An
    // empty selection still stores a count of 0.
    bW.WriteInt32(SelectionCount());
    for (TKZVBaseItem* item : fSelection) item->WriteData(bW);
    fMemCopy = bW.Data();
}

// A pasted link whose two ends are pasted with it joins the copies, not the
// originals. The copies are read with recording off, then recorded as
// created, in one step whose undo takes them out again.
void TKZVBaseLabel::PasteFromMemCopy() {
    if (fMemCopy.isEmpty()) return;
    const TKZVHostCallsWait calls(*this);
    Clear({TKZVClear::cleSelection}, false);
    TBinaryReader bR(fMemCopy);
    BeginRead(true);
    // Declared outside the try block so that the catch can take out the items read so far.
    std::vector<std::pair<int32_t, TKZVBaseItem*>> pasted;  // by their ID in the clipboard
    try {
        for (int32_t n = bR.ReadCount("items", kItemCodeSize); n > 0; --n) {
            std::unique_ptr<TKZVBaseItem> made = CreateItemOfRecord(bR);
            // The ID the item had when copied opens its record after the type code. It is read
            // ahead and the position set back, since ReadItem needs the whole record and the copy
            // gets a new ID.
            const qint64 start = bR.Position();
            const int32_t oldID = bR.ReadInt32();
            bR.Seek(start);
            // Held: host code has not run yet, so the item is here.
            pasted.emplace_back(oldID, ReadItem(std::move(made), kKZVFileVersion, bR, TKZVReadType::rdPaste));
        }
    } catch (...) {
        // A paste is whole or nothing: what it read leaves again (reading records no undo).
        for (const auto& entry : pasted) Dispose(ReleaseItem(*entry.second));
        EndRead(false);
        throw;
    }
    auto copyOf = [&](int32_t aOld) -> int32_t {
        for (const auto& [old, item] : pasted)
            if (old == aOld) return item->InID();
        // 0 means that the item was not on the clipboard; the test of both ends below relies on
        // this.
        return 0;
    };
    for (const auto& [old, item] : pasted)
        if (auto* link = dynamic_cast<IKZVLinkEnds*>(item)) {
            // With items 3 and 5 pasted as 12 and 13, a link from 3 to 5 now runs from 12 to 13.
            // If only 3 was copied, the lookup of 5 gives 0 and the link keeps both ends as read.
            const int32_t from = copyOf(link->GetFromID());
            const int32_t to = copyOf(link->GetToID());
            if (from && to) {
                link->SetFromID(from);
                link->SetToID(to);
            }
        }
    // The read must be closed first: recording is off while it is open, and the commands below
    // have to be recorded.
    EndRead(false);
    {
        const auto step = OneUndoStep();
        for (const auto& entry : pasted) TKZVCreateCmd::AddCommand(*entry.second);
    }
    EndUpdateSelection();
}
