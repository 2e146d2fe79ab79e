#pragma once

#include "legacy/zvbaselab_backsurf.h"
#include "legacy/zvbaselab_counter.h"
#include "legacy/zvbaselab_data.h"
#include "legacy/zvbaselab_frame.h"
#include "legacy/zvbaselab_measure.h"
#include "legacy/zvbaselab_printinfo.h"
#include "legacy/zvbaselab_title.h"
#include "legacy/zveditor.h"
#include "legacy/zvelement.h"
#include "legacy/zvtypes.h"
#include "legacy/zvutils.h"
#include "platform/canvas_types.h"
#include "platform/component.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class QIODevice;
class TCanvas;
class TPrinter;
class TRecordingCanvas;
class TQtTextMeasurer;
class TTextMeasurer;
class TZVElementClasses;
struct TRecordedPage;
struct TZVPagePreview;

// A mark the design surface paints: a selection or reference mark spans two
// points, a data-binding marker sits at one.
struct TZVSel {
    uint16_t Tipo = 0;
    TZVIntPoint Pos1;
    TZVIntPoint Pos2;
    friend bool operator==(const TZVSel&, const TZVSel&) = default;
};

struct TZVSim {
    uint16_t Tipo = 0;
    TZVIntPoint Pos;
};

// The design-surface settings a label file holds.
struct TZVSurfaceSettings {
    uint8_t Snap = 0;
    TZVGrid Grid;
    TColor SelColor = 0;
    bool ShowMargins = false;
};

// A world transform (eM11, eM12, eM21, eM22, eDx, eDy).
struct TZVXForm {
    float eM11 = 1, eM12 = 0, eM21 = 0, eM22 = 1, eDx = 0, eDy = 0;
    friend bool operator==(const TZVXForm&, const TZVXForm&) = default;
};

// Kinds of TZVCustomLab::RequestRepaint used by the page setup, and after an
// element is put back from its record.
namespace ZVRepaint {
inline constexpr int32_t All = 0;
inline constexpr int32_t Background = 1;
inline constexpr int32_t Elements = 2;
inline constexpr int32_t Restored = 6;
}  // namespace ZVRepaint

// Where the file a label last saved or read lies in its undo lists: the undo
// count at which the label holds it again, none when no undo or redo gives it
// back. Serial tells it from the position after a later save or read, or after
// a change that no step holds.
struct TZVSavedPosition {
    std::optional<int32_t> At;
    uint32_t Serial = 0;
};

// The undo and redo lists of a label as they stood, to be put back whole,
// and where the saved file lay in them. Equal when they hold the same steps.
struct TZVUndoLists {
    std::vector<QByteArray> Undo;
    std::vector<QByteArray> Redo;
    TZVSavedPosition Saved;
    friend bool operator==(const TZVUndoLists& aA, const TZVUndoLists& aB) {
        return aA.Undo == aB.Undo && aA.Redo == aB.Redo;
    }
};

class TZVCustomLab;
using TZVPrintTextEvent = std::function<void(TZVCustomLab& aSender, const QByteArray& aID, QString& aText)>;
using TZVPrintTitleEvent = std::function<void(TZVCustomLab& aSender, int32_t aPage, QString& aTitle)>;
using TZVAssignedDataSetEvent = std::function<void(TZVCustomLab& aSender, const QByteArray& aDataSetName)>;
using TZVGetFontListEvent = std::function<void(TZVCustomLab& aSender, QStringList& aList)>;
using TZVNotifyEvent = std::function<void(TZVCustomLab& aSender)>;
using TZVUndoRedoEvent = std::function<void(TZVCustomLab& aSender, bool aUndoEmpty, bool aRedoEmpty)>;
using TZVAskDataCounterEvent =
    std::function<void(TZVCounter& aSender, const QByteArray& aCounterName, int64_t& aNumFrom, int64_t& aNumTo)>;
using TZVAskTextEvent = std::function<void(TZVCustomLab& aSender, int32_t aPos, const QByteArray& aID, QString& aText)>;

// What printing without a printer raises.
inline constexpr const char* ZVNoPrinterMessage = "NO PRINTER TO PRINT ON";
// What a call that would free what a print or a preview draws raises while it runs.
inline constexpr const char* ZVRunOnMessage = "NOT WHILE THE LABEL PRINTS OR PREVIEWS";

// An element's record as the label file stores it (type code first).
QByteArray ZVElementRecord(const TZVElement& aElement);

// An element as an undo step holds it: its record and what no file keeps,
// Locked and its layout cell (a layout's own number). A layout's state holds
// its members' too, which its changes may let go.
struct TZVElementState {
    uint32_t Serial = 0;
    QByteArray Record;
    bool Locked = false;
    int32_t Layout = 0;
    uint16_t Row = 0;
    uint16_t Col = 0;
    std::vector<TZVElementState> Members;
};
TZVElementState ZVElementState(const TZVElement& aElement);
// Appends the serials aState names, its members' too: those a TZVClaimedChanges
// claims for an edit that records aState afterwards.
void ZVAddSerials(const TZVElementState& aState, std::vector<uint32_t>& aSerials);
// The same for aElement as it is now.
void ZVAddSerials(const TZVElement& aElement, std::vector<uint32_t>& aSerials);
// The label as its file would hold it; Modified stays as it was.
QByteArray ZVFileBytes(TZVCustomLab& aLab);

