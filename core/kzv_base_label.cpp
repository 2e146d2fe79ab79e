/*
 * Holds the contents of a label and the rules for changing them. Items, layers, styles, counters
 * and symbols live in owning vectors, while the selection, links, pending calculations and current
 * symbol are plain pointers into them, so whatever leaves a vector must first leave those. An item
 * is built and read outside the label, joins through AdoptItem, which settles its internal ID, and
 * goes through TakeOut, which drops the references to it. Changes to the label's parts run inside
 * ChangeParts, which compares the file bytes before and after to decide whether the label counts
 * as modified.
 */
#include "core/kzv_base_label.h"

#include "core/kzv_base_2ditem.h"
#include "core/kzv_base_backsurf.h"
#include "core/kzv_base_cmd.h"
#include "core/kzv_base_counter.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_dimstyle.h"
#include "core/kzv_base_item.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_base_libsymbol.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "core/kzv_base_settings.h"
#include "core/kzv_capabilities.h"
#include "core/kzv_msg.h"
#include "core/kzv_units.h"
#include "platform/binary_stream.h"
#include "platform/exceptions.h"
#include "platform/string_list.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QtGlobal>
#include <algorithm>
#include <limits>
#include <set>
#include <unordered_map>
#include <utility>

namespace {

// 1-based list access: null for 0 or past the end, an error for a negative index.
template <typename T>
T* At(const std::vector<std::unique_ptr<T>>& aList, int32_t Index) {
    // With three elements, 1 gives aList[0], 3 gives aList[2], 0 and 4 give null, and -1 throws.
    if (Index < 0) throw EArgumentOutOfRangeException(QStringLiteral("Index %1 out of range").arg(Index));
    if (Index == 0 || Index > static_cast<int32_t>(aList.size())) return nullptr;
    return aList[static_cast<size_t>(Index - 1)].get();
}

// The result is 0-based, while At counts from 1: the element found at 0 is the one At returns for
// 1. A pointer that is not in the list gives -1.
template <typename T>
int32_t IndexOf(const std::vector<std::unique_ptr<T>>& aList, const T* aValue) {
    for (size_t i = 0; i < aList.size(); ++i)
        if (aList[i].get() == aValue) return static_cast<int32_t>(i);
    return -1;
}

// True as soon as one of the listed options is set, so that Clear can test a part's own option
// together with cleAll.
bool Contains(TKZVClearOpts aSet, std::initializer_list<TKZVClear> aAny) {
    return std::any_of(aAny.begin(), aAny.end(), [&](TKZVClear c) { return aSet.Contains(c); });
}

}  // namespace

// The label starts with one layer and one dimension style. Clear keeps both unless cleBaseLayer or
// cleBaseStyle is given, so the active index 0 has something to refer to.
TKZVBaseLabel::TKZVBaseLabel(TKZVItemClasses aClasses) : fClasses(aClasses) {
    fPrintInfo = std::make_unique<TKZVBasePrintInfo>(*this);
    fMeasure = std::make_unique<TKZVMeasure>(*this);
    fBackSurf = std::make_unique<TKZVBackSurf>(*this);
    fSettings = std::make_unique<TKZVSettings>(*this);
    fData = std::make_unique<TKZVData>(*this);
    TKZVLayer::Create(*this);
    TKZVDimStyle::Create(*this, TKZVMsg::GetPropValue(QStringLiteral("Default")), 0xFF808080, 0xFF808080, true, false);
}

// SetDestroying comes first because Clear then skips its checks, its notifications and the
// modified mark. The base layer and base style are named since cleAll alone would keep them.
TKZVBaseLabel::~TKZVBaseLabel() {
    SetDestroying();
    fObservers.clear();
    fHostCalls.clear();
    Clear({TKZVClear::cleAll, TKZVClear::cleBaseLayer, TKZVClear::cleBaseStyle}, false);
}

// With cleAll the base layer and base style stay, and so do the value lists and questions, which
// have options of their own.
void TKZVBaseLabel::New() {
    Clear({TKZVClear::cleAll}, true);
    fMeasure->Reset();
}

// Compared with the parts as they were, or, once a save or a read inside has cleared the mark, with the file's.
void TKZVBaseLabel::ChangeParts(const std::function<void()>& aChange) {
    const TKZVHostCallsWait calls(*this);
    // The bytes are taken before aChange runs, since they are what the result is compared with.
    const QByteArray was = HeaderBodyFile();
    const int32_t files = fFilesMatched;
    ++fChangeDepth;
    // Changes can nest, and the outer ones may still need the bytes of a save made inside. So the
    // outermost call alone frees them, when the depth returns to 0.
    const auto closed = qScopeGuard([this] {
        if (--fChangeDepth == 0) fFileHeaderBody.clear();
    });
    const auto mark = [&] {
        // If the count was 4 on entry and ClearModified ran inside, it is now 5, and the
        // comparison is with the bytes kept there. Otherwise it is with the state on entry.
        const QByteArray& file = fFilesMatched == files ? was : fFileHeaderBody;
        // A change that ends with the same bytes leaves the label unmarked. What a read or load
        // writes does not mark it either.
        if (!IsReading() && !IsLoading() && HeaderBodyFile() != file) SetModified();
    };
    try {
        aChange();
    } catch (...) {
        mark();  // what it wrote before it raised stays
        throw;
    }
    mark();
}

// Outside ChangeParts nobody will compare, so no bytes are built. Inside, the present bytes become
// the new reference, and the raised count tells the enclosing changes to use them.
void TKZVBaseLabel::ClearModified() {
    fModified = false;
    if (fChangeDepth == 0) return;
    fFileHeaderBody = HeaderBodyFile();
    ++fFilesMatched;
}

