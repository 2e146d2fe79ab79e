/*
 * Owns a label's elements, counters and settings parts, and passes changes on to an editor when
 * one is attached. Without an editor, repaint and inspector requests do nothing, and the label
 * itself holds the selection and the surface settings. Clearing the label and removing counters
 * are refused during a run. PrepareCounters must come before StepCounters and PositionCounters,
 * which skip counters that are not active. The surface and counter blocks are read in the order
 * their writers use.
 */
#include "legacy/zvbaselab.h"

#include "legacy/zvbaselab_preview.h"
#include "legacy/zvelement_registry.h"
#include "platform/binary_stream.h"
#include "platform/canvas_recording.h"
#include "platform/codepage.h"
#include "platform/text_measurer_qt.h"
#include "platform/ui_services.h"

#include <algorithm>

namespace {

// The first file version that holds a counter block.
constexpr int32_t kCountersVersion = 20;
// The least a counter record takes, 40 bytes in all; ReadCounters hands it to ReadCount along with
// the block's name.
constexpr int32_t kCounterRecordMinSize = 8 + 8 + 4 * 4 + 4 + 4;

}  // namespace

// The parts receive a label still under construction, so their constructors must not rely on its
// other members.
TZVCustomLab::TZVCustomLab()
    : fClasses(&ZVElementClasses()),
      fTitle(std::make_unique<TZVTitle>(*this)),
      fMeasure(std::make_unique<TZVMeasure>(*this)),
      fFrame(std::make_unique<TZVFrame>(*this)),
      fBackSurf(std::make_unique<TZVBackSurf>(*this)),
      fPrintInfo(std::make_unique<TZVPrintInfo>(*this)),
      fAlias(std::make_unique<TZVAlias>(this)),
      fDatasets(std::make_unique<TZVDatasets>(this)) {}

// The editor and selection pointers are dropped first, so nothing below reaches the editor through
// them. Undo steps and counters go while the elements still stand. The elements are then reset one
// by one, because a vector does not promise the order in which it destroys its items.
TZVCustomLab::~TZVCustomLab() {
    fDestroying = true;
    fEditor = nullptr;
    fSelected = nullptr;
    ClearUndoRedo();
    ClearCounters();
    for (auto& element : fElements) element.reset();  // in list order
}

// Copies settings and options; elements, counters, datasets and the attached editor stay the
// label's own. The label counts as modified afterwards even when all values were equal.
void TZVCustomLab::Assign(const TZVCustomLab& aSource) {
    if (&aSource == this) return;
    fFrame->Assign(*aSource.fFrame);
    fBackSurf->Assign(*aSource.fBackSurf);
    fPrintInfo->Assign(*aSource.fPrintInfo);
    fTitle->Assign(*aSource.fTitle);
    fMeasure->Assign(*aSource.fMeasure);
    fUnits = aSource.fUnits;
    SetOnlyBitmap(aSource.fOnlyBitmap);
    OpenCloseData = aSource.OpenCloseData;
    MarkEmptyImage = aSource.MarkEmptyImage;
    GridNotDrawFields = aSource.GridNotDrawFields;
    CheckBounds = aSource.CheckBounds;
    SetModified(true);
}

// Parts are told apart by address, so a part of another label, or one not listed here, changes
// nothing.
void TZVCustomLab::PartAssigned(const void* aPart) {
    if (aPart == fMeasure.get() || aPart == fFrame.get() || aPart == fTitle.get() || aPart == fBackSurf.get() ||
        aPart == fPrintInfo.get())
        SetModified(true);
}

void TZVCustomLab::Loaded() {
    TComponent::Loaded();
    // Pending measures must be in place before the state is taken as saved, or they would count as
    // a later change.
    fMeasure->ApplyPending();
    ClearUndoRedo();
    TakeAsSaved({});
}