// Modified as an edit found it, given back (RestoreModified) to an edit that left
// what it changed as it found it, unless the saved position moved or was
// lost, or a step was recorded or taken back, meanwhile. Saved or read
// meanwhile, the label is modified when its file differs from the one last
// saved. Taking it costs nothing.
class TZVModifiedAsFound {
public:
    explicit TZVModifiedAsFound(const TZVCustomLab& aLab);
    void RestoreModified(TZVCustomLab& aLab) const;

private:
    bool fModified;
    uint32_t fSaves;   // the label's saves and reads then
    uint32_t fSerial;  // of its saved position then
};

// The label's file and Modified as a dialog that edits the page set-up found
// them. RestoreModifiedByFile leaves the label modified exactly when it was then or its
// file now differs from the file then; a file as found keeps its saved
// position as found.
class TZVFileAsFound {
public:
    explicit TZVFileAsFound(TZVCustomLab& aLab);
    void RestoreModifiedByFile(TZVCustomLab& aLab) const;

private:
    TZVModifiedAsFound fAsFound;
    uint32_t fSaves;
    std::optional<int32_t> fSavedAt;
    int32_t fUndoCount;
    bool fModified;
    QByteArray fFile;
};

// While it lives, a change of one of its elements is the edit's own: the
// edit records those elements afterwards as they were, or puts them back.
// What host code changes elsewhere meanwhile is recorded only by a step.
// Host code's events wait until it ends, so that what host code changes in
// them is not claimed.
class TZVClaimedChanges {
public:
    TZVClaimedChanges(TZVCustomLab& aLab, std::vector<uint32_t> aSerials);
    ~TZVClaimedChanges();
    TZVClaimedChanges(const TZVClaimedChanges&) = delete;
    TZVClaimedChanges& operator=(const TZVClaimedChanges&) = delete;
    // Claims a change of aSerial's element, when it is one of its elements.
    bool ClaimChangeOf(uint32_t aSerial) const;
    bool HasClaimedChanges() const { return fChanged; }

private:
    TZVCustomLab& fLab;
    TZVHostCallsWait fEvents;        // ends after the destructor lets go of the serials
    std::vector<uint32_t> fSerials;  // sorted
    mutable bool fChanged = false;
};

// The legacy label document: page setup, counters, data bindings, elements
// and the link to an optional design surface. Lengths are stored in
// hundredths of a millimetre and shown in the display unit.
class TZVCustomLab : public TComponent {
public:
    // Lifecycle
    TZVCustomLab();
    ~TZVCustomLab() override;
    // Copies page setup (through each part's Assign, picture contents
    // included) and settings; the design-surface link and the owners stay.
    void Assign(const TZVCustomLab& aSource);
    // After streaming in: applies the held-back margins and gaps, clears Modified.
    void Loaded() override;
    bool StreamingIn() const { return ComponentState().Contains(TComponentStateItem::csLoading); }

    // Page setup
    TZVMeasure& Measure() { return *fMeasure; }
    const TZVMeasure& Measure() const { return *fMeasure; }
    TZVFrame& Frame() { return *fFrame; }
    const TZVFrame& Frame() const { return *fFrame; }
    TZVTitle& Title() { return *fTitle; }
    const TZVTitle& Title() const { return *fTitle; }
    TZVBackSurf& BackSurf() { return *fBackSurf; }
    const TZVBackSurf& BackSurf() const { return *fBackSurf; }
    TZVPrintInfo& PrintInfo() { return *fPrintInfo; }
    const TZVPrintInfo& PrintInfo() const { return *fPrintInfo; }
    // Each part assigns itself from the value; the parts themselves stay.
    void SetMeasure(const TZVMeasure* aValue);
    void SetFrame(const TZVFrame* aValue);
    void SetTitle(const TZVTitle* aValue);
    void SetBackSurf(const TZVBackSurf* aValue);
    void SetPrintInfo(const TZVPrintInfo* aValue);

    // Units
    TZVUnits Units() const { return fUnits; }
    void SetUnits(TZVUnits aValue);
    int32_t UnitsToHundredths(long double aX) const;
    long double HundredthsToUnits(int32_t aN) const;

    // Design surface
    TZVCustomEditor* Editor() const { return fEditor; }
    void SetEditor(TZVCustomEditor* aValue);
    bool EditorLinked() const { return fEditor != nullptr; }
    // Kind 0 background and both layers, 1 background, 2 element layer,
    // 3 selection layer; 4, 5 and 6 the element layer, the selection layer or
    // both with the reference lines rebuilt. Nothing without a design surface.
    void RequestRepaint(int32_t aKind, bool aInspect, const QString& aPropName);
    void RefreshInspectorRow(const QString& aPropName);
    TZVElement* Selected() const { return fSelected; }
    void SetSelected(TZVElement* aValue);
    // Called by the design surface when its selection changes.
    void StoreSelected(TZVElement* aValue) { fSelected = aValue; }

