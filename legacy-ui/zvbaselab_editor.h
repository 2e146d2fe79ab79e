#pragma once

#include "legacy-ui/zvbaselab_settings.h"
#include "legacy-ui/zvbaselab_types.h"
#include "legacy/zvbaselab.h"
#include "legacy/zveditor.h"
#include "platform/canvas_recording.h"
#include "platform/component.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class TZVBackLab;
class TZVBaseInspector;
class TZVBaseScroll;
class TZVCustomLab;
class TZVLayout;
class TZVLeftRuler;
class TZVLine;
class TZVRect;
class TZVMargin;
class TZVTopRuler;
class TZVEditor;

using TZVEditorEvent = std::function<void(TZVEditor& aSender)>;
using TZVChangeDrawTool = std::function<void(TZVEditor& aSender, TZVDrawTool aOldTool, TZVDrawTool aNewTool)>;
// Surface events: aX, aY in surface pixels, aPosX, aPosY the same point on
// the screen, aXValue, aYValue in the document's display unit.
using TZorvekMouseDown = std::function<void(TZVEditor& aSender, int32_t aX, int32_t aY, int32_t aPosX, int32_t aPosY,
                                            double aXValue, double aYValue)>;
using TZorvekMouseMove =
    std::function<void(TZVEditor& aSender, int32_t aX, int32_t aY, double aXValue, double aYValue)>;
using TZVRightClickEvent =
    std::function<void(TZVEditor& aSender, bool aSelect, int32_t aX, int32_t aY, int32_t aPosX, int32_t aPosY)>;
using TZVBeforeInsertEvent = std::function<void(TZVEditor& aSender, TZVElement& aElementInserted)>;

// The legacy label editor: a panel with the two rulers and a scroll box that
// holds the design surface. It attaches to one legacy document, keeps the
// selection, converts between the document's hundredths of a millimetre and
// the surface's pixels, and records what the surface paints in three layers:
// the background in surface pixels, the unselected elements and the selected
// ones in hundredths mapped onto the surface.
class TZVEditor : public QWidget, public TZVCustomEditor {
public:
    // Lifecycle
    explicit TZVEditor(QWidget* aParent = nullptr);
    // Detaches from the document and the inspector.
    ~TZVEditor() override;
    // The document and inspector references, the settings, tool, zoom, snap,
    // line mode, selection style and corner aspect of another editor.
    void Assign(const TZVEditor& aSource);
    // A host that sets the editor up before its document is known brackets
    // the settings with BeginLoading and Loaded: grid increments written in
    // between wait for Loaded.
    void BeginLoading() { fLoading = true; }
    void Loaded();
    bool Loading() const { return fLoading; }
    bool Destroying() const { return fDestroying; }

    // Document and inspector (neither owned; each is forgotten when freed first)
    TZVCustomLab* Zorvek() const { return fLab; }
    void SetZorvek(TZVCustomLab* aValue);
    TZVBaseInspector* Inspector() const { return fInspector; }
    void SetInspector(TZVBaseInspector* aValue);

    // Parts
    TZVRulers& Rulers() { return fRulers; }
    void SetRulers(const TZVRulers* aValue);
    TZVGridSettings& GridSettings() { return fGridSettings; }
    void SetGridSettings(const TZVGridSettings* aValue);
    TZVInsertImage& InsertImage() { return fInsertImage; }
    void SetInsertImage(const TZVInsertImage* aValue);
    TZVTopRuler* TopRuler() const { return fTopRuler; }
    TZVLeftRuler* LeftRuler() const { return fLeftRuler; }
    TZVBaseScroll* Scroll() const { return fScroll; }
    TZVBackLab* BackLab() const { return fBackLab; }
    // Places the rulers (as thick as the ruler settings say) and the scroll box.
    void LayoutChildren();

    // Properties
    TZVZoom Zoom() const { return fZoom; }
    void SetZoom(TZVZoom aValue);
    double Factor() const { return fFactor; }
    TZVDrawTool DrawTool() const { return fDrawTool; }
    void SetDrawTool(TZVDrawTool aValue);
    TZVAction Action() const { return fAction; }
    // The reference line and rectangle of the line tools; null when none.
    TZVLine* RefLine() const;
    void SetRefLine(TZVLine* aValue);
    TZVRect* RefRect() const;
    void SetRefRect(TZVRect* aValue);
    // Gives the references back their own selection kinds and forgets them.
    void ClearRefTool();
    bool AllowEdit() const { return fAllowEdit; }
    void SetAllowEdit(bool aValue);
    void SetColor(TColor aValue);
    // The file holds the selection colour and the snap mode: a change of
    // either marks the label (no step).
    void SetSelColor(TColor aValue);
    void SetShowMarks(bool aValue);
    void SetMarkColor(TColor aValue);
    TZVSnap SnapMode() const { return TZVSnap(Snap); }
    void SetSnapMode(TZVSnap aValue);
    TColor SelMultiColor = 0x808080;
    TZVLineMove LineMove = TZVLineMove::lmNone;
    bool ShowLines = false;
    TZVSelectStyle SelectStyle = TZVSelectStyle::ssRect;
    bool ResizeAspect = false;
    bool ShowEditorAfterInsert = true;
    bool ShowEditorDblClick = true;
    bool SelectionAfterInsert = false;