// Null leaves the part as it is. The value is assigned into the existing part, which is not
// replaced, so the address PartAssigned compares stays the same. The four setters below work
// alike.
void TZVCustomLab::SetMeasure(const TZVMeasure* aValue) {
    if (aValue) fMeasure->Assign(*aValue);
}

void TZVCustomLab::SetFrame(const TZVFrame* aValue) {
    if (aValue) fFrame->Assign(*aValue);
}

void TZVCustomLab::SetTitle(const TZVTitle* aValue) {
    if (aValue) fTitle->Assign(*aValue);
}

void TZVCustomLab::SetBackSurf(const TZVBackSurf* aValue) {
    if (aValue) fBackSurf->Assign(*aValue);
}

void TZVCustomLab::SetPrintInfo(const TZVPrintInfo* aValue) {
    if (aValue) fPrintInfo->Assign(*aValue);
}

void TZVCustomLab::SetUnits(TZVUnits aValue) {
    if (aValue != fUnits) SetModified(true);
    fUnits = aValue;
    // With an editor, the surface and inspector are brought up to date even when the unit is the
    // same as before.
    if (!fEditor) return;
    fEditor->PutAlignX(false, fBackSurf->AlignX());
    fEditor->PutAlignY(false, fBackSurf->AlignY());
    fEditor->SetRulerUnits(aValue);
    fEditor->InvalidateInspector();
}

// An inch is 2540 hundredths of a millimetre and a centimetre 1000; any other unit is taken as
// millimetres. So 1.5 inches give 3810. Results beyond 32 bits are clamped.
int32_t TZVCustomLab::UnitsToHundredths(long double aX) const {
    switch (fUnits) {
        case TZVUnits::unINCH: return ZVClamp32(ZVRoundEven(aX * 254.0L * 10.0L));
        case TZVUnits::unCM: return ZVClamp32(ZVRoundEven(aX * 100.0L * 10.0L));
        default: return ZVClamp32(ZVToHundredths(aX));
    }
}

// The inverse of UnitsToHundredths: 3810 gives 1.5 inches, 3.81 centimetres or 38.1 millimetres.
long double TZVCustomLab::HundredthsToUnits(int32_t aN) const {
    switch (fUnits) {
        case TZVUnits::unINCH: return aN / 2540.0L;
        case TZVUnits::unCM: return aN / 1000.0L;
        default: return aN / 100.0L;
    }
}

// aKind picks what is painted: 0 everything, 1 the background, 2 the elements, 3 the selection, 4
// the elements, 5 the selection and 6 both of these, where 4 to 6 also rebuild the reference
// lines. Other values set no flag but still update the selection.
void TZVCustomLab::RequestRepaint(int32_t aKind, bool aInspect, const QString& aPropName) {
    if (!fEditor) return;
    const bool background = aKind == 0 || aKind == 1;
    const bool elements = aKind == 0 || aKind == 2 || aKind == 4 || aKind == 6;
    const bool selection = aKind == 0 || aKind == 3 || aKind == 5 || aKind == 6;
    if (background) fBackSurf->NeedPaint = true;
    if (elements) fEditor->PaintEle = true;
    if (selection) fEditor->PaintSel = true;
    if (aKind >= 4 && aKind <= 6) fEditor->BuildRefLines();
    // The flags above are already set, so a request made while Draw is off is remembered and only
    // the update is skipped.
    if (!fEditor->Draw) return;
    fEditor->UpdateSelection(aInspect, aPropName);
    // Coordinates make sense for a single element only; GetSelected counts from 1.
    if (fEditor->SelectedCount() != 1) return;
    if (const TZVElement* element = fEditor->GetSelected(1))
        fEditor->SetCoorSelect(element->X1(), element->Y1(), element->X2(), element->Y2());
}

void TZVCustomLab::RefreshInspectorRow(const QString& aPropName) {
    if (fEditor && fEditor->HasInspector()) fEditor->RefreshInspectorRow(StringToAnsi(aPropName));
}