// Items, layers, styles, counters, symbols and the settings part of this label are not taken from
// aSource.
void TKZVBaseLabel::Assign(const TKZVBaseLabel& aSource) {
    fOptions = aSource.fOptions;
    ChangeParts([&] {
        fBackSurf->Assign(*aSource.fBackSurf);
        fMeasure->Assign(*aSource.fMeasure);
        fData->Assign(*aSource.fData);
    });
    fImageFolder = aSource.fImageFolder;
    fOpenImgFolder = aSource.fOpenImgFolder;
    fLibraryFolder = aSource.fLibraryFolder;
}

// The order matters. The history goes first, because it decides whether items are removed with an
// undo step. The selection goes before the items it points to, and the items go before the layers,
// so that fewer have to be moved to another layer.
void TKZVBaseLabel::Clear(TKZVClearOpts aValue, bool aPaint) {
    using enum TKZVClear;
    const TKZVHostCallsWait calls(*this);
    // Checked first, so that a refused Clear leaves everything in place.
    if (!Destroying()) {
        if (aValue.Contains(cleBaseLayer) && fLayers.empty())
            throw EArgumentOutOfRangeException(QStringLiteral("No base layer to remove"));
        if (aValue.Contains(cleBaseStyle) && fDimStyles.empty())
            throw EArgumentOutOfRangeException(QStringLiteral("No base style to remove"));
    }
    // Set when a selection or items were there to remove; with aPaint it leads to the notification
    // at the end.
    bool emptied = false;
    bool unrecorded = false;  // what the file held went without a step: it marks the label
    // When the undo history is dropped as well, there is no point in recording the removal of the
    // items.
    const bool historyKept = !Contains(aValue, {cleAll, cleUndoRedo});
    if (!historyKept) {
        fUnReID = 0;
        EndGroupAndPausedDrag();
        while (!fUndo.empty()) fUndo.pop_back();
        while (!fRedo.empty()) fRedo.pop_back();
        if (!Destroying()) FireUndoRedo();
    }
    if (Contains(aValue, {cleAll, cleItems, cleSelection})) {
        emptied = !fSelection.empty();
        // The selection holds plain pointers to items, so it is emptied while they still exist.
        ClearSelection(false);
        if (!Destroying()) NotifyObservers(TKZVChangeCode::ccSelectionCleared);
    }
    // fCurrentLibSym points into fSymbols and would dangle if it were kept.
    if (Contains(aValue, {cleAll, cleSymbols})) {
        unrecorded = !fSymbols.empty();
        fSymbols.clear();
        fCurrentLibSym = nullptr;
    }
    if (Contains(aValue, {cleAll, cleItems})) {
        emptied = emptied || !fItems.empty();
        if (historyKept && !Destroying() && fOptions.Contains(TKZorvekOption::loUndoRedo)) {
            // One step whose undo brings the items back under the IDs the history names.
            const auto step = OneUndoStep();
            while (!fItems.empty()) DeleteAt(fItems.size() - 1);
        } else {
            // Without a history no command can name an old item, so internal IDs may start again
            // at 1. The items are taken from the end, which spares moving the rest of the vector
            // each time.
            unrecorded = unrecorded || !fItems.empty();
            fMaxID = 1;
            ++fItemsGeneration;
            while (!fItems.empty()) Dispose(TakeOut(fItems, fItems.size() - 1));
        }
    }
    // Previews are neither recorded as a step nor counted as a change of the label.
    if (Contains(aValue, {cleAll, clePreview}))
        while (!fPreview.empty()) Dispose(TakeOut(fPreview, fPreview.size() - 1));
    if (aValue.Contains(cleAll)) {
        // The flag and the list must agree, because TakeOut searches fCalcs just for an item whose
        // flag is set.
        for (TKZVBaseItem* item : fCalcs) item->fCalcPending = false;
        fCalcs.clear();
    }
    // Stops at one layer. Items hold a plain pointer to their layer, so they are moved before that
    // layer is freed.
    if (Contains(aValue, {cleAll, cleLayers}))
        while (fLayers.size() > 1) {
            unrecorded = true;
            RehomeItems(fLayers.back().get());
            fLayers.pop_back();
        }
    // Runs after the other layers have gone. Alone, it makes the second layer the first; together
    // with cleLayers it leaves no layer, and the items that remain get a null layer.
    if (aValue.Contains(cleBaseLayer) && !fLayers.empty()) {
        unrecorded = true;
        RehomeItems(fLayers.front().get());
        fLayers.erase(fLayers.begin());
    }
    if (Contains(aValue, {cleAll, cleCounters})) {
        unrecorded = unrecorded || !fCounters.empty();
        fCounters.clear();
    }
    // Like the layers, the styles are removed from the end until the base style is left.
    if (Contains(aValue, {cleAll, cleDimStyles}))
        while (fDimStyles.size() > 1) {
            unrecorded = true;
            fDimStyles.pop_back();
        }
    if (aValue.Contains(cleBaseStyle) && !fDimStyles.empty()) {
        unrecorded = true;
        fDimStyles.erase(fDimStyles.begin());
    }
    // The lists may have shrunk above, so the active indexes are corrected before observers can
    // ask for the active layer or style.
    KeepActiveInRange();
    if (aValue.Contains(cleValList)) ClearValueLists();
    if (aValue.Contains(cleAskList)) ClearQuestions();
    if (unrecorded && !Destroying()) SetModified();
    if (emptied && aPaint) NotifyObservers(TKZVChangeCode::ccSelection);
}

void TKZVBaseLabel::ClearValueLists() { fData->ClearListVal(); }
void TKZVBaseLabel::ClearQuestions() { fData->ClearAskList(); }