    // Events
    TZVEditorEvent OnSelect;
    TZVEditorEvent OnSelectChange;
    TZVChangeDrawTool OnChangeDrawTool;

    // Update brackets: nothing is recorded, painted or made undoable between
    // BeginUpdate and EndUpdate, which refreshes once.
    void BeginUpdate() override;
    void EndUpdate(bool aInspect = false) override;
    // A drag under way ends: an undo, a delete, a key's edit or host code
    // that records a step meanwhile comes after its own.
    void EndGesture(TZVGestureEnd aEnd) override;
    void CancelGesture() override;
    bool GestureHasUnrecordedChanges() const override;
    void FireHeldEvents() override;
    void UpdateEditor(bool aInspect) override;
    // Paints at once, sets the surface's drag handles from the selection and
    // tells the inspector: all of it with aInspect, else the row aPropName.
    void UpdateSelection(bool aInspect, const QString& aPropName) override;
    void BuildRefLines() override;
    // The zoom again after the document's page changed in code (SetLabelSizeMM,
    // an Assign); the size setters and the page set-up dialogs do it themselves.
    void AdjustLabel();
    void ShowElementProp();

    // Zoom
    void ApplyZoom(bool aResetScroll) override;
    void ZoomIn();
    void ZoomOut();

    // Selection, in selection order; the first is "the" selected element.
    int32_t SelectedCount() const override { return int32_t(fSelected.size()); }
    TZVElement* GetSelected(int32_t aSelectNo) const override;
    TZVElement* Select() const { return GetSelected(1); }
    // aElement alone.
    void Select(TZVElement* aElement) override;
    void AddToSelection(TZVElement* aElement);
    bool DeleteFromSelection(TZVElement* aElement) override;
    void ClearSelection() override;
    // The layout whose dividers can be dragged.
    TZVLayout* SelectLayout() const { return fSelectLayout; }
    // What a drag of the selection changes; drgNone without a selection.
    TZVDrag SelectionDragMod() const;

    // Surface pixels and hundredths of a millimetre; 0 without a document.
    int32_t SurfaceWidth() const override;
    int32_t SurfaceHeight() const override;
    int32_t HundredthsToScreenX(int32_t aX) const override;
    int32_t HundredthsToScreenY(int32_t aY) const override;
    int32_t ScreenToHundredthsX(int32_t aX) const override;
    int32_t ScreenToHundredthsY(int32_t aY) const override;
    int32_t PixelsToHundredthsX(int32_t aX) const override;
    int32_t PixelsToHundredthsY(int32_t aY) const override;
    // A surface position in the document's display unit.
    float WorldX(int32_t aX) const;
    float WorldY(int32_t aY) const;
    void AdjustEdgePoint(TZVIntPoint& aPoint) override;

    // Layers
    // Records the flagged layers again; nothing while drawing is off or
    // without a document.
    void RebuildLayers();
    const std::optional<TRecordedPage>& BackgroundLayer() const { return fBackLayer; }
    const std::optional<TRecordedPage>& ElementLayer() const { return fEleLayer; }
    const std::optional<TRecordedPage>& SelectionLayer() const { return fSelLayer; }
    // The canvas of the layer being recorded; null between recordings.
    TCanvas* ElementCanvas() override { return fLabCanvas; }
    TCanvas* BackgroundCanvas() override { return fBackCanvas; }
    void DrawGrid(TCanvas& aCanvas);
    void DrawSelectionMarks(bool aSelected, bool aShowMark, TZVSelType aSelType, uint16_t aAngle,
                            const TZVIntRect& aRect, const TZVIntRect& aBorder, bool aCrossed) override;

    // Keys: Ctrl + arrows move the selection by a grid step, Shift + arrows
    // size it; each press is one undo step. Ctrl + V pastes the clipboard's
    // text into an IZVTextPaste element; Escape cancels a band or a drag on
    // the surface. Every arrow key is kept; the others, these two included,
    // go on to the parent.
    void KeyDown(int aKey, Qt::KeyboardModifiers aShift);