    // Drawing targets, in hundredths of a millimetre. The metafile canvas
    // records preview pages and the thumbnail; the printer is the one whose job
    // prints (not owned). DrawTarget chooses by draw type: the design surface's
    // element canvas, the printer's canvas while it prints, the metafile canvas;
    // null for tdMigrate or when the target is missing.
    TRecordingCanvas* MetaCanvas() const { return fMetaCanvas.get(); }
    TRecordingCanvas& OpenMetaCanvas(TTextMeasurer& aMeasurer, TCanvasSize aPixels);  // aMeasurer outlives it
    TRecordedPage CloseMetaCanvas();  // the recorded page; empty without a metafile canvas
    TPrinter* Printer() const { return fPrinter; }
    void SetPrinter(TPrinter* aValue) {
        CheckNoRunAnswer();
        fPrinter = aValue;
    }
    // A printer is set and has a device to print on. Without one the label is
    // designed, previewed and set up all the same; printing raises
    // ZVNoPrinterMessage.
    bool HasPrinter() const;
    TCanvas* PrinterCanvas() const;
    TCanvas* DrawTarget(TZVDrawType aDrawType) const;
    // Measures the texts of elements (sizes, boxes, wrapping): the one set
    // (not owned), else a Qt measurer the label makes when first asked.
    TTextMeasurer& TextMeasurer() const;
    void SetTextMeasurer(TTextMeasurer* aValue) {
        CheckNoRunAnswer();
        fTextMeasurer = aValue;
    }

    // Mark lists
    void AddSelectMark(uint16_t aTipo, TZVIntPoint aPos1, TZVIntPoint aPos2);
    void AddRefMark(uint16_t aTipo, TZVIntPoint aPos1, TZVIntPoint aPos2);
    void ClearRefMarks() { fRefArray.clear(); }
    // The markers of unselected elements; the selection marks with the
    // markers of selected elements.
    void ClearMarkers() { fSymbolArray.clear(); }
    void ClearSelectMarks() {
        fSelectArray.clear();
        fSymbolSelArray.clear();
    }
    void AddMarker(uint16_t aTipo, TZVIntPoint aPos, bool aSelected);
    void ClearMarks();
    const std::vector<TZVSel>& SelectMarks() const { return fSelectArray; }
    const std::vector<TZVSel>& RefMarks() const { return fRefArray; }
    const std::vector<TZVSim>& Markers() const { return fSymbolArray; }
    const std::vector<TZVSim>& SelectedMarkers() const { return fSymbolSelArray; }

    // Transforms of a drawing pass
    static constexpr TZVXForm Angle0{1, 0, 0, 1, 0, 0};
    static constexpr TZVXForm Angle90{0, -1, 1, 0, 0, 0};
    static constexpr TZVXForm Angle180{-1, 0, 0, -1, 0, 0};
    static constexpr TZVXForm Angle270{0, 1, -1, 0, 0, 0};
    const TZVXForm& Transform() const { return fTransform; }
    void SetTransform(const TZVXForm& aValue) { fTransform = aValue; }
    void ResetTransform() { fTransform = Angle0; }

    // The element classes the reader and the undo replay make elements by: the
    // library's own unless set; the table outlives the document.
    const TZVElementClasses& ElementClasses() const { return *fClasses; }
    // Raises when aValue lacks the class of an element the label holds.
    void SetElementClasses(const TZVElementClasses& aValue);
    void SetElementClasses(const TZVElementClasses&&) = delete;

    // Elements, numbered from 1; element 1 lies on top.
    int32_t ElementCount() const { return static_cast<int32_t>(fElements.size()); }
    TZVElement* GetElement(int32_t aElementNo) const;  // null outside 1..ElementCount
    // Adopts a complete element; with aUpdate an attached surface updates.
    TZVElement& AddElement(std::unique_ptr<TZVElement> aElement, bool aUpdate);
    template <typename T>
    T& Add(std::unique_ptr<T> aElement) {
        T& result = *aElement;
        AddElement(std::move(aElement), false);
        return result;
    }
    // Frees the element; with aUndo records its deletion first.
    bool RemoveElement(TZVElement* aElement, bool aUpdate, bool aUndo);
    bool ElementByID(const QByteArray& aID);          // selects the first match, case ignored
    bool ElementExists(const QByteArray& aID) const;  // case ignored, without a scan
    // aBaseName and the first number no element's ID holds.
    QByteArray NewElementID(const QByteArray& aBaseName, TZVEle aElementType) const;
    void DeleteMarkedElements();
    // To the first (aFront) or last position of the list.
    void MoveElement(TZVElement& aElement, bool aFront);
    TZVElement* ElementBySerial(uint32_t aSerial) const;
    // Layouts: the element whose layout number is aID.
    TZVElement* FindLayout(int32_t aID) const;
    // aElement joins the first layout it meets, in the cell it stands in.
    bool AttachToLayout(TZVElement& aElement);
    // After an open: each aligned element is placed again by its anchor, in
    // the layout cell it stands in; whether any of them moved.
    bool ReapplyEleAlign();
    // Quarter turns of the whole label; each clears the undo history.
    void RotateLeft();
    void RotateRight();

    // Painting, in hundredths of a millimetre on the print and preview
    // canvases; the design surface and the thumbnail give the background's
    // rectangle in their own pixels.
    void DrawBackground(int32_t aX, int32_t aY, TZVDrawType aDrawType, const TZVIntRect& aRect);
    void DrawFrame(int32_t aX, int32_t aY, TZVDrawType aDrawType);
    // Last to first; layout members go with their layout; selected ones are left
    // to the selection layer on the design surface.
    void DrawElements(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill);
    void DrawSelection(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill);
    void DrawAlignGuides(bool aSkip);
    // aTarget 0 the design surface, 1 the printer, 2 the metafile canvas.
    void DrawTitle(int32_t aTarget);
    // A thumbnail 260 pixels wide.
    TRecordedPage GetMetafile();