// Active indexes stay inside their lists when the lists shrink (0 for an empty list).
void TKZVBaseLabel::KeepActiveInRange() {
    // With the index at 3 and two layers left, the upper bound is 1 and the index becomes 1. For
    // an empty list the inner max turns -1 into 0, since clamp needs a lower bound no greater than
    // the upper one.
    fActiveLayer = std::clamp(fActiveLayer, 0, std::max(LayersCount() - 1, 0));
    fActiveDimStyle = std::clamp(fActiveDimStyle, 0, std::max(DimStylesCount() - 1, 0));
}

// The label keeps its own part object and assigns into it, so aValue stays the caller's. Null
// changes nothing. The three setters that follow work the same way.
void TKZVBaseLabel::SetMeasure(const TKZVMeasure* aValue) {
    if (aValue) ChangeParts([&] { fMeasure->Assign(*aValue); });
}

void TKZVBaseLabel::SetBackSurf(const TKZVBackSurf* aValue) {
    if (aValue) ChangeParts([&] { fBackSurf->Assign(*aValue); });
}

void TKZVBaseLabel::SetSettings(const TKZVSettings* aValue) {
    if (aValue) ChangeParts([&] { fSettings->Assign(*aValue); });
}

void TKZVBaseLabel::SetData(const TKZVData* aValue) {
    if (aValue) ChangeParts([&] { fData->Assign(*aValue); });
}

bool TKZVBaseLabel::IsLoading() const { return ComponentState().Contains(TComponentStateItem::csLoading); }

// Two kinds of read count: the label's own, marked in fStates, and the reading of the component
// itself.
bool TKZVBaseLabel::IsReading() const {
    return fStates.Contains(TKZorvekState::lsReading) || ComponentState().Contains(TComponentStateItem::csReading);
}

bool TKZVBaseLabel::Destroying() const { return ComponentState().Contains(TComponentStateItem::csDestroying); }

void TKZVBaseLabel::SetEditorMode(TKZVEditorMode aValue) {
    if (aValue == fEditorMode) return;
    fEditorMode = aValue;
    // During a read or load just the mode is stored, so that the defaults below do not overwrite
    // values that are being read.
    if (IsReading() || IsLoading()) return;
    SetModified();
    using enum TKZVEditorMode;
    fMeasure->SetLabelName(
        TKZVMsg::GetInfoValue(aValue == emLabelling ? QStringLiteral("LabelName") : QStringLiteral("DrawingName")));
    // A flow chart gets both settings, scale 1 and continuous paper. Labelling gets the scale
    // alone, and the other modes get continuous paper alone.
    if (aValue == emLabelling || aValue == emFlowChart) fMeasure->SetDrawScale(1);
    if (aValue != emLabelling) fMeasure->SetContinousPaper(true);
}

void TKZVBaseLabel::SetUnits(TKZVUnits aValue) {
    if (aValue == fUnits) return;
    const TKZVUnits was = fUnits;
    fUnits = aValue;
    // A unit that is read is stored as it stands: no restriction, no mark and no notification.
    if (IsLoading() || IsReading()) return;
    // The restriction can lead back to the unit held before. The label is then not marked, which
    // is why the next test compares with the old unit and not with aValue.
    if (fEditorMode == TKZVEditorMode::emLabelling || fEditorMode == TKZVEditorMode::emFlowChart)
        fUnits = KZVRestricted(fUnits, true);
    if (fUnits != was) SetModified();
    NotifyObservers(TKZVChangeCode::ccUnits);
    // A repaint is asked for only if some measured text changed with the unit.
    if (UpdateMeasuredTexts()) {
        fUpdate = true;
        NotifyObservers(TKZVChangeCode::ccRepaint);
    }
}

bool TKZVBaseLabel::Editable() const { return fEditable && fEditorMode != TKZVEditorMode::emInteractive; }

// GetVal and SetVal choose the unit through the same restriction, so a value read and written back
// with the same aRestric is taken in the same unit.
float TKZVBaseLabel::GetVal(int32_t aValue, bool aRestric) const {
    return KZVBaseToUnit(KZVRestricted(fUnits, aRestric), aValue);
}

int32_t TKZVBaseLabel::SetVal(float aValue, bool aRestric) const {
    return KZVUnitToBase32(KZVRestricted(fUnits, aRestric), aValue);
}

// At draw scale 10 the step is 20000 base units. The scale is widened first, so the product is
// formed in 64 bits.
int64_t TKZVBaseLabel::BaseMoveInc() { return int64_t{fMeasure->DrawScale()} * 2000; }

// A relative folder is resolved from the directory of the application, not from the current
// working directory, which can change while the program runs.
QString TKZVBaseLabel::GetAbsoluteImagePath() const {
    if (QDir::isAbsolutePath(fImageFolder)) return fImageFolder;
    return QDir(QCoreApplication::applicationDirPath()).filePath(fImageFolder);
}

// The texts are loaded at once. An empty name is stored but leaves the texts loaded so far in use.
void TKZVBaseLabel::SetLanguageFileName(const QString& aValue) {
    if (aValue == fLngFileName) return;
    fLngFileName = aValue;
    if (!aValue.isEmpty()) TKZVMsg::LoadResources(aValue);
}

void TKZVBaseLabel::Loaded() {
    TComponent::Loaded();
    // At design time the language file, the datasets and the info event are left alone.
    if (ComponentState().Contains(TComponentStateItem::csDesigning)) return;
    if (!fLngFileName.isEmpty()) TKZVMsg::LoadResources(fLngFileName);
    fData->LoadJsonDatasets();
    TEdActions::Reset(fInfo);
    FireInfoEvent(true);
}