// With an editor the selection is the editor's business and fSelected is not set here.
void TZVCustomLab::SetSelected(TZVElement* aValue) {
    if (fEditor)
        fEditor->Select(aValue);
    else
        fSelected = aValue;
}

void TZVCustomLab::AddSelectMark(uint16_t aTipo, TZVIntPoint aPos1, TZVIntPoint aPos2) {
    fSelectArray.push_back({aTipo, aPos1, aPos2});
}

void TZVCustomLab::AddRefMark(uint16_t aTipo, TZVIntPoint aPos1, TZVIntPoint aPos2) {
    fRefArray.push_back({aTipo, aPos1, aPos2});
}

void TZVCustomLab::AddMarker(uint16_t aTipo, TZVIntPoint aPos, bool aSelected) {
    (aSelected ? fSymbolSelArray : fSymbolArray).push_back({aTipo, aPos});
}

void TZVCustomLab::ClearMarks() {
    fSelectArray.clear();
    fRefArray.clear();
    fSymbolArray.clear();
    fSymbolSelArray.clear();
}

// PrepareCounters holds references to counters and bindings while host code runs; deleting them
// from there would leave it with dangling ones.
void TZVCustomLab::CheckNoRun() const {
    if (RunOn()) throw EZvError(QString::fromLatin1(ZVRunOnMessage));
}

void TZVCustomLab::CheckNoRunAnswer() const {
    if (RunAsksHost()) throw EZvError(QString::fromLatin1(ZVRunOnMessage));
}

// Cannot be undone, as the history is emptied first. The elements go from last to first, and the
// loop relies on Disown shortening the list each time.
void TZVCustomLab::Clear() {
    CheckNoRun();
    ClearUndoRedo();
    fSelected = nullptr;
    // The editor lets go of its selection while the elements still stand.
    if (fEditor) fEditor->ClearSelection();
    while (!fElements.empty()) Disown(fElements.end() - 1);
    if (!fEditor) return;
    fEditor->PaintEle = true;
    fEditor->PaintSel = true;
    fEditor->UpdateEditor(true);
}

// TakeAsSaved comes last because the steps before it can mark the label as modified.
void TZVCustomLab::NewLabel() {
    CheckNoRun();
    ClearCounters();
    fPrintInfo->SetNumLabs(1);
    fPrintInfo->SetFirstLab(1);
    fPrintInfo->SetLastLab(1);
    SetLinkData(false);
    Clear();
    TakeAsSaved({});
}

// Counters are numbered from 1, so 1 is fCounters[0]; 0, negative numbers and those above the
// count give null.
TZVCounter* TZVCustomLab::GetCounter(int32_t aCounterNo) const {
    if (aCounterNo < 1 || aCounterNo > CounterCount()) return nullptr;
    return fCounters[size_t(aCounterNo - 1)].get();
}

// Case is ignored, and among equal names the first counter wins.
TZVCounter* TZVCustomLab::FindCounter(const QString& aName) const {
    for (const auto& counter : fCounters)
        if (counter->Name.compare(aName, Qt::CaseInsensitive) == 0) return counter.get();
    return nullptr;
}

// Takes ownership. The reference survives later additions, since the list holds pointers and not
// the counters themselves, but ends when the counter is removed.
TZVCounter& TZVCustomLab::AddCounter(std::unique_ptr<TZVCounter> aCounter) {
    fCounters.push_back(std::move(aCounter));
    SetModified(true);
    return *fCounters.back();
}

void TZVCustomLab::ClearCounters() {
    CheckNoRun();
    if (!fCounters.empty()) SetModified(true);
    while (!fCounters.empty()) fCounters.pop_back();
}

