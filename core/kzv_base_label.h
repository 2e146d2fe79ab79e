#pragma once

#include "core/kzv_base_cmd.h"
#include "core/kzv_dataowner.h"
#include "core/kzv_edactions.h"
#include "core/kzv_events.h"
#include "core/kzv_item_class.h"
#include "core/kzv_itemhost.h"
#include "core/kzv_labelowner.h"
#include "core/kzv_observer.h"
#include "core/kzv_pto.h"
#include "core/kzv_records.h"
#include "core/kzv_rect.h"
#include "core/kzv_types.h"
#include "platform/component.h"
#include "platform/json.h"

#include <QByteArray>
#include <QScopeGuard>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

class TKZVBackSurf;
class TKZVBaseItem;
class TKZVBaseLibSymbol;
class TKZVBasePrintInfo;
class TKZVCmd;
class TKZVCounter;
class TKZVData;
class TKZVDimStyle;
class TKZVLayer;
class TKZVMeasure;
class TKZVSettings;
class IKZVText;
class TBinaryReader;
class TBinaryWriter;

// The version of the label file and of every record stream the label writes.
inline constexpr int32_t kKZVFileVersion = 3000;

// What a new item takes of the active layer's style: colour, pen width, back
// colour, the whole font (face, height, bold, italic) or its face and height
// only, and the font colour.
namespace KZVNewStyle {
inline constexpr uint8_t Color = 1, Pen = 2, Back = 4, Font = 8, FontColor = 16, FontFace = 32;
inline constexpr uint8_t Stroke = Color | Pen, Area = Color | Pen | Back, Lettering = Font | FontColor;
}  // namespace KZVNewStyle

// The square around the circle of which a and b are a diameter, or around the
// circle through three points (which raises when they lie on one line).
TKZVPtoA KZVCircleSquare(const TKZVPto& a, const TKZVPto& b);
TKZVPtoA KZVCircleSquare(const TKZVPto& a, const TKZVPto& b, const TKZVPto& c);
// The corners of a box of a size, and of a box of radii around a centre; both
// raise when a value lies outside the drawing.
TKZVPtoA KZVBoxPoints(int64_t x1, int64_t y1, int64_t aWidth, int64_t aHeight);
// The points of x, y pairs; an odd count raises "EvenNumber", a point outside the drawing raises too.
TKZVPtoA KZVPointPairs(const std::vector<int64_t>& aValues);
TKZVPtoA KZVAroundPoints(int64_t x1, int64_t y1, int64_t aRadioX, int64_t aRadioY);

// A selection handle: positions in the label's display unit; Pos is the
// item's point number (or 1).
struct TKZSelectionValue {
    float X1 = 0;
    float Y1 = 0;
    float X2 = 0;
    float Y2 = 0;
    TKZVSelType SelType = TKZVSelType::stNone;
    TKZVBaseItem* Item = nullptr;
    int16_t Pos = 0;
};

using TKZVNotifyEvent = std::function<void(void* Sender)>;
using TKZVSelectItem = std::function<void(void* Sender, TKZVBaseItem* aItem)>;

// The label document: page geometry, background, settings, print settings,
// data binding, layers, dimension styles, counters, library symbols and
// items, and the editing state views share (selection, observers, undo).
// Abstract: the concrete component creates items, reads and writes files,
// prints and exports. Everything listed here is owned by the label; the
// selection, link and pending lists only refer to items.
class TKZVBaseLabel : public TComponent, public TKZVLabelOwner, public TKZVDataOwner, public TKZVItemHost {
public:
    // Lifecycle
    // The label makes its items from aClasses, which outlives it.
    explicit TKZVBaseLabel(TKZVItemClasses aClasses);
    ~TKZVBaseLabel() override;
    void New();
    void Assign(const TKZVBaseLabel& aSource);
    void Clear(TKZVClearOpts aValue, bool aPaint);

    // Parts
    TKZVMeasure& Measure() override { return *fMeasure; }
    void SetMeasure(const TKZVMeasure* aValue);
    TKZVBackSurf& BackSurf() override { return *fBackSurf; }
    void SetBackSurf(const TKZVBackSurf* aValue);
    TKZVSettings& Settings() override { return *fSettings; }
    void SetSettings(const TKZVSettings* aValue);
    TKZVBasePrintInfo& PrintInfo() override { return *fPrintInfo; }
    // The label's own data binding; never null.
    TKZVData* Data() const override { return fData.get(); }
    void SetData(const TKZVData* aValue);
    // Runs aChange, which writes the parts or their plain fields (a dialog), holding host calls: a
    // change of what the file holds of them (page set-up, background, settings, print settings, data,
    // layers, dimension styles, counters; not the items) marks the label, also when aChange raises,
    // but not while the label is read. A save or a read inside it makes the parts it then finds in the
    // file the ones compared with.
    void ChangeParts(const std::function<void()>& aChange);

    // State
    int32_t ReadedVersion() const { return fReadedVer; }
    bool Update() const { return fUpdate; }
    // Set before a move, so that each item's change is repainted at once.
    void SetUpdate(bool aValue) { fUpdate = aValue; }
    bool Modified() const { return fModified; }
    void SetModified() override { fModified = true; }
    // The label is as its file; inside ChangeParts its parts are then the file's to compare with.
    void ClearModified();
    TKZorvekOptions Options() const override { return fOptions; }
    void SetOptions(TKZorvekOptions aValue) { fOptions = aValue; }
    TKZorvekStateOptions States() const { return fStates; }
    void IncludeState(TKZorvekState aState) override;
    void ExcludeState(TKZorvekState aState);
    bool HasState(TKZorvekState aState) const override { return fStates.Contains(aState); }
    bool IsLoading() const override;
    bool IsReading() const override;
    bool Destroying() const;
    TKZVEditorMode EditorMode() const override { return fEditorMode; }
    void SetEditorMode(TKZVEditorMode aValue);
    TKZVUnits Units() const override { return fUnits; }
    void SetUnits(TKZVUnits aValue);
    bool Editable() const;
    void SetEditable(bool aValue) { fEditable = aValue; }
    bool UpdateSel() const { return fUpdateSel; }
    void SetUpdateSel(bool aValue) override { fUpdateSel = aValue; }