void TKZVBaseLabel::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove) return;
    // A component need not be an observer, hence the cast. One that is being removed must leave
    // fObservers, or later notifications would go to an object that no longer exists.
    if (auto* observer = dynamic_cast<IKZObserver*>(AComponent)) {
        if (std::find(fObservers.begin(), fObservers.end(), observer) != fObservers.end()) Detach(*observer);
    }
}

// Items

void TKZVBaseLabel::AdvanceMaxID() {
    // Stops at the largest 32-bit value, as going past it would overflow. NextID takes that value
    // as the sign to look for a gap.
    if (fMaxID < std::numeric_limits<int32_t>::max()) ++fMaxID;
}

// New IDs come after every ID an item holds or a link names, so that no link
// finds an end it did not have.
void TKZVBaseLabel::MakeIDsUnique() {
    // The first item in list order keeps a repeated ID and the later ones are renumbered. With IDs
    // 5, 7, 5, fMaxID 8 and a link naming 12, the counter moves to 13 and the third item gets 13.
    std::set<int32_t> seen;
    std::vector<TKZVBaseItem*> repeated;
    for (const auto& item : fItems)
        if (!seen.insert(item->fInID).second) repeated.push_back(item.get());
    if (repeated.empty()) return;
    for (const auto& item : fItems)
        if (auto* link = dynamic_cast<IKZVLinkEnds*>(item.get()))
            for (const int32_t end : {link->GetFromID(), link->GetToID()})
                if (end >= fMaxID) {
                    fMaxID = end;
                    AdvanceMaxID();
                }
    for (TKZVBaseItem* item : repeated) item->fInID = NextID();
}

// Once the counter reaches the largest ID, the smallest positive ID no item holds.
int32_t TKZVBaseLabel::NextID() {
    if (fMaxID < std::numeric_limits<int32_t>::max()) return fMaxID++;
    std::vector<int32_t> used;
    for (const auto& item : fItems) used.push_back(item->InID());
    // The search needs ascending order. For -2, 1, 2, 4 it passes over -2, counts up to 3 at the
    // 2, and stops at the 4, so 3 is returned. Repeated IDs are passed over as well.
    std::sort(used.begin(), used.end());
    int32_t id = 1;
    for (int32_t u : used)
        if (u == id)
            ++id;
        else if (u > id)
            break;
    return id;
}

TKZVBaseItem* TKZVBaseLabel::GetItem(int32_t Index) const { return At(fItems, Index); }
TKZVBaseItem* TKZVBaseLabel::GetPreview(int32_t Index) const { return At(fPreview, Index); }

TKZVBaseItem* TKZVBaseLabel::AdoptItem(std::unique_ptr<TKZVBaseItem> aItem) {
    // Refuses null, an item made for another label and an item that has already joined. A released
    // item may join again, since TakeOut clears its mark.
    if (!aItem || &aItem->KZVab() != this || aItem->Adopted())
        throw Exception(QStringLiteral("An item joins only the label it was made for, once"));
    TKZVBaseItem& item = *aItem;
    // Kept outside the block because host code may run as the block ends and remove the item. The
    // serial then shows whether it is still the same one.
    int64_t serial = 0;
    {
        const TKZVHostCallsWait calls(*this);
        const bool reading = fStates.Contains(TKZorvekState::lsReading);
        const bool paste = fStates.Contains(TKZorvekState::lsPaste) && !item.FromPreview();
        // A stored internal ID is kept, whatever its value, unless another item holds it outside a
        // read (which renumbers as it ends): a pasted item, or one read twice, never repeats its source's.
        if (paste || (!reading && (item.fInID == 0 || (!item.FromPreview() && InIDHeld(item.fInID))))) {
            item.fInID = NextID();
            item.DefaultID();
        } else if (reading) {
            fMaxID = std::max(fMaxID, item.fInID);  // EndRead moves past it
        } else if (item.fInID >= fMaxID) {
            // An item arriving with ID 20 while the counter stands at 8 moves the counter to 21,
            // so that NextID does not hand out 20 again.
            fMaxID = item.fInID;
            AdvanceMaxID();
        }
        (item.FromPreview() ? fPreview : fItems).push_back(std::move(aItem));
        item.fAdopted = true;
        item.fSerial = serial = ++fItemsJoined;
        // Creating a preview is not recorded as an undo step.
        if (!item.FromPreview()) TKZVCreateCmd::AddCommand(item);
        // Sends what was held back while the item did not yet belong to the label. The field is
        // emptied before the call, so the same notification is not sent twice.
        item.Notify(std::exchange(item.fHeldNotify, TKZVNotify::ntNone));
        // The selection was asked for during the read but had to wait until the item was in the
        // list.
        if (item.fPasteSelect) {
            item.fPasteSelect = false;
            AddToSelection(&item);
        }
    }
    // Null if the item left the label in the meantime, so callers must check the result before
    // using it.
    return StillHere(&item, serial);
}

// The item is read in full before it joins, so AdoptItem sees its stored ID. If reading throws,
// the item is freed without having entered the list.
TKZVBaseItem* TKZVBaseLabel::ReadItem(std::unique_ptr<TKZVBaseItem> aItem, int32_t aVersion, TBinaryReader& bR,
                                      TKZVReadType aReadType) {
    aItem->ReadData(aVersion, bR, aReadType);
    aItem->FinishRead(aReadType);
    return AdoptItem(std::move(aItem));
}

TKZVBaseItem* TKZVBaseLabel::ReadItemJson(std::unique_ptr<TKZVBaseItem> aItem, int32_t aVersion, const TJson& aJson) {
    aItem->ReadJson(aVersion, aJson);
    aItem->FinishRead(TKZVReadType::rdNormal);
    return AdoptItem(std::move(aItem));
}

