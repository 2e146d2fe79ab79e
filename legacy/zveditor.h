#pragma once

#include "legacy/zvtypes.h"
#include "legacy/zvutils.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>

class TCanvas;
class TZVElement;

// The design surface's snap mode that rounds points to the grid.
inline constexpr uint8_t ZVSnapGrid = 1;

struct TZVGrid {
    TColor Color = 0;
    int32_t IncX = 0;  // hundredths of a millimetre
    int32_t IncY = 0;
    bool Show = false;
};

// A grid increment as it is used, whatever a file stored: within 1 mm and
// half the label's side (hundredths of a millimetre).
inline int32_t ZVGridStep(int32_t aIncrement, int32_t aLabelSide) {
    return std::max(100, std::min(aIncrement, aLabelSide / 2));
}

// aValue on the nearest multiple of aStep, halves up.
inline int32_t ZVSnapToStep(int32_t aValue, int32_t aStep) {
    return ZVClamp32(int64_t{ZVRoundHalfUp((long double)aValue / aStep)} * aStep);
}

// How a drag under way on the surface ends when something else comes first.
// Each records what the drag changed as one step of its own (nothing when it
// changed nothing, Modified then as found at the press):
//   geReleased  as its release does: lined up on reference lines, the
//               inspector refreshed (an undo, a save, a key, a command);
//   geStopped   where its last step left it, changing nothing more and
//               leaving the inspector alone (an edit has begun).
// The document asks through TZVCustomLab::EndEditorGesture, which keeps the
// undo group being recorded; the surface ends the drag in TZVBackLab::EndDrag.
// CancelGesture records nothing: the elements go back as at the press
// (Escape, a lost focus, a redo, a failure) and the inspector is refreshed.
enum class TZVGestureEnd : uint8_t { geReleased, geStopped };

// The design surface a legacy document calls while one is attached; the
// legacy designer implements it. Only the calls the document and its parts
// make are here. The surface is not owned by the document: it attaches and
// detaches itself through the document's SetEditor, also before it is freed.
class TZVCustomEditor {
public:
    virtual ~TZVCustomEditor() = default;

    // Fields the document reads and writes.
    uint8_t Snap = 0;
    TZVGrid Grid;
    TColor SelColor = 0;
    bool Draw = true;       // repainting on
    bool PaintEle = false;  // the element layer must be repainted
    bool PaintSel = false;  // the selection layer must be repainted
    bool ZoomChanged = false;
    TColor Color = 0;        // around the label
    bool ShowMarks = false;  // data markers and margin marks shown
    TColor MarkColor = 0;    // of those marks and the reference lines

    // The document is about to record, undo or save: a gesture under way on
    // the surface ends first as aEnd says, what it changed one step of its own.
    virtual void EndGesture(TZVGestureEnd aEnd) { (void)aEnd; }
    // The document is about to redo: a gesture under way ends recording
    // nothing, as on Escape, for a step of its own would empty the redo list.
    virtual void CancelGesture() {}
    // A gesture under way has changed elements that no undo step records yet
    // (a drag's moves, recorded as it ends).
    virtual bool GestureHasUnrecordedChanges() const { return false; }
    // Fires the events it held back while the document held host code's
    // events (TZVHostCallsWait).
    virtual void FireHeldEvents() {}

    // Surface
    virtual void ApplyZoom(bool aResetScroll) = 0;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate(bool aInspect) = 0;
    virtual void UpdateEditor(bool aInspect) = 0;
    virtual void UpdateSelection(bool aInspect, const QString& aPropName) = 0;
    virtual void BuildRefLines() = 0;

    // Selection
    virtual void ClearSelection() = 0;
    virtual void Select(TZVElement* aElement) = 0;
    virtual bool DeleteFromSelection(TZVElement* aElement) = 0;  // true when it was selected
    virtual int32_t SelectedCount() const = 0;
    virtual TZVElement* GetSelected(int32_t aSelectNo) const = 0;  // 1-based; null outside

    // The canvases of the element and background layers, in hundredths of a
    // millimetre; null while there is none.
    virtual TCanvas* ElementCanvas() { return nullptr; }
    virtual TCanvas* BackgroundCanvas() { return nullptr; }
    // After an element is drawn: its data marker (with aShowMark and ShowMarks,
    // at the corner aAngle gives) and, when aSelected, its outline and the
    // handles of aSelType; with aCrossed red diagonals across aRect. aRect in
    // hundredths, aBorder in surface pixels.
    virtual void DrawSelectionMarks(bool aSelected, bool aShowMark, TZVSelType aSelType, uint16_t aAngle,
                                    const TZVIntRect& aRect, const TZVIntRect& aBorder, bool aCrossed) = 0;
    // Moves a point (surface pixels) one pixel back on each axis where it lies
    // at or past the middle, so that a line on the far edge stays visible.
    virtual void AdjustEdgePoint(TZVIntPoint& aPoint) = 0;

    // Surface size in pixels.
    virtual int32_t SurfaceWidth() const = 0;
    virtual int32_t SurfaceHeight() const = 0;
    // Surface pixels and hundredths of a millimetre; 0 without a label.
    virtual int32_t HundredthsToScreenX(int32_t aX) const = 0;
    virtual int32_t HundredthsToScreenY(int32_t aY) const = 0;
    virtual int32_t ScreenToHundredthsX(int32_t aX) const = 0;
    virtual int32_t ScreenToHundredthsY(int32_t aY) const = 0;
    // Screen pixels at zoom 100 % as hundredths of a millimetre.
    virtual int32_t PixelsToHundredthsX(int32_t aX) const = 0;
    virtual int32_t PixelsToHundredthsY(int32_t aY) const = 0;

    // Rulers, values in the display unit.
    virtual void PutAlignX(bool aNotify, float aValue) = 0;
    virtual void PutAlignY(bool aNotify, float aValue) = 0;
    virtual void SetCoorSelect(float aX1, float aY1, float aX2, float aY2) = 0;
    virtual void SetRulerUnits(TZVUnits aUnits) = 0;
    virtual void SetShowAlign(bool aValue) = 0;

    // Inspector
    virtual bool HasInspector() const = 0;
    virtual void Inspect() = 0;
    virtual void RefreshInspectorRow(const QByteArray& aPropName) = 0;
    virtual void InvalidateInspector() = 0;
};