bool TZVCustomLab::RemoveCounter(TZVCounter* aCounter) {
    CheckNoRun();
    const auto it =
        std::find_if(fCounters.begin(), fCounters.end(), [aCounter](const auto& c) { return c.get() == aCounter; });
    if (it == fCounters.end()) return false;
    // Gathered before any is unbound: the undo group needs their number, and Unbind alters the
    // binding this test reads.
    std::vector<TZVElement*> bound;
    for (const auto& element : fElements) {
        const TZVDataBinding* binding = element->DataBinding();
        if (binding && binding->IsCounter && binding->FieldName == aCounter->Name) bound.push_back(element.get());
    }
    {
        std::optional<TZVUndoGroup> step;  // one for all
        // The group ends with this block, before the counter is erased.
        if (fElementsAfected > 0 && !bound.empty()) step.emplace(*this, bound.size());
        for (TZVElement* element : bound) element->Unbind();
    }
    // Destroys the counter, so the caller's aCounter is no longer valid.
    fCounters.erase(it);
    SetModified(true);
    return true;
}

// Returns the largest result of the counters' Prepare, or 0 without counters.
int32_t TZVCustomLab::PrepareCounters() {
    const TZVRunOn run(*this);
    if (fCounters.empty()) return 0;
    // Cleared first, so that a counter no element uses is not left active from an earlier run.
    for (auto& counter : fCounters) counter->Active = false;
    int32_t longest = 0;
    int16_t order = 1;
    // The elements the run began with: host code may add more.
    const size_t elements = fElements.size();
    // An index stays good when the list grows during a callback, where an iterator might not.
    for (size_t i = 0; i < elements; ++i) {
        const TZVDataBinding* binding = fElements[i]->DataBinding();
        if (!binding || !binding->Data) continue;
        TZVCounter* counter = FindCounter(binding->FieldName);
        if (!counter) continue;
        // The counter's own range, which goes to Prepare unless a host handler is there to be
        // asked first.
        int64_t from = counter->NumFrom;
        int64_t to = counter->NumTo;
        if (OnAskDataCounter) {
            const TZVRunAnswer answer(*this, false);
            OnAskDataCounter(*counter, StringToAnsi(counter->Name), from, to);
        }
        longest = std::max(longest, counter->Prepare(from, to));
        // A counter bound to several elements is prepared for each and keeps its last number: for
        // elements bound to A, B, A, counter A ends at 3 and B at 2.
        counter->Pos = order++;
    }
    return longest;
}

void TZVCustomLab::StepCounters() {
    for (auto& counter : fCounters)
        if (counter->Active) counter->StepOn();
}

void TZVCustomLab::PositionCounters(int32_t aLabelNo) {
    for (auto& counter : fCounters)
        if (counter->Active) counter->MoveTo(aLabelNo);
}

void TZVCustomLab::SetLinkData(bool aValue) {
    if (aValue != fDaBa) SetModified(true);
    fDaBa = aValue;
    // Turning the link off clears this too; turning it on leaves it as it is.
    if (!aValue) fVaDa = false;
}

void TZVCustomLab::SetDataAccessType(TZVDataAccessType aValue) {
    if (aValue == fDataAccessType) return;
    if (aValue == TZVDataAccessType::daBDEAlias) {
        UIServices().ShowMessage(QStringLiteral("64-bit Platform don't let BDE"));
        aValue = TZVDataAccessType::daNone;
    }
    // Compared again because a refused alias has become daNone, which may be the current type and
    // then changes nothing.
    if (aValue != fDataAccessType) SetModified(true);
    fDataAccessType = aValue;
}

QString TZVCustomLab::PictureFilter() const {
    if (fOnlyBitmap) return QStringLiteral("Bitmaps (*.bmp)|*.bmp");
    return QStringLiteral(
        "All (*.jpg;*.jpeg;*.bmp;*.gif;*.png;*.wmf;*.emf)|*.jpg;*.jpeg;*.bmp;*.gif;*.png;*.wmf;*.emf|"
        "JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|GIF image (*.gif)|*.gif|"
        "PNG image (*.png)|*.png |WMF Metafile (*.wmf)|*.wmf|EMF Enhanced Metafile (*.emf)|*.emf");
}