// Ownership passes to the caller. An item found in neither list gives null and changes nothing.
std::unique_ptr<TKZVBaseItem> TKZVBaseLabel::ReleaseItem(TKZVBaseItem& aItem) {
    const TKZVHostCallsWait calls(*this);
    for (auto* list : {&fItems, &fPreview}) {
        auto it = std::find_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == &aItem; });
        if (it != list->end()) return TakeOut(*list, static_cast<size_t>(it - list->begin()));
    }
    return nullptr;
}

// Commands name items by internal ID and hold no reference.
std::unique_ptr<TKZVBaseItem> TKZVBaseLabel::TakeOut(std::vector<std::unique_ptr<TKZVBaseItem>>& aList, size_t aIndex) {
    // Moved out before the erase, which would otherwise destroy the item.
    std::unique_ptr<TKZVBaseItem> item = std::move(aList[aIndex]);
    aList.erase(aList.begin() + static_cast<std::ptrdiff_t>(aIndex));
    // The selection, the links and the pending calculations hold plain pointers and do not keep
    // the item alive, so each has to forget it here.
    UnselectItem(item.get());
    std::erase(fLinks, item.get());
    if (std::exchange(item->fCalcPending, false)) std::erase(fCalcs, item.get());
    item->fAdopted = false;
    return item;
}

// Host code is told of the item when its call goes out, so it lives until then.
void TKZVBaseLabel::Dispose(std::unique_ptr<TKZVBaseItem> aItem) {
    // If no waiting call names items, aItem still owns the item when the function ends, and it is
    // freed then.
    if (fHostCallsNamingItems > 0) fLeft.push_back(std::move(aItem));
}

// Compared by address alone, then read: a freed item is never read. Its serial tells it from an
// item that took its address since, which a serial never repeats. From the end, where the item
// joined, so that a read or a preview of many items costs no search of the label per item.
TKZVBaseItem* TKZVBaseLabel::StillHere(const TKZVBaseItem* aItem, int64_t aSerial) const {
    for (const auto* list : {&fPreview, &fItems})
        for (auto item = list->rbegin(); item != list->rend(); ++item)
            if (item->get() == aItem) return (*item)->fSerial == aSerial ? item->get() : nullptr;
    return nullptr;
}

// Looks at the items alone; an ID held by a preview does not count.
bool TKZVBaseLabel::InIDHeld(int32_t aInID) const {
    return std::any_of(fItems.begin(), fItems.end(), [&](const auto& item) { return item->fInID == aInID; });
}

// Where an ID is repeated, try_emplace keeps the first item in list order, the same one that keeps
// its ID in MakeIDsUnique.
std::unordered_map<int32_t, TKZVBaseItem*> TKZVBaseLabel::InIDIndex() const {
    std::unordered_map<int32_t, TKZVBaseItem*> index;
    index.reserve(fItems.size());
    for (const auto& item : fItems) index.try_emplace(item->fInID, item.get());
    return index;
}

// The exchange returns the old flag. The outermost scope finds false and owns the index; a scope
// nested in it finds true and leaves the clean-up to the outer one.
TKZVBaseLabel::TKZVInIDIndexed::TKZVInIDIndexed(TKZVBaseLabel& aLabel)
    : fCalls(aLabel), fLabel(aLabel), fOwn(!std::exchange(aLabel.fInIDIndexed, true)) {}

// The test builds stop where the list changed under the index.
TKZVBaseLabel::TKZVInIDIndexed::~TKZVInIDIndexed() noexcept(false) {
    if (!fOwn) return;
#ifndef NDEBUG
    // Builds the index afresh and compares. An item added, removed or renumbered within the scope
    // shows up as a difference.
    if (fLabel.fInIDIndex && *fLabel.fInIDIndex != fLabel.InIDIndex())
        qFatal("The item list changed while indexed by internal ID");
#endif
    // The index is dropped here in the body, before the member fCalls is destroyed, so nothing
    // that runs then finds an outdated index.
    fLabel.fInIDIndex.reset();
    fLabel.fInIDIndexed = false;
}

// Case is ignored. aExcept lets an item be checked against the others without clashing with its
// own ID.
bool TKZVBaseLabel::IDInUse(const QString& aID, const TKZVBaseItem* aExcept) const {
    return std::any_of(fItems.begin(), fItems.end(),
                       [&](const auto& item) { return item.get() != aExcept && AnsiSameText(item->ID(), aID); });
}

void TKZVBaseLabel::SortItemsZLayer() {
    if (!fLayerZOrder || fLayers.size() < 2) return;
    // The sort is stable, so items on the same layer keep their order. A on layer 2, B on layer 1
    // and C on layer 2 become B, A, C.
    std::stable_sort(fItems.begin(), fItems.end(),
                     [&](const auto& a, const auto& b) { return LayerIdx(a->Layer()) < LayerIdx(b->Layer()); });
}

void TKZVBaseLabel::SetLayerZOrder(bool aValue) {
    if (aValue == fLayerZOrder) return;
    fLayerZOrder = aValue;
    // Switching the option on sorts at once. Switching it off leaves the items in their sorted
    // order; the earlier order is not restored.
    SortItemsZLayer();
}

// Counts from 1 like GetItem, but 0 or an index past the end throws instead of giving null.
TKZVBaseItem* TKZVBaseLabel::GetSelection(int32_t Index) const {
    if (Index < 1 || Index > SelectionCount())
        throw EArgumentOutOfRangeException(QStringLiteral("Selection index %1 out of range").arg(Index));
    return fSelection[static_cast<size_t>(Index - 1)];
}