    // Surface events and settings
    TZorvekMouseDown OnLabelMouseDown;
    TZorvekMouseDown OnLabelMouseUp;
    TZorvekMouseMove OnLabelMouseMove;
    TZVRightClickEvent OnRightMouse;
    TZVBeforeInsertEvent OnBeforeInsert;
    TZVEditorEvent OnSelectDblClick;
    // The field name of the bound element under the pointer shows as a hint.
    bool ShowHint = false;
    void SetAction(TZVAction aValue) { fAction = aValue; }
    // Where the reference line and the line to adjust were clicked, hundredths.
    TZVIntPoint RefPoint1{-1, -1};
    TZVIntPoint RefPoint2{-1, -1};
    // The rulers show the element's frame, or none.
    void ShowFrameOf(const TZVElement* aElement);
    void ClearRulerFrame();
    // After an insertion: the selection tool again, without a tool change's
    // other steps; OnChangeDrawTool tells.
    void SelectionToolAfterInsert();

    // Commands on the selection: each change is one undo step, one that
    // changes nothing records none. The arrangement commands work out
    // where the elements go inside EditSelection, after a drag under way.
    void DeleteSelection();
    void SelecBringToFront();
    void SelecSendToBack();
    void AlignPos(TZVAlignPos aAlgPos) {
        EditSelection([this, aAlgPos] { AlignSelected(aAlgPos); });
    }
    void CenterPosHorz() {
        EditSelection([this] { CenterPos(true); });
    }
    void CenterPosVert() {
        EditSelection([this] { CenterPos(false); });
    }
    // Three or more: the outer ones stay and the gaps between them even out.
    void SpaceVertical() {
        EditSelection([this] { SpaceEvenly(false); });
    }
    void SpaceHorizontal() {
        EditSelection([this] { SpaceEvenly(true); });
    }
    // Two or more: leading edges aGap apart (display unit), from the first
    // (the last, for a negative aGap).
    void SpaceVertical(float aGap) {
        EditSelection([this, aGap] { SpaceAtPitch(false, aGap); });
    }
    void SpaceHorizontal(float aGap) {
        EditSelection([this, aGap] { SpaceAtPitch(true, aGap); });
    }
    void SameWidth() {
        EditSelection([this] { SameSize(true); });
    }
    void SameHeight() {
        EditSelection([this] { SameSize(false); });
    }

    // The element copy buffer, in memory: the count, then each element's
    // length and record. Dividers of layouts are not copied.
    void CopySelection();
    void CutSelection();
    void EmptyCopied();
    bool ElementsCopied() const { return !fCopyBuffer.isEmpty(); }
    const QByteArray& CopyBuffer() const { return fCopyBuffer; }
    // Pastes the buffer, then the clipboard's text.
    void PasteSelection();
    // Each copy at (aX, aY) screen pixels at 100 % keeping its size, or with
    // (0, 0) offset 2 mm (0.1 inch, 0.2 cm) unless it was cut; one undo step.
    void PasteSelection(int32_t aX, int32_t aY);
    // The clipboard's text to the one selected element, when it takes text.
    void PasteClipboardText();

    // Hit tests and helpers of the surface (surface pixels)
    // The topmost element at aPoint; null when none.
    TZVElement* ElementAt(TZVIntPoint aPoint) const;
    // Selects the element at aPoint alone, or with Shift toggles it; false when none.
    bool ClickSelect(TZVIntPoint aPoint, Qt::KeyboardModifiers aShift);
    bool PointInSelection(TZVIntPoint aPoint) const;
    // The elements inside aRect (aContain) or meeting it; always false.
    bool RectSelect(const TZVIntRect& aRect, bool aContain);
    // The divider of the selected layout at aPoint.
    bool LayoutDividerAt(TZVIntPoint aPoint, bool& aIsColumn, int32_t& aIndex) const;
    // The field of the first data element at aPoint, when it is bound.
    bool FieldNameAt(TZVIntPoint aPoint, QString& aFieldName) const;
    // aPoint on the grid with snGrid, else as it is.
    TZVIntPoint SnapToGrid(TZVIntPoint aPoint) const;