    // Conversions: micrometres and the display unit; aRestric counts dm, m, ft and yd as mm.
    float GetVal(int32_t aValue, bool aRestric) const override;
    int32_t SetVal(float aValue, bool aRestric) const override;
    // The keyboard and paste step: DrawScale x 2000 micrometres.
    int64_t BaseMoveInc() override;
    // Millimetres and micrometres
    float GetValMM(int64_t aValue) const;
    int64_t SetValMM(float aValue) const;
    int64_t BaseAsMM(float aValue) const;
    // Millimetres in the display unit; UnitValue converts only dm, m, ft and yd, and only with aRestric.
    float GetValFromMM(float aValue) const;
    float BaseValue(float aValue) const;
    float UnitValue(float aValue, bool aRestric) const;
    // Pixels at dpi of a display-unit length (millimetres outside labelling) or of micrometres, and back.
    float GetDrawValue(float aValue, int32_t dpi) const override;
    float GetDrawValue(int64_t aBaseValue, int32_t dpi) const;
    float GetDataDrawValue(float aValue, int32_t dpi) const;
    int32_t GetPrintValue(float aValue, int32_t dpi) const override;
    int32_t GetPrintFromBase(int64_t aValue, int32_t dpi) const;
    float GetDataPrintValue(int32_t aValue, int32_t dpi) const;
    // The reference point of a rectangle for an angle and alignment, in the display unit.
    float GetRefX(const TKZVRect& aRect, TKZVAngle aAngle, TKZVHorzAlign aHorz, TKZVVertAlign aVert) const override;
    float GetRefY(const TKZVRect& aRect, TKZVAngle aAngle, TKZVHorzAlign aHorz, TKZVVertAlign aVert) const override;

    // Field lists: bindable names with their prefix characters. A list for an
    // item that has a binding (aData not empty) begins with the unassign entry.
    void GetDataFields(QStringList& List, const QString& aData, bool AddCounters, bool OnlyBlob, bool OnlyBool,
                       bool RemoveBlob) const;
    void GetImgFields(QStringList& List, const QString& aData, bool IncSymbol) const;
    void GetIntFields(QStringList& List, const QString& aData, bool IncSymbol, bool AddCounters) const;
    void GetNumFields(QStringList& List, const QString& aData, bool IncSymbol, bool AddCounters) const;
    void GetTxtFields(QStringList& List, const QString& aData, bool IncSymbol) const;
    void GetDetails(QStringList& List, bool IncSymbol) const;
    void GetDataDetails(QStringList& List, const QString& aData, bool IncSymbol) const;
    void GetDetailFields(QStringList& List, const QString& aData, const QString& dName) const;
    void GetMasterDetailFields(QStringList& List, const QString& dSymName, bool IncSymbol, bool ExcludeImg) const;

    // Values of a binding by fill type
    QString DataValue(const QString& aName, const QString& aFormat, TKZVFillType aType) const override;
    int32_t DataIntValue(const QString& aName, TKZVFillType aType) const override;
    float DataNumValue(const QString& aName, TKZVFillType aType) const override;
    bool DataGraphic(const QString& aName, QByteArray& aStream) const;
    // The value text of the counter with that name, ignoring case; empty when none.
    QString CounterValue(const QString& aName) const override;

    // Dimensions: the construction points of a new dimension with the active
    // style, the points 3 to 8 of an existing one with its own style at the
    // drawing scale, and the recalculation after style changes.
    void CalcDimPoints(int64_t aX1, int64_t aY1, int64_t aX2, int64_t aY2, int64_t aPX, int64_t aPY,
                       TKZDimType& aDimType, int64_t& aX3, int64_t& aY3, int64_t& aX4, int64_t& aY4, int64_t& aX5,
                       int64_t& aY5, int64_t& aX6, int64_t& aY6, int64_t& aX7, int64_t& aY7, int64_t& aX8,
                       int64_t& aY8) const;
    void AsignDimPosition(TKZVBaseItem& aDim, bool aText) const;
    void CalcDimValues();

    // Print-data iteration
    virtual void CheckPrintData();
    void NextData();
    void GoToPage(int32_t aPage, bool aFillData, bool aCheck);

    // Folders and files
    const QString& ImageFolder() const { return fImageFolder; }
    void SetImageFolder(const QString& aValue) { fImageFolder = aValue; }
    const QString& OpenImgFolder() const { return fOpenImgFolder; }
    void SetOpenImgFolder(const QString& aValue) { fOpenImgFolder = aValue; }
    const QString& LibraryFolder() const { return fLibraryFolder; }
    void SetLibraryFolder(const QString& aValue) { fLibraryFolder = aValue; }
    QString GetAbsoluteImagePath() const override;
    const QString& LanguageFileName() const { return fLngFileName; }
    void SetLanguageFileName(const QString& aValue);