    // Print runs. Prepares the fill type, the labels and pages to print and
    // the counters; true when a dataset drives the labels.
    bool PrepareRun();
    void CountLabelsToPrint();
    int32_t RepetitionCount() const;
    // Positions the data on label aLabel (0-based) of the run; the labels that
    // record still prints from there.
    int32_t SeekDataForPage(int32_t aLabel);
    // The dataset whose controls a run disables: the detail with FindDetail.
    TDataSet* ControlledDataSet() const;
    // The printer's settings from the print information.
    void ApplyPrinterSettings();
    void AdjustDevMode();
    void ApplyUserPaper();
    void AdjustPrinter();
    // Prints through Printer(), selecting aPrinterIndex when it is 0 or more.
    // EZvError ZVNoPrinterMessage without a printer (HasPrinter).
    void PrintLabels(int32_t aPrinterIndex, TZVPrintKind aKind);

    // Preview pages
    void BuildOnDemandPreview();
    void BuildAllPreviewPages();
    TRecordedPage BuildPreviewPage(int32_t aPageNo);
    int32_t TotalPages() const { return fPrintInfo->PagesToPrint; }
    // The page, built when missing; null outside 1..TotalPages.
    const TRecordedPage* GetPage(int32_t aPageNo);
    void FetchPagesAround();
    void ClearPages();
    int32_t CachedPageCount() const { return static_cast<int32_t>(fPages.size()); }
    int32_t CachedPageNo(int32_t aIndex) const;  // 0-based list position

    // Undo and redo
    void SetUnReIni(int16_t aEleAfected);
    // urOrder is recorded before aElement takes its new place in the list;
    // urProp of a layout's divider records the layout.
    void RecordUndo(TZVURAction aAction, TZVElement& aElement);
    // Records a change of aElement as urProp with aWas (ZVElementState) as the
    // state it had before: a gesture records at its end what it took at its start.
    // With recording off (SetUnReIni(0)) a change since aWas marks the label.
    void RecordUndoAsWas(TZVElement& aElement, const TZVElementState& aWas);
    // aElement and the members aState names write the records it holds.
    bool RecordsAsIn(const TZVElement& aElement, const TZVElementState& aState) const;
    // Puts aElement back to aRecord (ZVElementRecord); records nothing.
    void RestoreElement(TZVElement& aElement, const QByteArray& aRecord);
    // Puts aElement back to aWas (ZVElementState), a layout's members too:
    // the records that differ and the cells; Locked stays. Records nothing;
    // true when a record was put back.
    bool RestoreElementState(TZVElement& aElement, const TZVElementState& aWas);
    // A new element read from aRecord (ZVElementRecord) by the document's
    // element classes, not in the list yet; EReadError for a code without a
    // class or a record it does not read whole.
    std::unique_ptr<TZVElement> ElementFromRecord(const QByteArray& aRecord);
    // Replays the newest undo (urUndo) or redo (urRedo) step; a step replayed
    // leaves the label modified unless it lands on the saved position.
    void UndoRedo(TZVURAction aAction);
    void ClearUndoRedo();
    int32_t UndoCount() const { return static_cast<int32_t>(fUndoList.size()); }
    int32_t RedoCount() const { return static_cast<int32_t>(fRedoList.size()); }
    int32_t UndoRedoCapacity = 200;
    // A change taken back whole before anything else was recorded (an
    // inspector field escaped) puts back the lists it found, and with them the
    // saved position, unless the label was saved, read or changed where no
    // step holds it since; then Modified as aModified found it.
    TZVUndoLists UndoLists() const { return {fUndoList, fRedoList, fSaved}; }
    void SetUndoLists(TZVUndoLists aLists, const TZVModifiedAsFound& aModified);
    // True when the undo steps recorded since aSince (lists this label had)
    // change only elements that are now as their first record there, so that
    // dropping them changes no byte; compares those elements' records alone.
    bool StepsSinceChangeNoByte(const TZVUndoLists& aSince) const;
    // Ends the editor's gesture under way (TZVCustomEditor::EndGesture); an
    // edit that reads the elements first calls it with geReleased before it
    // begins. The group being recorded stays as it was: a drag's step, when
    // there is one, closes it with what it holds, and the group's next
    // recording starts a step of the group's count.
    void EndEditorGesture(TZVGestureEnd aEnd);
    // A TZVHostCallsWait is alive.
    bool HostCallsHeld() const { return fHostCallsHeld > 0; }
    // A print or a preview runs (TZVRunOn): its events come while it holds the
    // elements and counters it draws.
    bool RunOn() const { return fRuns > 0; }
    // Host code answers a run (TZVRunAnswer): one of its events or questions.
    bool RunAsksHost() const { return fHostAnswers > 0; }
    // Raises EZvError ZVRunOnMessage while a run is on. Each call that would
    // free elements or counters, or read the label anew, calls it before it
    // changes anything.
    void CheckNoRun() const;
    // Raises EZvError ZVRunOnMessage while host code answers a run. Each call
    // that starts a run (TZVRunOn) or changes what a run draws on calls it
    // before it changes anything.
    void CheckNoRunAnswer() const;