// Just the first selected item counts; a text further back in the selection is not found.
IKZVText* TKZVBaseLabel::GetTextObject() const {
    if (fSelection.empty() || fSelection.front()->ItemType() != TKZVItemType::itText) return nullptr;
    return dynamic_cast<IKZVText*>(fSelection.front());
}

// Layers

TKZVLayer* TKZVBaseLabel::GetLayer(int32_t Index) const { return At(fLayers, Index); }

// The vector holds pointers, so the returned reference stays valid when the list grows or is
// reordered.
TKZVLayer& TKZVBaseLabel::AdoptLayer(std::unique_ptr<TKZVLayer> aLayer) {
    fLayers.push_back(std::move(aLayer));
    return *fLayers.back();
}

TKZVLayer& TKZVBaseLabel::AddLayer() {
    TKZVLayer& layer = TKZVLayer::Create(*this);
    layer.SetName(TKZVMsg::GetInfoValue(QStringLiteral("NewLayer")));
    return layer;
}

// 0-based, so GetLayer needs the result plus 1. A layer that is not in the list gives -1.
int32_t TKZVBaseLabel::LayerIdx(const TKZVLayer* aLayer) const { return IndexOf(fLayers, aLayer); }

bool TKZVBaseLabel::ExchangeLayers(int32_t aIdx1, int32_t aIdx2) {
    // Both indexes count from 1. The base layer keeps its place, so 1 is refused just like an
    // index past the end.
    if (aIdx1 <= 1 || aIdx2 <= 1 || aIdx1 > LayersCount() || aIdx2 > LayersCount()) return false;
    std::swap(fLayers[static_cast<size_t>(aIdx1 - 1)], fLayers[static_cast<size_t>(aIdx2 - 1)]);
    // The sort goes by the position of the layers, which has just changed.
    SortItemsZLayer();
    return true;
}

bool TKZVBaseLabel::SetActiveLayer(int32_t aIdx) {
    // The argument counts from 1 and the field from 0: passing 3 stores 2. False also means that
    // the layer was active already.
    if (aIdx - 1 == fActiveLayer || aIdx < 1 || aIdx > LayersCount()) return false;
    fActiveLayer = aIdx - 1;
    return true;
}

TKZVLayer& TKZVBaseLabel::ActiveLayer() const {
    if (fActiveLayer < 0 || fActiveLayer >= LayersCount())
        throw EArgumentOutOfRangeException(QStringLiteral("Active layer %1 out of range").arg(fActiveLayer));
    return *fLayers[static_cast<size_t>(fActiveLayer)];
}

bool TKZVBaseLabel::DeleteLayer(int32_t aIdx) {
    // Asking for the base layer is a plain refusal, while an index outside the list is an error.
    if (aIdx == 1) return false;
    if (aIdx < 1 || aIdx > LayersCount())
        throw EArgumentOutOfRangeException(QStringLiteral("Layer %1 out of range").arg(aIdx));
    const int32_t index = aIdx - 1;
    // Must come before the erase: it finds the items by the address of the layer that goes.
    RehomeItems(fLayers[static_cast<size_t>(index)].get());
    // Keeps the same layer active. With index 3 active, deleting index 1 moves it to 2. If the
    // active layer itself goes, the base layer becomes active.
    if (index == fActiveLayer)
        fActiveLayer = 0;
    else if (index < fActiveLayer)
        --fActiveLayer;
    fLayers.erase(fLayers.begin() + index);
    SortItemsZLayer();
    return true;
}

// aRecord is read as the current file version, so it must have been written in that format.
TKZVLayer& TKZVBaseLabel::InsertLayer(int32_t aIdx, const QByteArray& aRecord) {
    TBinaryReader bR(aRecord);
    TKZVLayer& layer = TKZVLayer::CreateFromData(*this, kKZVFileVersion, bR);
    // The new layer is already counted here, so an index that is too large leaves it at the end.
    const int32_t index = std::clamp(aIdx, 1, LayersCount()) - 1;
    // The layer was added last and is rotated into place. With A, B, C and aIdx 2 the list A, B,
    // C, N becomes A, N, B, C.
    std::rotate(fLayers.begin() + index, fLayers.end() - 1, fLayers.end());
    // Layers from the insertion point on moved up by one, so in that example an active B goes from
    // index 1 to 2. If the new layer stays last, nothing moved.
    if (index <= fActiveLayer && index < LayersCount() - 1) ++fActiveLayer;
    SortItemsZLayer();
    return layer;
}

// Items on a layer that goes move to the first remaining layer.
void TKZVBaseLabel::RehomeItems(const TKZVLayer* aGone) {
    // Stays null when aGone is the only layer. The layer must still be in the list or at least be
    // known by its address, which is all that is compared.
    TKZVLayer* home = nullptr;
    for (const auto& layer : fLayers)
        if (layer.get() != aGone) {
            home = layer.get();
            break;
        }
    // Previews hold layer pointers too. The field is written directly and not through a setter.
    for (auto* list : {&fItems, &fPreview})
        for (auto& item : *list)
            if (item->Layer() == aGone) item->fLayer = home;
}

void TKZVBaseLabel::GetLayersNames(QStringList& List) const {
    List.clear();
    for (const auto& layer : fLayers) List.append(layer->Name());
}