    // Items: 1-based accessors give null for 0 or past the end and raise on a negative index
    int32_t ItemsCount() const { return static_cast<int32_t>(fItems.size()); }
    TKZVBaseItem* GetItem(int32_t Index) const;
    int32_t PreviewCount() const override { return static_cast<int32_t>(fPreview.size()); }
    TKZVBaseItem* GetPreview(int32_t Index) const override;
    // Appends a complete item to the item list (or the preview list for a
    // preview copy) and records its creation; answers it, or null when host
    // code told of it took it out again. Outside a read, an item whose
    // internal ID another item holds takes a new one and its default ID, as
    // a pasted item does.
    TKZVBaseItem* AdoptItem(std::unique_ptr<TKZVBaseItem> aItem);
    // Builds an item of type T (label first among its arguments) and adopts it.
    template <typename T, typename... Args>
    T* NewItem(Args&&... args) {
        return static_cast<T*>(AdoptItem(std::make_unique<T>(*this, std::forward<Args>(args)...)));
    }
    // Reads a record into a new item and adopts it; when the reader raises,
    // the item is dropped and the label is as it was.
    TKZVBaseItem* ReadItem(std::unique_ptr<TKZVBaseItem> aItem, int32_t aVersion, TBinaryReader& bR,
                           TKZVReadType aReadType);
    TKZVBaseItem* ReadItemJson(std::unique_ptr<TKZVBaseItem> aItem, int32_t aVersion, const TJson& aJson);
    // Takes an item out of every list of the label and hands it back; null
    // when not here. A selected item leaves the selection first, and its
    // OnUnSelectItem waits for the outermost call to end: keep it until then.
    std::unique_ptr<TKZVBaseItem> ReleaseItem(TKZVBaseItem& aItem);
    // Next internal ID: returns it and advances.
    int32_t NextID() override;
    int32_t MaxID() const { return fMaxID; }
    // Another item of the item list has this ID, ignoring case.
    bool IDInUse(const QString& aID, const TKZVBaseItem* aExcept) const override;
    void SortItemsZLayer() override;
    bool LayerZOrder() const { return fLayerZOrder; }
    void SetLayerZOrder(bool aValue);