    // Files: always written as version 2810; every older version is read.
    // A save or a read clears Modified and takes the undo count as the saved
    // position; a save keeps what it wrote.
    void SaveToStream(TBinaryWriter& aWriter);
    // Reads from the start of aData; raises on damage, leaving what was read.
    void LoadFromStream(const QByteArray& aData, bool aPreview, bool aMigrate);
    // Writes beside the target and replaces it when complete.
    void SaveToFile(const QString& aFileName);
    void LoadFromFile(const QString& aFileName, bool aPreview, bool aMigrate);
    void SaveLabel(const QString& aFileName) { SaveToFile(aFileName); }
    // Loads a whole label in place of this one: elements, page set-up,
    // counters and data settings, with an empty undo history and unmodified.
    // A file that cannot be read (missing, damaged, a picture or dataset it
    // names failing) leaves the label as it was, its undo history and
    // selection included, and raises EZvError "ERROR READING FILE"; the
    // reason is kept in LoadFailureReason. With OpenCloseData the dataset is
    // closed before the file is read, and opened again when the label next
    // needs it.
    void LoadLabel(const QString& aFileName, bool aPreview, bool aMigrate);
    void LoadLabStream(QIODevice& aStream, bool aPreview, bool aMigrate);
    // Why the last LoadLabel or LoadLabStream failed; empty after one that succeeded.
    const QString& LoadFailureReason() const { return fLoadFailureReason; }

    // Whole label
    // Frees every element (last first) and the undo history; the editor's
    // selection and inspector empty. The page setup, counters and bindings stay.
    void Clear();
    // Clear, without counters, for one label, unbound and unmodified. The undo
    // event of the cleared history comes before Modified is cleared.
    void NewLabel();
    bool Modified() const { return fModified; }
    // True: a change that no undo step holds (the page set-up, host code's
    // own edits), so no undo or redo gives the saved file back. False: the
    // label is as its file, at this undo count.
    void SetModified(bool aValue);
    // aPart taken whole (Assign): marks the label when it is one of its own
    // parts, not a copy of one.
    void PartAssigned(const void* aPart);
    // A change of aElement, recorded when the newest step records it (its
    // setter recorded it) or claimed by a live TZVClaimedChanges, else
    // one that no step holds (SetModified).
    void ElementChanged(const TZVElement& aElement);
    // Test builds compare an unmodified label's file with the one saved after
    // each undo, redo and edit that gives Modified back; true while they write it.
    bool CheckingSavedFile() const { return fCheckingSavedFile; }
    int32_t Version() const { return 2810; }
    int32_t FileVersion() const { return fFileVersion; }

    // Counters
    int32_t CounterCount() const { return static_cast<int32_t>(fCounters.size()); }
    TZVCounter* GetCounter(int32_t aCounterNo) const;     // 1-based; null outside
    TZVCounter* FindCounter(const QString& aName) const;  // case ignored
    TZVCounter& AddCounter(std::unique_ptr<TZVCounter> aCounter);
    void ClearCounters();
    bool RemoveCounter(TZVCounter* aCounter);
    // Activates the counters bound to data elements and returns the longest run.
    int32_t PrepareCounters();
    void StepCounters();
    void PositionCounters(int32_t aLabelNo);
    void UpdateCounterText(TZVCounter& aCounter) { aCounter.UpdateText(); }

    // Data settings
    bool LinkData() const { return fDaBa; }
    void SetLinkData(bool aValue);
    bool DataValid() const { return fVaDa; }
    TZVDataAccessType DataAccessType() const { return fDataAccessType; }
    // daBDEAlias is not available: a message says so and daNone is stored.
    void SetDataAccessType(TZVDataAccessType aValue);
    bool BDEInstalled() const { return false; }
    QString DatasetName;
    QString DetailName;

    // Data-source definitions
    TZVAlias& BDEAlias() { return *fAlias; }
    const TZVAlias& BDEAlias() const { return *fAlias; }
    void SetBDEAlias(const TZVAlias& aValue) { fAlias->Assign(aValue); }
    TZVDatasets& Datasets() { return *fDatasets; }
    const TZVDatasets& Datasets() const { return *fDatasets; }
    void SetDatasets(const TZVDatasets& aValue) { fDatasets->Assign(aValue); }
    // Index of the first definition whose base name is aName without its
    // qualifier (case ignored); -1 when none.
    int32_t GetDatasetIndex(const QString& aName) const;
    // The base name of the definition captioned aCaption (case ignored) with
    // its index in aTbIdx; else aCaption itself and -1.
    QString GetTableName(const QString& aCaption, int32_t& aTbIdx) const;

    // Data bindings: the datasets belong to the host's forms and data modules;
    // the document forgets one that is freed.
    TDataSet* DataSet() const { return fDataSet; }
    void SetDataSet(TDataSet* aValue);  // also DatasetName and OnAssignedDataSet
    TDataSet* Detail() const { return fDetail; }
    void SetDetail(TDataSet* aValue);  // also DetailName
    // Binds the first dataset named aName (case ignored) among the owner's
    // components, else among the data modules' datasets, named there
    // Module.DataSet with aDot; false and nothing bound when none matches.
    bool FindDataset(const QString& aName, bool aDot, bool aIsDetail);
    void AssignDetail(const QString& aCaption);
    int32_t GetDatasets(QStringList& aList);