    // Drags: the selected elements (a divider's layout for the divider) as
    // they were at the press, kept by serial, and Modified as it was then.
    void RememberPress();
    // A move's step: the selection moves from where it was at the press as
    // one shape (as with Ctrl + arrows; kept on the label with CheckBounds),
    // the first element's frame to the pixel aAt (surface pixels). Back on
    // its pixel from the press, the elements are as they were then; else with
    // the grid snap the first element's first point is on the grid, both axes.
    void MoveDragged(TZVIntPoint aAt);
    // A line end's step: the end aFirst (P1) or not (P2) of aLine to the
    // pixel aAt; back on its pixel from the press (aAtPress) the line is as it
    // was. Else with the grid snap the end is on the grid, both axes; without
    // it, along an axis aAt has not left the end keeps its exact value.
    void MoveEndDragged(TZVLine& aLine, bool aFirst, TZVIntPoint aAt, TZVIntPoint aAtPress);
    // A handle's step: aElement leaves its layout cell and takes aBorder
    // (surface pixels, ordered); a side left on its pixel at the press keeps
    // its exact value from then, and aBorder as it was at the press leaves
    // the element as it was.
    void SizeDragged(TZVElement& aElement, const TZVIntRect& aBorder);
    // Whether aElement differs from how it was at the press (true when not remembered).
    bool ChangedSincePress(const TZVElement& aElement) const;
    // Puts the remembered elements back as they were at the press; they stay remembered.
    void RestoreDragged();
    // One undo step of the remembered elements that changed, as they were
    // at the press; they are forgotten. Without a change Modified is as it
    // was at the press, unless the label's file changed meanwhile.
    void RecordDragged();
    // Forgets the remembered elements, recording nothing; Modified is as it
    // was at the press, unless the label's file changed meanwhile.
    void ForgetDragged();

    // Line tools: horizontal and vertical lines meet the reference line or
    // rectangle; true when the line changed (one undo step).
    bool ExtendLine(TZVLine& aLine, bool aToLine);
    bool TrimLine(TZVLine& aLine, bool aToLine);
    bool JoinLines(TZVLine& aLine);