    // Selection
    int32_t SelectionCount() const override { return static_cast<int32_t>(fSelection.size()); }
    TKZVBaseItem* GetSelection(int32_t Index) const;  // 1-based
    // Appends without rebuilding the handles or notifying (readers of pasted
    // items). An item that is not the label's is never selected.
    void AddToSelection(TKZVBaseItem* aValue);
    // The selected items in the order of aOrder; nothing unless it holds each of them once.
    void SetSelectionOrder(const std::vector<TKZVBaseItem*>& aOrder);
    // Makes aValue the only selected item with aState; nothing for null or an item not the label's.
    void SetSelection(TKZVBaseItem* aValue, TKZVItemState aState);
    void ClearSelection(bool aNotify);
    bool IsInSelection(int32_t aInID) const;
    bool IsSelected(const TKZVBaseItem* aItem) const;
    // The first item with the internal ID (or the ID text, ignoring case);
    // when found and aScrollToView it becomes the only selection (code 8).
    TKZVBaseItem* SearchItem(int32_t aID, bool aScrollToView) override;
    TKZVBaseItem* SearchItem(const QString& aID, bool aScrollToView);
    // Handles: 1-based; a cleared record outside the array.
    TKZSelectionValue GetSelPoint(int32_t Index) const;
    void UpdateSelPoints();
    // Z-order of the first selected item.
    void SendToBack();
    void BringToFront();
    // Offsets in the display unit; false when nothing moved. Each is one
    // undo step and routes the links of the selection, however it was made.
    bool MoveSelection(float ax, float ay, bool checkBounds);
    // The selected items a move of the selection checks and moves: a link
    // routed from its ends takes no part, it follows them.
    std::vector<TKZVBaseItem*> MovingSelection() const;
    // Moves one side of the items that can be resized: moLeft, moRight, moTop
    // or moBottom (see TKZVBaseItem::Move); checkBounds stops that side at
    // the label's edge, and one already past it goes no further out. Any
    // other option changes nothing.
    bool MoveSize(float aValue, TKZVMoveOpt moveOP, bool checkBounds);
    // The editing state changed (code 3); with aFillSel the handles are rebuilt.
    void UpdateEditing(bool aFillSel) override;
    // Takes one item out of the selection (state isNormal, OnUnSelectItem);
    // no handles, no notice. False when it was not selected.
    bool UnselectItem(TKZVBaseItem* aItem);
    // The links whose source or target item is selected: marked selected and
    // kept, so that moves and resizes reroute them; no event.
    void CollectSelectionLinks();
    int32_t LinksCount() const { return static_cast<int32_t>(fLinks.size()); }
    // Every attached link recalculates its route; a route that changes is
    // recorded (TKZVRouteCmd), the link's other properties not.
    void RouteSelectionLinks();
    // An item's own move: the links bound to it, selected or not, are routed
    // after it as RouteSelectionLinks routes them, in one undo step with it.
    void MoveWithLinks(TKZVBaseItem& aItem, const std::function<void()>& aMove) override;
    // A move of the selection: aMove moves items of the selection, by their
    // own moves too, and the links that follow the selection are collected
    // before it and routed after it, each once; no item's own move routes
    // links meanwhile.
    void MoveWithSelectionLinks(const std::function<void()>& aMove);
    // Records the route of every selected link as it is now, beneath the
    // first command recorded while the guard lives: the undo gives it back
    // last, after its ends. A gesture that records nothing records no link
    // either.
    [[nodiscard]] auto RecordSelectedLinks() {
        KeepSelectedLinks();
        return qScopeGuard([this] { fLinksKept.clear(); });
    }
    // The handles of the reference items a line edit picked.
    void UpdateRefPoints();
    bool DeletePoint(int32_t aPos);
    // Extends the bounds by every exported item; the minimum stays at 0 or above.
    void CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) const;
    // The label as an SVG document of its exported items.
    QString SVG(TKZVExportSVG ExportType, float Factor, bool attrID) const;
    void SaveSVG(const QString& aFilename, TKZVExportSVG ExportType, float Factor, bool attrID) const;
    // The text interface of the first selected item when it is a text item.
    IKZVText* GetTextObject() const;
    int32_t SelPointCount() const { return static_cast<int32_t>(fSelPoint.size()); }

    // Layers
    int32_t LayersCount() const override { return static_cast<int32_t>(fLayers.size()); }
    TKZVLayer* GetLayer(int32_t Index) const override;
    TKZVLayer& AdoptLayer(std::unique_ptr<TKZVLayer> aLayer) override;
    TKZVLayer& AddLayer();
    int32_t LayerIdx(const TKZVLayer* aLayer) const override;  // 0-based; -1 when absent
    bool ExchangeLayers(int32_t aIdx1, int32_t aIdx2);
    bool SetActiveLayer(int32_t aIdx);  // 1-based
    TKZVLayer& ActiveLayer() const;     // raises when the index names no layer
    int32_t ActiveLayerIndex() const { return fActiveLayer; }
    bool DeleteLayer(int32_t aIdx);  // 1-based
    // A layer read from its record put in at aIdx (1-based; at the end when beyond it).
    TKZVLayer& InsertLayer(int32_t aIdx, const QByteArray& aRecord);
    void GetLayersNames(QStringList& List) const;
    void ApplyLayer(const TKZVLayer& aLayer, TKZVLayerApply aWhat) override;
    void LayOutAgain(TKZVLayOut aWhat) override;

    // Dimension styles
    int32_t DimStylesCount() const override { return static_cast<int32_t>(fDimStyles.size()); }
    TKZVDimStyle* GetDimStyle(int32_t Index) const;             // 1-based
    const TKZVDimStyle& DimStyleAt(int aIndex) const override;  // 0-based
    TKZVDimStyle& AdoptDimStyle(std::unique_ptr<TKZVDimStyle> aStyle) override;
    TKZVDimStyle& ActiveDimStyle() const;
    int32_t ActiveDimStyleIndex() const { return fActiveDimStyle; }
    int32_t DimIdx(const TKZVDimStyle* aDimStyle) const;  // 0-based; -1 when absent
    bool SetActiveDimStyle(int aIdx) override;            // 0-based
    bool SetActiveDimStyle(const QString& aName);
    TKZVDimStyle* DimStyleByID(int16_t aID) const;
    void GetDimStylesNames(QStringList& List) const;
    void ResetDimStyles();
    // Moves the dimensions of the active style to the first other style,
    // frees it and makes the first style active. Raises errDelDefStyle for
    // the default style (ID 1); false when no other style is left.
    bool DeleteActiveDimStyle();

    // Counters
    int32_t CounterCount() const { return static_cast<int32_t>(fCounters.size()); }
    TKZVCounter* GetCounter(int32_t Index) const;
    TKZVCounter& AdoptCounter(std::unique_ptr<TKZVCounter> aCounter) override;
    TKZVCounter* FindCounter(const QString& coName) const;
    bool CounterName(const QString& coName, const TKZVCounter* aCounter) const;
    bool RemoveCounter(TKZVCounter* aCounter);
    // Back to the first value for every active counter.
    void ResetActiveCounters() override;
    // Unbinds every item bound with aFill to a name exactly equal to aName.
    void UnbindItems(TKZVFillType aFill, const QString& aName) override;

    // Library symbols
    int32_t SymbolCount() const { return static_cast<int32_t>(fSymbols.size()); }
    TKZVBaseLibSymbol* GetSymbol(int32_t Index) const;
    // Adopts aSymbol unless one with its GUID is here; then gives it back,
    // or frees it when aDeleteIfExists (and gives null).
    std::unique_ptr<TKZVBaseLibSymbol> AddSymbol(std::unique_ptr<TKZVBaseLibSymbol> aSymbol, bool aDeleteIfExists);
    bool SelectSymbolByGuid(const QString& aGuid);
    bool FindSymbolByGuid(const QString& aGuid);
    TKZVBaseLibSymbol* SymbolOfGuid(const QString& aGuid) const override;
    TKZVBaseLibSymbol* CurrentLibSym() const { return fCurrentLibSym; }
    void SetCurrentLibSym(TKZVBaseLibSymbol* aValue);

    // Editor action
    TKZVEdAction Action() const;
    void SetAction(TKZVEdAction aValue);
    TKZVEdState EditorState() const;
    void LastAction();
    void ResetAction();
    void FireInfoEvent(bool checkEditors);
    const TKZVSInfo& Info() const { return fInfo; }
    // The prompt texts the editor's steps write.
    TKZVSInfo& EditInfo() { return fInfo; }

    // Update and reading brackets, item changes
    void BeginUpdate(bool aPaintOnEnd);
    void EndUpdate();
    // The end of a paste: Update stays set, Modified as it was.
    void EndUpdateSelection();
    void Refresh();
    void BeginRead(bool aPaste);
    void EndRead(bool aNotifyUnits);
    void ItemChanged(uint8_t aKind, TKZVBaseItem& aItem) override;
    int32_t PendingCount() const { return static_cast<int32_t>(fCalcs.size()); }
    void SetReadedVersion(int32_t aValue) { fReadedVer = aValue; }

    // Observers
    void Attach(IKZObserver& aObserver);
    void Detach(IKZObserver& aObserver);
    void NotifyObservers(TKZVChangeCode aCode) override;
    bool ConEditors() const { return fConEditors; }
    // The kinds of observer that receive a change code.
    static bool ObserverReceives(TKZVChangeCode aCode, uint8_t aKind, TKZVEditorMode aMode);
    // Announces a double click on the single selected item that has an editor (code 13).
    bool DoDblClick();

    // Undo and redo: each replays the newest group of its stack.
    // While the button is down (eaMove, eaMoveText) an undo ends the drag as
    // its release would, and a redo puts back a drag whose step holds its own
    // moves alone, keeping the redo list, or else ends it with its step whole;
    // either way the selection tool follows and the pointer moves nothing
    // more until the next press.
    void Undo();
    void Redo();
    // Frees aItem and the links bound to it; records each deletion with the
    // item's snapshot and its place, where an undo puts it back. Nothing for
    // an item not the label's.
    void DeleteItem(TKZVBaseItem* aItem, bool RemoveSelection);
    void DeleteSelection();
    // aItem reads a record of its own (Int32 version, then the record) again: undo of a record.
    void RestoreItem(TKZVBaseItem& aItem, const QByteArray& aStream);

    // Undo recording
    bool Undoing() const { return fUndoing; }
    bool Redoing() const { return fRedoing; }
    // Marks the label as undoing (or redoing) until the guard ends, also when a replay raises.
    [[nodiscard]] auto MarkReplay(bool aUndo) {
        fUndoing = aUndo;
        fRedoing = !aUndo;
        return qScopeGuard([this] { fUndoing = fRedoing = false; });
    }
    // The command of the target stack (redo while undoing, else undo) that a
    // new command like it joins instead of being recorded: unbracketed the
    // top only, while no bracket or group closed after it (a dialog's update
    // in between makes the next edit a step of its own); inside an undo
    // group, a bracket or a replay any command of that group, never one of
    // an earlier group.
    const TKZVCmd* FindCoalescing(const std::function<bool(const TKZVCmd&)>& aSame) const override;
    // One gesture, one undo step: every command from BeginUndoGroup to
    // EndUndoGroup joins one group, whatever brackets open and close inside.
    // Begin closes a group still open; Undo, Redo, Clear and every change of
    // the action close it too, so that an abandoned drag never takes in the
    // edits after it. A group opened while a drag's is open ends the drag's
    // step with its first record: one that records nothing ends nothing, the
    // drag's group going on as it was, its redo list still aside.
    void BeginUndoGroup();
    void EndUndoGroup();
    // The group of a pointer drag. It keeps the redo list aside until it
    // ends: a drag that recorded nothing gives it back, and a redo while the
    // button is down puts back a step of the drag's own moves alone and
    // redoes from the list.
    void BeginDragGroup();
    // Marks what records inside the guard as the drag's own moves and the
    // routes of their links. Any other edit recorded into the drag's group
    // joins its step, which a redo then keeps whole.
    [[nodiscard]] auto MarkDragsOwnMoves() {
        const bool was = std::exchange(fDragMoving, true);
        return qScopeGuard([this, was] { fDragMoving = was; });
    }
    // A group for what follows until the guard ends, unless commands already
    // share one (an open group, a bracket or a replay).
    [[nodiscard]] auto OneUndoStep() {
        const bool own = !fGroupOpen && fIncUnReID && !fUndoing && !fRedoing;
        if (own) BeginUndoGroup();
        return qScopeGuard([this, own] {
            if (own) EndUndoGroup();
        });
    }
    bool UndoGroupOpen() const { return fGroupOpen; }
    // Calls to host code wait while held (TKZVHostCallsWait).
    void HoldHostCalls() override { ++fHostCallsHeld; }
    void ReleaseHostCalls(bool aUnwinding) override;
    // Advances when the items are cleared: commands of an earlier generation name no item.
    int32_t ItemsGeneration() const { return fItemsGeneration; }
    // An edit outside undo and redo ends the redo history, also when its
    // command coalesces; outside the drag's own moves it joins an open drag's step.
    void ClearRedo() override;
    // Gives the command its group and this label, and pushes it onto the target stack.
    void AddCommand(std::unique_ptr<TKZVCmd> aCmd) override;
    bool IsUndoEmpty() const { return fUndo.empty(); }
    bool IsRedoEmpty() const { return fRedo.empty(); }
    int32_t UndoCount() const { return static_cast<int32_t>(fUndo.size()); }
    TKZVCmd* UndoTop() const { return fUndo.empty() ? nullptr : fUndo.back().get(); }
    int32_t UnReID() const { return fUnReID; }

    // File records. The binary file: header, the (empty) print-data block,
    // body, library symbols, items. The binary file holds only the library
    // symbols symbol items use; writing leaves the label as it is, but for
    // laying out the items a change left waiting.
    void WriteHeader(TBinaryWriter& bW) const;
    void WriteBody(TBinaryWriter& bW) const;
    void ReadHeader(TBinaryReader& bR);
    void ReadBody(TBinaryReader& bR);
    // The whole binary file and the whole JSON document; a damaged file
    // raises with a message and leaves a usable label.
    QByteArray SaveBinary();
    void LoadBinary(const QByteArray& aData);
    TJson GetJson() const;
    QString GetJsonString(bool Compact) const;
    // The JSON document as UTF-8 text, written as it goes (the file's form).
    QByteArray JsonText(bool aCompact) const;
    // Everything but "Items".
    void ReadJson(const TJson& aRoot);
    void LoadJson(const QByteArray& aText);
    // Marks the library symbols symbol items use.
    void MarkUsedSymbols();
    // The internal clipboard: Int32 count and the selected items' records.
    void CopySelection();
    const QByteArray& MemCopy() const { return fMemCopy; }
    // Reads the clipboard's items as pasted copies, one undo step that leaves
    // Modified as it was; nothing for an empty clipboard.
    void PasteFromMemCopy();
    // Re-creates one item from an Int32 version and its record (undo of a
    // deletion) at aPlace of the item list, from 1; 0 or a place past the end
    // appends it. It takes a new internal ID when another item holds its own (AdoptItem).
    void CreateElementFromStream(const QByteArray& aStream, int32_t aPlace = 0);

    // The item classes this label makes its items from, and a new free-standing
    // item of a type code (EReadError when the table has no class for it).
    TKZVItemClasses ItemClasses() const { return fClasses; }
    std::unique_ptr<TKZVBaseItem> CreateItemOfType(int32_t aType, bool aPreview = false);
    // A new item for the record that starts at the reader's position: reads its type code.
    std::unique_ptr<TKZVBaseItem> CreateItemOfRecord(TBinaryReader& bR, bool aPreview = false);

    // New items for the editor, made from the item-class table: points as
    // given (micrometres; a point array holds x, y pairs), the active layer's
    // style, adopted and sorted by layer. Each returns the new item; a type
    // without a class in the table raises.
    TKZVBaseItem* AddBaseText(int64_t x1, int64_t y1);
    TKZVBaseItem* AddBaseParagraph(int64_t x1, int64_t y1, int64_t Width, int64_t Height);
    TKZVBaseItem* AddBasePoint(int64_t x1, int64_t y1);
    TKZVBaseItem* AddBaseLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
    TKZVBaseItem* AddBaseArrowLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
    TKZVBaseItem* AddBasePolyLine(const std::vector<int64_t>& aPoints);
    TKZVBaseItem* AddBaseBezier(const std::vector<int64_t>& aPoints);
    TKZVBaseItem* AddBaseRectangle(int64_t x1, int64_t y1, int64_t Width, int64_t Height);
    TKZVBaseItem* AddBasePackage(int64_t x1, int64_t y1, int64_t Width, int64_t Height);
    TKZVBaseItem* AddBasePolygon(const std::vector<int64_t>& aPoints);
    TKZVBaseItem* AddBaseCircle(int64_t x1, int64_t y1, int64_t Radio);
    TKZVBaseItem* AddBaseCircle2P(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
    TKZVBaseItem* AddBaseCircle3P(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3);
    TKZVBaseItem* AddBaseLevel(int64_t x1, int64_t y1, int64_t Radio);
    TKZVBaseItem* AddBaseEllipse(int64_t x1, int64_t y1, int64_t RadioX, int64_t RadioY);
    TKZVBaseItem* AddBaseTable(int64_t x1, int64_t y1, int64_t Width, int64_t Height);
    TKZVBaseItem* AddBasePolyText(int64_t x1, int64_t y1);
    TKZVBaseItem* AddBaseRank(int64_t x1, int64_t y1, int64_t Width, int64_t Height);
    TKZVBaseItem* AddBaseNutriScore(int64_t x1, int64_t y1, int64_t Width, int64_t Height);
    TKZVBaseItem* AddBaseSymbol(int64_t x1, int64_t y1);
    // Items whose settings beyond the points belong to their type: the
    // concrete component makes them; here they raise.
    virtual TKZVBaseItem* AddBaseArc(int64_t x1, int64_t y1, int64_t Radio, float aStart, float aEnd);
    virtual TKZVBaseItem* AddBaseArc(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3);
    virtual TKZVBaseItem* AddBaseSector(int64_t x1, int64_t y1, int64_t Radio, float aStart, float aSweep);
    virtual TKZVBaseItem* AddBaseSector2P(int64_t x1, int64_t y1, int64_t x2, int64_t y2, float aStart, float aSweep);
    virtual TKZVBaseItem* AddBaseSector3P(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3,
                                          float aStart, float aSweep);
    virtual TKZVBaseItem* AddBaseBarcode(int64_t x1, int64_t y1, const QByteArray& aCode, TKZVBarType aType);
    virtual TKZVBaseItem* AddBasePDF417(int64_t x1, int64_t y1, const QByteArray& aCode);
    virtual TKZVBaseItem* AddBaseDataMatrix(int64_t x1, int64_t y1, const QByteArray& aCode);
    virtual TKZVBaseItem* AddBaseQRCode(int64_t x1, int64_t y1, const QString& aCode);
    virtual TKZVBaseItem* AddBaseImage(int64_t x1, int64_t y1, int64_t Width, int64_t Height, const QString& aFileName);
    virtual TKZVBaseItem* AddBaseFlow(int64_t x1, int64_t y1, int64_t Width, int64_t Height, TKZVFlowType aType);
    virtual TKZVBaseItem* AddBaseLink(int32_t Id1, int32_t Id2, int16_t Idx1, int16_t Idx2, TKZLinkType aType);
    virtual TKZVBaseItem* AddBasePolyLink(int32_t Id1, int32_t Id2, int16_t Idx1, int16_t Idx2, TKZLinkType aType,
                                          const std::vector<int64_t>& aPoints);
    virtual TKZVBaseItem* AddBaseDim(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t pX, int64_t pY);

    // A new item of the class of aType: aSetUp runs first, then the points,
    // the active layer's style (KZVNewStyle), then aFinish; the complete item
    // joins the label, which re-sorts its items by layer.
    TKZVBaseItem* NewItemOfType(TKZVItemType aType, TKZVPtoA aPoints, uint8_t aStyle,
                                const std::function<void(TKZVBaseItem&)>& aSetUp = {},
                                const std::function<void(TKZVBaseItem&)>& aFinish = {});
    // The same for an item built by the caller; points grow a point-by-point
    // item, else they are written over its first points (none: as built).
    TKZVBaseItem* AddStyledItem(std::unique_ptr<TKZVBaseItem> aItem, TKZVPtoA aPoints, uint8_t aStyle,
                                const std::function<void(TKZVBaseItem&)>& aFinish = {});

    // Print data, files, printing and export by the concrete component
    virtual void AskListValues() = 0;
    virtual void AskQuestions() = 0;
    virtual void PasteSelection() = 0;
    virtual void Print() = 0;
    virtual void ExportDoc(TKZVExport aType, const QString& aFilename, int32_t aPage, float aScale, int32_t aQuality,
                           bool aCheckData, bool aTransparent, bool aFit) = 0;
    virtual void LoadFromFile(const QString& aFilename) = 0;
    virtual void SaveToFile(const QString& aFilename, TKZVExt aFormat) = 0;

    // Events
    TKZVInfoMsgEvent OnInfoMsg;
    TKZVGetFontListEvent OnGetFontListEvent;
    TKZVUndoRedoEvent OnUndoRedoEvent;
    TKZVReadSymEvent OnReadSymEvent;
    TKZVSelectItem OnSelectItem;
    TKZVSelectItem OnUnSelectItem;
    TKZVNotifyEvent OnBeforePrint;
    TKZVNotifyEvent OnAfterPrint;

protected:
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // Value lists and questions of the data binding, emptied by Clear.
    virtual void ClearValueLists();
    virtual void ClearQuestions();
    // Refreshes the measured texts of arrow lines after a unit change; true when any changed.
    virtual bool UpdateMeasuredTexts();
    // Points links, symbols and dimension styles at their targets after a read.
    void Relink();
    // A link's ends and a dimension's style, bound by ID.
    void RelinkItem(TKZVBaseItem& aItem);
    // An empty library symbol, for the readers.
    virtual std::unique_ptr<TKZVBaseLibSymbol> CreateLibSymbol();
    // A new label of this kind with what no file carries taken from this one, for the test
    // builds to read each file written back; none where the kind reads no file.
    virtual std::unique_ptr<TKZVBaseLabel> NewReader() const { return nullptr; }
    // Rebuilds the selection handles.
    virtual void UpdateSelection() { UpdateSelPoints(); }
    // Runs each pending item's CalcSize(2) and empties the list; a file written
    // lays its items out first, as the read of it will.
    void CalcPending() const;

    int32_t fMaxID = 1;
    bool fIncUnReID = true;
    int32_t fUnReID = 0;
    int32_t fUnReRef = 0;
    std::unique_ptr<TKZVBasePrintInfo> fPrintInfo;
    bool fModified = false;
    QByteArray fMemCopy;

private:
    // A call to host code that waits until nothing is held: an event or the
    // observers' notice, and the item it names.
    struct TKZVHostCall {
        std::function<void()> Call;
        const TKZVBaseItem* Item = nullptr;
        bool UndoEvent = false;
    };
    // Every call to host code goes through the queue, in order: at once when
    // nothing is held. Host code is never the drag's own moves: what it
    // records joins the drag's step.
    void CallHost(TKZVHostCall aCall);
    // The event with arguments taken as it is fired; unless host code has
    // unset it meanwhile.
    template <class TEvent, class... TArgs>
    void Fire(const TEvent& aEvent, TArgs... aArgs) {
        if (aEvent)
            CallHost({[&aEvent, aArgs...] {
                if (aEvent) aEvent(aArgs...);
            }});
    }
    void FireSelect(const TKZVSelectItem& aEvent, TKZVBaseItem* aItem);
    // OnUndoRedoEvent, once for the calls waiting, with the lists as they are when it goes out.
    void FireUndoRedo();
    void Replay(std::vector<std::unique_ptr<TKZVCmd>>& aStack, bool aUndo);
    bool DragRecorded() const;
    // A drag's group set aside by a group opened inside it.
    struct TKZVPausedDrag {
        int32_t Group = 0;
        bool Joined = false;
        std::vector<std::unique_ptr<TKZVCmd>> Redo;
    };
    // The first record of a group opened inside a drag ends the drag's step:
    // its redo list goes, or comes back when the drag recorded nothing.
    void EndPausedDrag();
    // Ends the open group and the drag's group one opened inside it set aside.
    void EndGroupAndPausedDrag();
    // With something to redo, a step of the drag's own moves alone is undone
    // and forgotten, and the redo list it kept aside comes back.
    void RevertDragMoves();
    // The group closes and the selection tool follows, so that the moves up to the release drag nothing.
    void EndDragAction();
    // An edit outside undo and redo empties the redo list: dropped, or parked
    // while a drag's group is open.
    void DropOrParkRedo();
    std::vector<std::unique_ptr<TKZVCmd>>& CommandTarget() { return fUndoing ? fRedo : fUndo; }
    // The group a new command joins.
    int32_t CommandGroup() const;
    void SelectOne(TKZVBaseItem& aItem);
    // Each link recalculates its route; one that changes is recorded.
    void RouteLinks(std::span<TKZVBaseItem* const> aLinks);
    void KeepSelectedLinks();
    // The routes RecordSelectedLinks kept, recorded before the command that comes first.
    void RecordKeptLinks();
    // Records the points of every item, moves each, routes the links: one step.
    bool MoveItems(const std::vector<TKZVBaseItem*>& aItems, float ax, float ay, TKZVMoveOpt aOpt);
    void AddHandles(TKZVBaseItem& aItem, bool aSeveral);
    void Send(TKZVChangeCode aCode);
    void EndBracket();
    // The one way out of the label: the item leaves the selection (told to
    // host code) and every list that names it.
    std::unique_ptr<TKZVBaseItem> TakeOut(std::vector<std::unique_ptr<TKZVBaseItem>>& aList, size_t aIndex);
    // Frees an item the label took out, once no call to host code waits that may name it.
    void Dispose(std::unique_ptr<TKZVBaseItem> aItem);
    // The item made, joined as aSerial, when it is still in a list of the
    // label; null when host code took it out once its call ended, also when
    // another item took its place, its address and its ID.
    TKZVBaseItem* StillHere(const TKZVBaseItem* aItem, int64_t aSerial) const;
    // Records the deletion of the item at aIndex of the item list with its place, and frees it.
    void DeleteAt(size_t aIndex);
    // Raises the internal-ID counter by one, no further than the largest ID.
    void AdvanceMaxID();
    // After a read: the first item of an internal ID keeps it, the others get new ones.
    void MakeIDsUnique();
    // An item of the item list has this internal ID.
    bool InIDHeld(int32_t aInID) const;
    // The first item of each internal ID in the item list.
    std::unordered_map<int32_t, TKZVBaseItem*> InIDIndex() const;
    // While it lives, SearchItem finds items by internal ID in an index of the item list built at
    // the first lookup, so that the links of a read are bound in one pass; host calls wait
    // meanwhile, so that the list stays as indexed. A guard inside another leaves the index to it.
    class TKZVInIDIndexed {
    public:
        explicit TKZVInIDIndexed(TKZVBaseLabel& aLabel);
        ~TKZVInIDIndexed() noexcept(false);
        TKZVInIDIndexed(const TKZVInIDIndexed&) = delete;
        TKZVInIDIndexed& operator=(const TKZVInIDIndexed&) = delete;

    private:
        TKZVHostCallsWait fCalls;  // outlives the index
        TKZVBaseLabel& fLabel;
        bool fOwn;
    };
    void RehomeItems(const TKZVLayer* aGone);
    void KeepActiveInRange();
    void EndFailedRead();
    // The parts as the binary file holds them: header and body.
    QByteArray HeaderBodyFile() const;
    // The files as written; SaveBinary and JsonText add the test builds' check.
    QByteArray BinaryFile();
    QByteArray JsonFile(bool aCompact) const;
    // The test builds stop where a file written does not read back to the same bytes.
    void CheckReadsBack(const QByteArray& aFile, bool aJson, bool aCompact) const;
    void FillPreview(int32_t aPage);
    // NextData moves a record or a counter.
    bool NextDataAdvances() const;
    void SetInfoFromAction();
    [[noreturn]] static void NotMadeYet(TKZVItemType aType);

    bool fEditable = true;
    TKZVEditorMode fEditorMode = TKZVEditorMode::emLabelling;
    std::vector<std::unique_ptr<TKZVLayer>> fLayers;
    int32_t fActiveLayer = 0;
    bool fLayerZOrder = false;
    std::vector<std::unique_ptr<TKZVDimStyle>> fDimStyles;
    int32_t fActiveDimStyle = 0;
    std::vector<std::unique_ptr<TKZVBaseItem>> fItems;
    bool fInIDIndexed = false;                                             // a TKZVInIDIndexed lives
    std::optional<std::unordered_map<int32_t, TKZVBaseItem*>> fInIDIndex;  // built by its first lookup
    std::vector<std::unique_ptr<TKZVBaseItem>> fPreview;
    std::vector<std::unique_ptr<TKZVBaseLibSymbol>> fSymbols;
    TKZVUnits fUnits = TKZVUnits::unMM;
    std::unique_ptr<TKZVBackSurf> fBackSurf;
    std::unique_ptr<TKZVSettings> fSettings;
    std::unique_ptr<TKZVMeasure> fMeasure;
    std::unique_ptr<TKZVData> fData;
    std::vector<IKZObserver*> fObservers;
    int32_t fReadedVer = 0;
    bool fUpdate = false;
    TKZorvekOptions fOptions{TKZorvekOption::loUniqueID, TKZorvekOption::loUndoRedo};
    std::vector<TKZVBaseItem*> fSelection;
    std::vector<TKZVBaseItem*> fLinks;
    bool fMovingSelection = false;                              // under MoveWithSelectionLinks
    std::vector<std::pair<int32_t, TKZVUndoValue>> fLinksKept;  // internal ID, route
    mutable std::vector<TKZVBaseItem*> fCalcs;
    std::vector<std::unique_ptr<TKZVCounter>> fCounters;
    std::vector<TKZSelectionValue> fSelPoint;
    QString fLngFileName;
    TKZVSInfo fInfo;
    bool fConEditors = false;
    QString fImageFolder;
    QString fOpenImgFolder;
    QString fLibraryFolder;
    bool fUpdateSel = false;
    TKZVRect fRect;
    TKZChangeValue fChangeVal;
    TKZVBaseLibSymbol* fCurrentLibSym = nullptr;
    TKZorvekStateOptions fStates;
    std::vector<std::unique_ptr<TKZVCmd>> fUndo;
    std::vector<std::unique_ptr<TKZVCmd>> fRedo;
    bool fUndoing = false;
    bool fRedoing = false;
    bool fUndoOpt = false;
    bool fGroupOpen = false;
    bool fDragGroup = false;
    bool fDragMoving = false;                   // the drag's own moves are recording
    std::optional<TKZVPausedDrag> fPausedDrag;  // the drag's group, while a group opened inside it records nothing
    bool fDragJoined = false;                   // another edit was recorded into the open drag's group
    std::vector<std::unique_ptr<TKZVCmd>> fDragRedo;  // the redo list an open drag's group keeps aside
    int32_t fGroupID = 0;
    int32_t fItemsGeneration = 0;  // counts the clearings of the items, which restart the internal IDs
    int64_t fItemsJoined = 0;      // counts the items that joined, never reset: each one's serial
    TKZVItemClasses fClasses;
    int32_t fChangeDepth = 0;    // ChangeParts brackets open
    int32_t fFilesMatched = 0;   // counts the saves and reads inside them
    QByteArray fFileHeaderBody;  // the parts the file holds after the last of those
    int32_t fHostCallsHeld = 0;
    std::deque<TKZVHostCall> fHostCalls;
    int32_t fHostCallsNamingItems = 0;
    std::vector<std::unique_ptr<TKZVBaseItem>> fLeft;  // taken out while calls naming items wait
    bool fUndoEventWaits = false;
    int32_t fHostStepsFrom = 0;  // while host code is called, the first step its records may join
    // The files the test builds last found to read back, with what the reader took from the label:
    // one written again as it was is not read again (the folders' files are taken as they were).
    // Other builds leave them empty.
    struct TReadBack {
        QByteArray File;
        bool Json = false;
        bool Compact = false;
        TKZorvekOptions Options;
        QString ImageFolder;
        QString LibraryFolder;
        bool operator==(const TReadBack&) const = default;
    };
    mutable std::array<TReadBack, 8> fReadBack;
    mutable size_t fReadBackNext = 0;
};