    // Field pickers
    void GetDataFields(QStringList& aList, bool aAddCounters, bool aOnlyBlob, bool aOnlyBool, bool aRemoveBlob) const;
    void GetDetailFields(QStringList& aList) const;

    // Field names (stored in elements) and captions (shown in pickers)
    void ResolveFieldName(const QString& aName, bool& aFloatAsDateTime, QString& aStoredName, bool& aIsCounter) const;
    void ResolveDetailFieldName(const QString& aName, bool& aFloatAsDateTime, QString& aStoredName) const;
    void FieldCaption(const QString& aName, bool& aFloatAsDateTime, QString& aCaption, bool aAsIs) const;
    void DetailFieldCaption(const QString& aName, bool& aFloatAsDateTime, QString& aCaption) const;
    bool FieldIsDateTime(const QString& aName) const;
    // The bound dataset's field in its current record as text, through aFormat.
    void GetFieldText(const QString& aFieldName, const QString& aFormat, QString& aText, bool aFloatAsDateTime) const;

    // Binds and opens the data, counts the records into the print range with
    // aUpdateNumber and checks the bound field names with aCheckFieldNames.
    // Raises EZvError "CAN'T OPEN DATASET" or "INVALID FIELD NAME :" + name.
    bool ValidateData(bool aUpdateNumber, bool aCheckFieldNames);
    bool OpenCloseData = false;
    bool GridNotDrawFields = false;

    // Settings
    bool OnlyBitmap() const { return fOnlyBitmap; }
    void SetOnlyBitmap(bool aValue) { fOnlyBitmap = aValue; }
    // Filter of the designer's picture dialog, by OnlyBitmap.
    QString PictureFilter() const;
    bool ShowMargins = false;
    bool MakeAdjustPrint = true;
    bool MarkEmptyImage = true;
    bool CheckBounds = true;
    bool UseUnicodeEditor = true;
    int32_t CurrentPage = 0;
    QString ImagesDir;
    QString LabelDefs;
    QString IniTranslate;
    TZVDrawType CurDrawType = TZVDrawType::tdLab;
    TZVPrintKind CurrentPrint = TZVPrintKind::pkDriver;
    int32_t DPIHPrinter = 0;
    long double FactorDotMM = 0;
    bool GetPrevData = false;
    bool SaveLoadStream = false;

    // Layouts
    int32_t NextLayoutID() { return ++fCountLayouts; }
    void ResetLayoutIDs() { fCountLayouts = 0; }

    // Events
    TZVPrintTextEvent OnPrintText;
    TZVPrintTitleEvent OnPrintTitle;
    TZVAssignedDataSetEvent OnAssignedDataSet;
    TZVGetFontListEvent OnGetFontListEvent;
    TZVNotifyEvent OnReadData;
    TZVUndoRedoEvent OnUndoRedoEvent;
    TZVPrintTextEvent OnPrintDataPoly;
    TZVAskDataCounterEvent OnAskDataCounter;
    TZVAskTextEvent OnAskText;

    // Records: the design-surface block of the label file, 18 bytes. An
    // attached surface takes the block read, with the header's snap byte.
    void WriteSurfaceData(TBinaryWriter& aWriter) const;
    void ReadSurfaceData(int32_t aVersion, TBinaryReader& aReader);
    // Counters block: present from version 20 on.
    void WriteCounters(TBinaryWriter& aWriter) const;
    void ReadCounters(int32_t aVersion, TBinaryReader& aReader);

    // Opens the property dialog of the selected element.
    virtual void ShowElementProp() = 0;

protected:
    void Notification(TComponent* aComponent, TOperation aOperation) override;
    void SetFileVersion(int32_t aValue) { fFileVersion = aValue; }

private:
    friend class TZVElement;  // keeps the ID index
    friend class TZVModifiedAsFound;
    friend class TZVFileAsFound;
    friend class TZVClaimedChanges;
    friend class TZVHostCallsWait;
    friend class TZVRunOn;
    friend class TZVRunAnswer;
    friend QByteArray ZVFileBytes(TZVCustomLab& aLab);

    // The file's bytes; SaveToStream and SaveToFile then take them as saved.
    void WriteFile(TBinaryWriter& aWriter);
    // Unmodified, the saved position here; aFile is what was written, empty
    // after a read.
    void TakeAsSaved(QByteArray aFile);
    // No undo or redo gives the saved file back any more.
    void LoseSavedPosition();
    // A drag or a TZVClaimedChanges has changed what no step holds yet.
    bool EditHasUnrecordedChanges() const;
    bool ClaimedByEdit(uint32_t aSerial) const;                         // by a TZVClaimedChanges
    bool NewestStepRecords(uint32_t aSerial, TZVURAction aKind) const;  // an entry of that kind
    void NoteRecordedInNewestStep(TZVURAction aKind, const TZVElementState& aState);
    // An element added (urCreate), removed (urDelete) or moved in the list
    // (urOrder): claimed by an edit, recorded by the newest step of that kind, or for
    // an addition by the step that records its creation.
    void ListChanged(uint32_t aSerial, TZVURAction aKind);
    // An addition that no step recorded loses the saved position before an
    // undo, a redo or a put-back can land on it.
    void UnrecordedAdditionLosesSavedPosition();
    // Unmodified on the saved position, or modified.
    void ModifiedByPosition() { fModified = fSaved.At != UndoCount(); }
    // Saved or read meanwhile: unmodified exactly when the label is the file
    // last saved, which is unknown after a read.
    void ModifiedBySavedFile();
    // Test builds: an unmodified label that is not its saved file stops the program.
    void CheckUnmodifiedIsSaved();
    // Test builds stop unless a save writes the file last saved or read when
    // the label was not modified, and unless the file saved reads back as itself.
    void CheckSave(const QByteArray& aFile) const;