// Through the items' recording setters, fonts through the font interface: one
// update bracket, one step whose undo gives the items back.
void TKZVBaseLabel::ApplyLayer(const TKZVLayer& aLayer, TKZVLayerApply aWhat) {
    if (aWhat == TKZVLayerApply::laColor) return;  // a layer's colour reaches only new items
    BeginUpdate(true);
    for (const auto& item : fItems) {
        if (item->Layer() != &aLayer) continue;
        // Either cast gives null for an item without a background or a font, and those values are
        // then skipped.
        auto* area = dynamic_cast<TKZV2DItem*>(item.get());
        auto* font = dynamic_cast<IKZVFont*>(item.get());
        switch (aWhat) {
            case TKZVLayerApply::laColor: break;
            case TKZVLayerApply::laBackColor:
                if (area) area->SetBackColor(aLayer.BackColor());
                break;
            case TKZVLayerApply::laFontColor:
                if (font) font->SetFontColor(aLayer.FontColor());
                break;
            case TKZVLayerApply::laValues:
                item->SetColor(aLayer.Color());
                item->SetPenWidth(aLayer.PenWidth());
                if (area) area->SetBackColor(aLayer.BackColor());
                if (font) {
                    font->SetFontColor(aLayer.FontColor());
                    font->SetFontName(aLayer.FontName());
                    font->SetFontHeight(aLayer.FontHeight());
                    font->SetBold(aLayer.Bold());
                    font->SetItalic(aLayer.Italic());
                    font->SetUnderline(aLayer.Underline());
                }
                break;
        }
    }
    EndUpdate();
}

// Dimension styles

TKZVDimStyle* TKZVBaseLabel::GetDimStyle(int32_t Index) const { return At(fDimStyles, Index); }

// Counts from 0 and throws outside the list, whereas GetDimStyle counts from 1 and gives null past
// the end.
const TKZVDimStyle& TKZVBaseLabel::DimStyleAt(int aIndex) const {
    if (aIndex < 0 || aIndex >= DimStylesCount())
        throw EArgumentOutOfRangeException(QStringLiteral("Dimension style %1 out of range").arg(aIndex));
    return *fDimStyles[static_cast<size_t>(aIndex)];
}

TKZVDimStyle& TKZVBaseLabel::AdoptDimStyle(std::unique_ptr<TKZVDimStyle> aStyle) {
    fDimStyles.push_back(std::move(aStyle));
    return *fDimStyles.back();
}

TKZVDimStyle& TKZVBaseLabel::ActiveDimStyle() const {
    if (fActiveDimStyle < 0 || fActiveDimStyle >= DimStylesCount())
        throw EArgumentOutOfRangeException(
            QStringLiteral("Active dimension style %1 out of range").arg(fActiveDimStyle));
    return *fDimStyles[static_cast<size_t>(fActiveDimStyle)];
}

int32_t TKZVBaseLabel::DimIdx(const TKZVDimStyle* aDimStyle) const { return IndexOf(fDimStyles, aDimStyle); }

// Counts from 0, unlike SetActiveLayer. False means out of range or already active.
bool TKZVBaseLabel::SetActiveDimStyle(int aIdx) {
    if (aIdx == fActiveDimStyle || aIdx < 0 || aIdx >= DimStylesCount()) return false;
    fActiveDimStyle = aIdx;
    return true;
}

// Case is ignored and the active style is passed over, so false means either an unknown name or
// that the style is already active.
bool TKZVBaseLabel::SetActiveDimStyle(const QString& aName) {
    for (int32_t i = 0; i < DimStylesCount(); ++i)
        if (AnsiSameText(fDimStyles[static_cast<size_t>(i)]->Name(), aName) && i != fActiveDimStyle) {
            fActiveDimStyle = i;
            return true;
        }
    return false;
}

TKZVDimStyle* TKZVBaseLabel::DimStyleByID(int16_t aID) const {
    for (const auto& style : fDimStyles)
        if (style->ID() == aID) return style.get();
    return nullptr;
}

void TKZVBaseLabel::GetDimStylesNames(QStringList& List) const {
    List.clear();
    for (const auto& style : fDimStyles) List.append(style->Name());
}

void TKZVBaseLabel::ResetDimStyles() {
    for (const auto& style : fDimStyles) style->ClearChanged();
}

// Counters

TKZVCounter* TKZVBaseLabel::GetCounter(int32_t Index) const { return At(fCounters, Index); }

TKZVCounter& TKZVBaseLabel::AdoptCounter(std::unique_ptr<TKZVCounter> aCounter) {
    fCounters.push_back(std::move(aCounter));
    return *fCounters.back();
}

TKZVCounter* TKZVBaseLabel::FindCounter(const QString& coName) const {
    for (const auto& counter : fCounters)
        if (AnsiSameText(counter->Name, coName)) return counter.get();
    return nullptr;
}

// aCounter is left out of the search, so a counter can be checked under its own name.
bool TKZVBaseLabel::CounterName(const QString& coName, const TKZVCounter* aCounter) const {
    return std::any_of(fCounters.begin(), fCounters.end(),
                       [&](const auto& c) { return c.get() != aCounter && AnsiSameText(c->Name, coName); });
}

bool TKZVBaseLabel::RemoveCounter(TKZVCounter* aCounter) {
    const int32_t index = IndexOf(fCounters, aCounter);
    // A pointer that is not in the list is turned away before it is dereferenced.
    if (index < 0) return false;
    // The items are unbound first, while the counter and its name still exist.
    UnbindItems(TKZVFillType::ftCounter, aCounter->Name);
    fCounters.erase(fCounters.begin() + index);
    return true;
}

void TKZVBaseLabel::ResetActiveCounters() {
    for (const auto& counter : fCounters)
        if (counter->Active()) counter->Reset();
}