// Must be called while the old editor still exists, since detaching reads its settings. Swapping
// one editor for another keeps none of them.
void TZVCustomLab::SetEditor(TZVCustomEditor* aValue) {
    // Without its surface, the label writes the surface's settings as it left them.
    if (fEditor && !aValue) fFileSurface = {fEditor->Snap, fEditor->Grid, fEditor->SelColor, ShowMargins};
    fEditor = aValue;
}

void TZVCustomLab::WriteSurfaceData(TBinaryWriter& aWriter) const {
    // Without a surface, those of the file read: a file read and saved keeps them.
    const TZVGrid& grid = fEditor ? fEditor->Grid : fFileSurface.Grid;
    aWriter.WriteInt32(static_cast<int32_t>(grid.Color));
    aWriter.WriteInt32(grid.IncX);
    aWriter.WriteInt32(grid.IncY);
    aWriter.WriteBoolean(grid.Show);
    aWriter.WriteBoolean(fEditor ? ShowMargins : fFileSurface.ShowMargins);
    aWriter.WriteInt32(static_cast<int32_t>(fEditor ? fEditor->SelColor : fFileSurface.SelColor));
}

// Follows the field order of WriteSurfaceData. Snap is not in the record, so fFileSurface keeps
// the one it had.
void TZVCustomLab::ReadSurfaceData(int32_t aVersion, TBinaryReader& aReader) {
    TZVGrid grid;
    grid.Color = static_cast<TColor>(aReader.ReadInt32());
    grid.IncX = ZVReadLength(aReader, aVersion);
    grid.IncY = ZVReadLength(aReader, aVersion);
    grid.Show = aReader.ReadBoolean();
    fFileSurface.ShowMargins = aReader.ReadBoolean();  // ShowMargins stays the document's
    fFileSurface.SelColor = static_cast<TColor>(aReader.ReadInt32());
    fFileSurface.Grid = grid;
    ApplyFileSurface();
}

void TZVCustomLab::ApplyFileSurface() {
    // Without an editor the values wait in fFileSurface, from which WriteSurfaceData takes them.
    if (!fEditor) return;
    fEditor->Snap = fFileSurface.Snap;
    fEditor->Grid = fFileSurface.Grid;
    fEditor->SelColor = fFileSurface.SelColor;
}

void TZVCustomLab::WriteCounters(TBinaryWriter& aWriter) const {
    aWriter.WriteInt32(CounterCount());
    for (const auto& counter : fCounters) counter->WriteData(aWriter);
}

// Older files have no such block, so nothing may be read for them. The counters are added to those
// already present, and each addition marks the label as modified.
void TZVCustomLab::ReadCounters(int32_t aVersion, TBinaryReader& aReader) {
    if (aVersion < kCountersVersion) return;
    const int32_t count = aReader.ReadCount("counters", kCounterRecordMinSize);
    for (int32_t i = 0; i < count; ++i) {
        auto counter = std::make_unique<TZVCounter>();
        counter->ReadData(aReader);
        AddCounter(std::move(counter));
    }
}

// The qualifier is stripped from a copy of the name before comparing, case ignored; the first
// match wins, and -1 means none.
int32_t TZVCustomLab::GetDatasetIndex(const QString& aName) const {
    QString base = aName;
    ZVStripQualifier(base);
    for (int32_t i = 0; i < fDatasets->Count(); ++i)
        if (fDatasets->Items(i).BaseName.compare(base, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// An unknown caption is returned unchanged with aTbIdx at -1, which is how a caller tells it from
// a table that was found.
QString TZVCustomLab::GetTableName(const QString& aCaption, int32_t& aTbIdx) const {
    aTbIdx = -1;
    for (int32_t i = 0; i < fDatasets->Count(); ++i) {
        const TZVDatasetItem& item = fDatasets->Items(i);
        if (item.Caption.compare(aCaption, Qt::CaseInsensitive) != 0) continue;
        aTbIdx = i;
        return item.BaseName;
    }
    return aCaption;
}