    // The ID index counts the adopted elements by ID folded to lower case.
    void ReindexID(const QByteArray& aOld, const QByteArray& aNew);
    void CountID(const QByteArray& aID, int32_t aDelta);
    // A layout lets its members go; any other element leaves its layout.
    void LeaveLayouts(TZVElement& aElement);
    // Takes an element out of the list; the caller frees it.
    std::unique_ptr<TZVElement> Disown(std::vector<std::unique_ptr<TZVElement>>::iterator aAt);
    void RotateQuarter(bool aLeft);
    class TCurrentRecords;
    void NewUndoStep();
    // aWas is null for urCreate and urOrder, which hold no state.
    void RecordEntry(TZVURAction aAction, TZVElement& aElement, const TZVElementState* aWas);
    // A member of aLayout (a layout's, else any element's) by serial.
    TZVElement* MemberBySerial(const TZVElement& aLayout, uint32_t aSerial) const;
    // aElement back in the cell aWas holds, or a layout back to its number.
    void PutInCell(TZVElement& aElement, const TZVElementState& aWas);
    int32_t PositionOf(const TZVElement& aElement) const;  // 0-based; the count when not listed
    // To the 0-based aPosition, held within the list; an element not listed stays out.
    void MoveElementTo(TZVElement& aElement, int32_t aPosition);
    void CloseUndoGroup();
    // The oldest steps of aList (fUndoList or fRedoList) beyond the capacity go.
    void TrimToCapacity(std::vector<QByteArray>& aList);
    // The state at undo count aAt is gone, and those beyond it come one nearer.
    void DropPosition(int32_t aAt);
    void FireUndoRedo(bool aUndoEmpty, bool aRedoEmpty);
    // The events held back, once no TZVHostCallsWait holds them; while an error
    // unwinds (aUnwinding), what host code raises in them is dropped.
    void FireHeldEvents(bool aUnwinding);
    // Reads the label that aRead gives; aCloseData closes an OpenCloseData dataset first.
    void LoadLabelData(const std::function<QByteArray()>& aRead, bool aPreview, bool aMigrate, bool aCloseData);
    // A reading label's element classes, text measurer, picture setting, dataset
    // definitions and bound data, from the label it reads for.
    void TakeLoadContext(const TZVCustomLab& aHost);
    // In place of its own file contents and selection, what aRead read: page
    // set-up, data settings, counters and elements, which it re-homes.
    void TakeFileContents(TZVCustomLab& aRead);
    // The design surface's zoom, guides and element alignment after a load;
    // whether the alignment moved an element from where the file has it.
    bool AfterLoad();
    void ApplyFileSurface();  // to the attached surface
    // fDataSet or fDetail, with this label told when the dataset is freed.
    void Bind(TDataSet*& aField, TDataSet* aValue);

    // The definition matched to aDataSet by base name (detail base name with aDetail).
    const TZVDatasetItem* DefinitionOf(const TDataSet* aDataSet, bool aDetail) const;
    void Reinspect();
    // A check's switching off of data flags, one step for all (a mark when nothing records).
    void SwitchDataOff(const std::vector<TZVElement*>& aElements);

    // Print runs
    void StartLabelRepeat();
    void AdvanceLabel();
    void MoveToFirstLab();
    bool RepetitionFromField(int32_t& aValue) const;
    TRecordedPage& AppendPage(int32_t aPageNo, TRecordedPage aPage);
    const TRecordedPage* CachedPage(int32_t aPageNo) const;
    void OpenPreviewCanvas();
    void PrintPageStart(TCanvas& aCanvas, TZVIntPoint aOffset);
    void DrawLabelAt(TZVIntPoint aPos, TZVDrawType aDrawType);
    // The title of page CurrentPage, as OnPrintTitle gives it.
    void DrawPageTitle(int32_t aTarget);
    // aText where the title stands, in the title's font.
    void DrawTitleText(int32_t aTarget, const QString& aText);
    // The labels of a run, across and then down each sheet: aStartPage opens
    // each page (after the first with aNext), aBeforeLabel sees each position.
    void RunPages(TZVIntPoint aOffset, TZVDrawType aDrawType, const std::function<void(bool aNext)>& aStartPage,
                  const std::function<void(TZVIntPoint aAt)>& aBeforeLabel);