// By the binding the file holds, whether the data is linked or not. The
// removal it follows records no step, so neither does it: an undo would bind
// the items again to a name the label no longer holds.
void TKZVBaseLabel::UnbindItems(TKZVFillType aFill, const QString& aName) {
    // Remembered so that recording is switched on again only if it was on before, both after
    // normal completion and when a setter throws.
    const bool recording = fOptions.Contains(TKZorvekOption::loUndoRedo);
    fOptions.Exclude(TKZorvekOption::loUndoRedo);
    try {
        for (const auto& item : fItems) {
            auto* data = dynamic_cast<IKZVData*>(item.get());
            if (data && data->StoredFillType() == aFill && data->FillName() == aName)
                data->SetData(TKZVFillType::ftNone, QString(), QString());
        }
    } catch (...) {
        if (recording) fOptions.Include(TKZorvekOption::loUndoRedo);
        throw;
    }
    if (recording) fOptions.Include(TKZorvekOption::loUndoRedo);
}

// Library symbols

TKZVBaseLibSymbol* TKZVBaseLabel::GetSymbol(int32_t Index) const { return At(fSymbols, Index); }

// Null means that the label took the symbol, or that it was freed because its GUID is already
// there. The symbol comes back to the caller just when the GUID exists and aDeleteIfExists is
// false.
std::unique_ptr<TKZVBaseLibSymbol> TKZVBaseLabel::AddSymbol(std::unique_ptr<TKZVBaseLibSymbol> aSymbol,
                                                            bool aDeleteIfExists) {
    if (!aSymbol) return nullptr;
    // This also makes the symbol already present the current one, so either way the label ends
    // with that GUID selected.
    if (SelectSymbolByGuid(aSymbol->Guid())) {
        if (aDeleteIfExists) aSymbol.reset();
        return aSymbol;
    }
    fSymbols.push_back(std::move(aSymbol));
    fCurrentLibSym = fSymbols.back().get();
    fCurrentLibSym->CalcBounds();
    fCurrentLibSym->CalcOrigin();
    return nullptr;
}

// Runs through the whole list, so the last match would win, whereas FindSymbolByGuid takes the
// first. Without a match the current symbol stays.
bool TKZVBaseLabel::SelectSymbolByGuid(const QString& aGuid) {
    bool found = false;
    for (const auto& symbol : fSymbols)
        if (AnsiSameText(symbol->Guid(), aGuid)) {
            fCurrentLibSym = symbol.get();
            found = true;
        }
    return found;
}

bool TKZVBaseLabel::FindSymbolByGuid(const QString& aGuid) {
    TKZVBaseLibSymbol* symbol = SymbolOfGuid(aGuid);
    if (symbol) fCurrentLibSym = symbol;
    return symbol != nullptr;
}

TKZVBaseLibSymbol* TKZVBaseLabel::SymbolOfGuid(const QString& aGuid) const {
    for (const auto& symbol : fSymbols)
        if (AnsiSameText(symbol->Guid(), aGuid)) return symbol.get();
    return nullptr;
}

// The label does not take ownership of aValue. Null deselects the symbol.
void TKZVBaseLabel::SetCurrentLibSym(TKZVBaseLibSymbol* aValue) {
    if (fCurrentLibSym && aValue == fCurrentLibSym) return;
    fCurrentLibSym = aValue;
    if (aValue) {
        aValue->CalcBounds();
        aValue->CalcOrigin();
    }
}

// Editor action

TKZVEdAction TKZVBaseLabel::Action() const { return TEdActions::EdCurAction(); }
TKZVEdState TKZVBaseLabel::EditorState() const { return TEdActions::EdState(); }

void TKZVBaseLabel::SetAction(TKZVEdAction aValue) {
    // Runs before the tests below, so an open group or paused drag ends even if the action is then
    // refused or unchanged.
    EndGroupAndPausedDrag();
    // Editing text needs a text as the first selected item; otherwise the action stays as it was.
    if (aValue == TKZVEdAction::eaEdText &&
        (fSelection.empty() || fSelection.front()->ItemType() != TKZVItemType::itText))
        return;
    // Observers are told on each call, even if this action is already current, because the symbol
    // to place may have changed. Other actions return early when nothing changes.
    if (aValue == TKZVEdAction::eaSymbol) {
        if (aValue != Action()) {
            TEdActions::SetCurAction(aValue, fInfo);
            FireInfoEvent(true);
        }
        NotifyObservers(TKZVChangeCode::ccSymbol);
        return;
    }
    if (aValue == Action()) return;
    TEdActions::SetCurAction(aValue, fInfo);
    NotifyObservers(TKZVChangeCode::ccAction);
    FireInfoEvent(true);
}

void TKZVBaseLabel::LastAction() {
    EndGroupAndPausedDrag();
    TEdActions::SetLastAction(fInfo);
    ClearSelection(true);
    // The previous action may have been placing a symbol that has since gone, so observers are
    // told when there is none to place.
    if (Action() == TKZVEdAction::eaSymbol && !fCurrentLibSym) NotifyObservers(TKZVChangeCode::ccSymbol);
}

// The action is reset before the observers are told, so they already see the new state when they
// ask for it.
void TKZVBaseLabel::ResetAction() {
    EndGroupAndPausedDrag();
    TEdActions::Reset(fInfo);
    ClearSelection(false);
    NotifyObservers(TKZVChangeCode::ccActionReset);
    FireInfoEvent(true);
}

// The point-move notification goes out before the test on editors, so observers get it even when
// the info event is held back. With checkEditors false the event is sent regardless of
// fConEditors.
void TKZVBaseLabel::FireInfoEvent(bool checkEditors) {
    const TKZVMoveType move = TEdActions::EdMoveType();
    if (Action() == TKZVEdAction::eaMove &&
        (move == TKZVMoveType::mtBezier || move == TKZVMoveType::mtBezierCtrl || move == TKZVMoveType::mtPolyPoint))
        NotifyObservers(TKZVChangeCode::ccPointMove);
    if (checkEditors && !fConEditors) return;
    Fire(OnInfoMsg, this, fInfo.aAction, fInfo.sState);
}