    // The document's calls for the rulers and the inspector
    void PutAlignX(bool aNotify, float aValue) override;
    void PutAlignY(bool aNotify, float aValue) override;
    void SetCoorSelect(float aX1, float aY1, float aX2, float aY2) override;
    void SetRulerUnits(TZVUnits aUnits) override;
    void SetShowAlign(bool aValue) override;
    bool HasInspector() const override { return fInspector != nullptr; }
    void Inspect() override;
    void RefreshInspectorRow(const QByteArray& aPropName) override;
    void InvalidateInspector() override;

protected:
    void resizeEvent(QResizeEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    // A drag or band whose release will not come ends as Escape ends it.
    void focusOutEvent(QFocusEvent* aEvent) override;

private:
    // Hears of the document or the inspector being freed.
    class TWatch : public TComponent {
    public:
        explicit TWatch(TZVEditor& aEditor) : fEditor(aEditor) {}

    protected:
        void Notification(TComponent* aComponent, TOperation aOperation) override;

    private:
        TZVEditor& fEditor;
    };

    void Forget(TComponent* aComponent);
    QSize ScrollBoxSize() const;
    // Label width and height in hundredths; 0 without a document.
    int32_t LabelWidth() const;
    int32_t LabelHeight() const;
    void SizeSurface(int32_t aWidth, int32_t aHeight);
    void MarkSelected(TZVElement* aElement);
    // OnSelect (aOneSelected: one element has just become the selection) and
    // OnSelectChange, once the selection is made; while the document holds
    // host code's events, when it fires them.
    void SelectionChanged(bool aOneSelected);
    void UnselectAll(bool aFlagLayers);
    // Ctrl + arrow and Shift + arrow.
    void MoveSelection(int32_t aDX, int32_t aDY);
    void SizeSelection(int32_t aDX, int32_t aDY);

public:
    // Edits of the selection (keys, align, drags)
    // An element as it was before an edit, a drag or an inspector field.
    struct TElementWas {
        // With the layout cell, which the record does not hold, and a layout's members.
        TZVElementState State;
        // Geometry, exact: the points and the drawn frame in hundredths, and
        // the border in surface pixels.
        TZVIntPoint P1;
        TZVIntPoint P2;
        TZVIntRect Frame;
        TZVIntRect Border;
    };
    // The selected elements as they are (a divider's layout for the divider).
    std::vector<TElementWas> SelectionAsItIs() const;
    static std::vector<uint32_t> SerialsOf(const std::vector<TElementWas>& aWere);
    // The element of aWas as it was.
    void RestoreElementWas(const TElementWas& aWas);

private:
    // aEdit, then one undo step of the selected elements it changed, as they
    // were, and Modified set; without a change nothing is recorded and
    // Modified stays.
    void EditSelection(const std::function<void()>& aEdit);
    // The elements of aWere that changed, each with its state as it was.
    using TChanged = std::vector<std::pair<TZVElement*, TZVElementState>>;
    TChanged ChangedOf(const std::vector<TElementWas>& aWere) const;
    // One undo step of aChanged as they were, and Modified set; without a
    // change aModified puts Modified back. True when it recorded.
    bool RecordChanged(const TChanged& aChanged, const TZVModifiedAsFound& aModified);
    void AfterSelectionEdit();
    // How the offset of a shape meets the label's edge: not at all, keeping
    // the shape on the label, or stopping at the edge it moves toward, never
    // moving back from it.
    enum class TEdgeStop : uint8_t { esNone, esOnLabel, esAhead };
    // The axes along which the grid snap takes aAnchor: those moved (a key
    // moves in its own direction alone), or both once anything moves (a drag).
    enum class TGridAxes : uint8_t { gaMoved, gaBoth };
    // The offset that moves elements spanning aExtents (hundredths) by aDX,
    // aDY as one shape: aAnchor lands on the grid with the grid snap along
    // the axes aGrid says, and the shape meets the label's edge as aStop says
    // (its left or top edge first, when on the label, for the larger).
    TZVIntPoint ShapeOffset(int64_t aDX, int64_t aDY, const std::vector<TZVIntRect>& aExtents, TZVIntPoint aAnchor,
                            TEdgeStop aStop, TGridAxes aGrid) const;
    // aStore with the grid snap off: it stores points snapped already, which
    // a point setter would take onto the nearest grid line again.
    void WithoutSnap(const std::function<void()>& aStore);
    TRecordedPage RecordLayer(TCanvas*& aTarget, bool aMapped, const std::function<void()>& aDraw);
    // The outline of a selected element and its handles.
    void DrawOutline(TZVSelType aSelType, uint16_t aAngle, const TZVIntRect& aRect, const TZVIntRect& aBorder);
    void DrawHandles(TZVSelType aSelType, uint16_t aAngle, const TZVIntRect& aFrame);
    // To the front (first in the list) or the back; no undo step.
    void MoveFirstSelected(bool aFront);
    void AlignSelected(TZVAlignPos aAlgPos);
    void CenterPos(bool aHorz);
    void SpaceEvenly(bool aHorz);
    void SpaceAtPitch(bool aHorz, float aGap);
    void SameSize(bool aWidth);
    // The selected elements that the arrangement commands place by their
    // points: a layout's divider lies where its layout's spans put it.
    std::vector<TZVElement*> Arranged() const;
    // Arranged() by leading edge, the earlier first among equals.
    std::vector<TZVElement*> SelectionByEdge(bool aHorz) const;

    // A drag's press: the elements as they were, and Modified.
    struct TPress {
        std::vector<TElementWas> Elements;
        TZVModifiedAsFound Modified;
    };
    const TElementWas* AtPress(const TZVElement& aElement) const;
    // The press's elements are claimed while a drag moves them: its release
    // records them, or they go back.
    TZVClaimedChanges ClaimPressed() const;
    std::optional<TPress> fPress;
    QByteArray fCopyBuffer;
    bool fCutEle = false;

    TWatch fWatch{*this};
    TZVRulers fRulers{*this};
    TZVGridSettings fGridSettings{*this};
    TZVInsertImage fInsertImage{*this};
    TZVCustomLab* fLab = nullptr;
    TZVBaseInspector* fInspector = nullptr;
    TComponent* fInspectorNotifier = nullptr;
    std::vector<TZVElement*> fSelected;
    TZVLayout* fSelectLayout = nullptr;
    double fFactor = 0;
    int32_t fDPIX;
    int32_t fDPIY;
    TZVZoom fZoom = TZVZoom::zm100;
    TZVDrawTool fDrawTool = TZVDrawTool::dwSelection;
    TZVAction fAction = TZVAction::acNone;
    // By serial: the elements may be freed meanwhile.
    uint32_t fRefLine = 0;
    uint32_t fRefRect = 0;
    bool fAllowEdit = true;
    bool fLoading = false;
    bool fDestroying = false;
    // Selection events held while the document held host code's events.
    bool fSelectHeld = false;
    bool fSelectChangeHeld = false;
    TZVTopRuler* fTopRuler = nullptr;
    TZVLeftRuler* fLeftRuler = nullptr;
    TZVBaseScroll* fScroll;
    QWidget* fClient;
    TZVBackLab* fBackLab;
    TZVMargin* fBotMargin;
    TZVMargin* fRightMargin;
    TCanvas* fLabCanvas = nullptr;
    TCanvas* fBackCanvas = nullptr;
    std::optional<TRecordedPage> fBackLayer;
    std::optional<TRecordedPage> fEleLayer;
    std::optional<TRecordedPage> fSelLayer;
};