    const TZVElementClasses* fClasses;       // not null
    const TComponent* fDataOwner = nullptr;  // whose datasets a trial load finds, in place of its owner
    TZVCustomEditor* fEditor = nullptr;
    std::unique_ptr<TRecordingCanvas> fMetaCanvas;
    TPrinter* fPrinter = nullptr;
    TTextMeasurer* fTextMeasurer = nullptr;
    mutable std::unique_ptr<TQtTextMeasurer> fQtMeasurer;
    TZVUnits fUnits = TZVUnits::unMM;
    std::unique_ptr<TZVTitle> fTitle;
    std::unique_ptr<TZVMeasure> fMeasure;
    std::unique_ptr<TZVFrame> fFrame;
    std::unique_ptr<TZVBackSurf> fBackSurf;
    std::unique_ptr<TZVPrintInfo> fPrintInfo;
    std::unique_ptr<TZVAlias> fAlias;
    std::unique_ptr<TZVDatasets> fDatasets;
    TDataSet* fDataSet = nullptr;
    TDataSet* fDetail = nullptr;
    bool fDaBa = false;
    bool fVaDa = false;
    bool fModified = false;
    TZVSavedPosition fSaved{0};
    uint32_t fSaves = 0;    // saves and reads, those taken as saved too
    QByteArray fSavedFile;  // as last saved; empty after a read
    int32_t fFileVersion = 2810;
    QString fLoadFailureReason;
    int32_t fCountLayouts = 0;
    std::vector<TZVSim> fSymbolArray;
    std::vector<TZVSel> fRefArray;
    std::vector<TZVSim> fSymbolSelArray;
    std::vector<TZVSel> fSelectArray;
    TZVDataAccessType fDataAccessType = TZVDataAccessType::daDataSet;
    TZVElement* fSelected = nullptr;
    bool fOnlyBitmap = false;
    TZVXForm fTransform;
    std::vector<std::unique_ptr<TZVElement>> fElements;
    std::unordered_map<std::string, int32_t> fIDs;  // element IDs in lower case, and how many hold each
    std::vector<std::unique_ptr<TZVCounter>> fCounters;
    std::vector<std::unique_ptr<TZVPagePreview>> fPages;
    int32_t fLabelRepeat = 1;  // labels the current record or counter value still prints
    uint32_t fNextSerial = 1;
    std::vector<QByteArray> fUndoList;
    std::vector<QByteArray> fRedoList;
    int16_t fElementsAfected = 1;
    int16_t fElementsAdded = 0;
    std::vector<const TZVClaimedChanges*> fClaims;
    bool fReplaying = false;  // an undo or redo step, which holds what it changes
    // The entries of the newest step, since it was recorded.
    struct TEntryOf {
        uint32_t Serial;
        TZVURAction Kind;
    };
    std::vector<TEntryOf> fNewestStepEntries;
    std::optional<uint32_t> fUnrecordedAddition;  // added where no step holds its creation yet
    QByteArray fCheckedFile;                      // as last saved or read, for the test builds' check of Modified
    bool fCheckingSavedFile = false;
    int32_t fHostCallsHeld = 0;  // TZVHostCallsWait alive
    int32_t fRuns = 0;           // TZVRunOn alive
    int32_t fHostAnswers = 0;    // TZVRunAnswer alive in a run
    bool fUndoEventHeld = false;
    bool fDestroying = false;
    TZVSurfaceSettings fFileSurface;  // as the last file read held them
};

// While one lives, a print or a preview runs on the label (RunOn); none
// starts while host code answers a run.
class TZVRunOn {
public:
    explicit TZVRunOn(TZVCustomLab& aLab) : fLab(aLab) {
        aLab.CheckNoRunAnswer();
        ++aLab.fRuns;
    }
    ~TZVRunOn() { --fLab.fRuns; }
    TZVRunOn(const TZVRunOn&) = delete;
    TZVRunOn& operator=(const TZVRunOn&) = delete;

private:
    TZVCustomLab& fLab;
};

// While one lives, host code answers the label's run (RunAsksHost), when a
// run is on. A drawing's event (aDrawing) makes a run of its own: the
// drawing holds the element it draws.
class TZVRunAnswer {
public:
    TZVRunAnswer(TZVCustomLab& aLab, bool aDrawing) : fLab(aLab), fRun(aDrawing), fAnswer(aDrawing || aLab.RunOn()) {
        fLab.fRuns += fRun;
        fLab.fHostAnswers += fAnswer;
    }
    ~TZVRunAnswer() {
        fLab.fRuns -= fRun;
        fLab.fHostAnswers -= fAnswer;
    }
    TZVRunAnswer(const TZVRunAnswer&) = delete;
    TZVRunAnswer& operator=(const TZVRunAnswer&) = delete;

private:
    TZVCustomLab& fLab;
    const int32_t fRun;
    const int32_t fAnswer;
};

// While it lives, the next aCount recordings of the document make one undo
// step; afterwards, also after an error, every change is a step of its own
// again (a short group keeps its real count).
class TZVUndoGroup {
public:
    TZVUndoGroup(TZVCustomLab& aLab, size_t aCount) : fLab(aLab) {
        aLab.SetUnReIni(int16_t(std::min<size_t>(aCount, INT16_MAX)));
    }
    ~TZVUndoGroup() { fLab.SetUnReIni(1); }
    TZVUndoGroup(const TZVUndoGroup&) = delete;
    TZVUndoGroup& operator=(const TZVUndoGroup&) = delete;

private:
    TZVCustomLab& fLab;
};
