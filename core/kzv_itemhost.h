#pragma once

#include "core/kzv_observer.h"
#include "core/kzv_types.h"

#include <QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

class TKZVBaseItem;
class TKZVCmd;
class TKZVData;
class TKZVLayer;
class TKZVMeasure;
class TKZVSettings;
struct TKZVRect;
class TKZVBaseLibSymbol;

// The label as its items see it: the members items and their undo commands
// use. The label document implements it.
class TKZVItemHost {
public:
    virtual ~TKZVItemHost() = default;

    // State and units
    virtual bool HasState(TKZorvekState aState) const = 0;
    virtual TKZorvekOptions Options() const = 0;
    virtual TKZVUnits Units() const = 0;
    // Micrometres to the display unit and back; aRestric counts dm, m, ft and yd as mm.
    virtual float GetVal(int32_t aValue, bool aRestric) const = 0;
    virtual int32_t SetVal(float aValue, bool aRestric) const = 0;
    // The reference point of a box of aligned text, in the display unit.
    virtual float GetRefX(const TKZVRect& aRect, TKZVAngle aAngle, TKZVHorzAlign aHorz, TKZVVertAlign aVert) const = 0;
    virtual float GetRefY(const TKZVRect& aRect, TKZVAngle aAngle, TKZVHorzAlign aHorz, TKZVVertAlign aVert) const = 0;
    // A display-unit length in pixels at dpi, fractional and rounded.
    virtual float GetDrawValue(float aValue, int32_t dpi) const = 0;
    virtual int32_t GetPrintValue(float aValue, int32_t dpi) const = 0;
    virtual TKZVMeasure& Measure() = 0;
    // Terminators and gaps of links.
    virtual TKZVSettings& Settings() = 0;
    // The offset of the next pasted copy (micrometres).
    virtual int64_t BaseMoveInc() = 0;

    // Identity
    virtual int32_t NextID() = 0;
    virtual bool IDInUse(const QString& aID, const TKZVBaseItem* aExcept) const = 0;
    virtual TKZVBaseItem* SearchItem(int32_t aID, bool aScrollToView) = 0;

    // The first library symbol of that GUID, any letter case; null when none.
    virtual TKZVBaseLibSymbol* SymbolOfGuid(const QString& aGuid) const = 0;

    // Layers (1-based)
    virtual int32_t LayersCount() const = 0;
    virtual TKZVLayer* GetLayer(int32_t Index) const = 0;
    virtual int32_t LayerIdx(const TKZVLayer* aLayer) const = 0;  // 0-based; -1 when absent
    virtual void SortItemsZLayer() = 0;

    // Selection, preview and editing
    virtual int32_t SelectionCount() const = 0;
    virtual void SetUpdateSel(bool aValue) = 0;
    virtual int32_t PreviewCount() const = 0;
    virtual TKZVBaseItem* GetPreview(int32_t Index) const = 0;
    virtual void UpdateEditing(bool aFillSel) = 0;

    // Data binding
    virtual TKZVData* Data() const = 0;
    virtual QString DataValue(const QString& aName, const QString& aFormat, TKZVFillType aType) const = 0;
    virtual QString CounterValue(const QString& aName) const = 0;
    // A binding's value as a whole number or a number; 0 when it is none.
    virtual int32_t DataIntValue(const QString& aName, TKZVFillType aType) const = 0;
    virtual float DataNumValue(const QString& aName, TKZVFillType aType) const = 0;

    // The images folder, a relative one taken from the program's folder: the one place pictures are found.
    virtual QString GetAbsoluteImagePath() const = 0;

    // Notifications
    virtual void ItemChanged(uint8_t aKind, TKZVBaseItem& aItem) = 0;
    virtual void NotifyObservers(TKZVChangeCode aCode) = 0;
    virtual void IncludeState(TKZorvekState aState) = 0;

    // Undo recording
    // An edit outside undo and redo ends the redo history, also when its command coalesces.
    virtual void ClearRedo() = 0;
    // The recorded command a new one that aSame matches joins; null when none.
    virtual const TKZVCmd* FindCoalescing(const std::function<bool(const TKZVCmd&)>& aSame) const = 0;
    // Gives the command its group and pushes it onto the target stack.
    virtual void AddCommand(std::unique_ptr<TKZVCmd> aCmd) = 0;
    // Runs aMove of aItem, then routes the links bound to it: one undo step.
    virtual void MoveWithLinks(TKZVBaseItem& aItem, const std::function<void()>& aMove) = 0;

    // Calls to host code (TKZVHostCallsWait): held until as many releases
    // as holds; a release while an error unwinds drops what host code raises.
    virtual void HoldHostCalls() = 0;
    virtual void ReleaseHostCalls(bool aUnwinding) = 0;
};

// Host code may delete anything, so the label calls it only where nothing
// holds a pointer into the label: while a guard lives, the label's events and
// its observers' notices wait in their order and go out as the outermost
// guard ends, also when an error ends it (then an error of host code is
// dropped, else the first one raises once all have gone out). A gesture and
// each public call that records (a factory call, an item's setter through
// TKZVBaseItem::Change) keep one for their whole run; an item that leaves the
// label meanwhile lives until the calls that may name it have gone out.
class TKZVHostCallsWait {
public:
    explicit TKZVHostCallsWait(TKZVItemHost& aHost) : fHost(aHost), fUncaught(std::uncaught_exceptions()) {
        fHost.HoldHostCalls();
    }
    ~TKZVHostCallsWait() noexcept(false) { fHost.ReleaseHostCalls(std::uncaught_exceptions() > fUncaught); }
    TKZVHostCallsWait(const TKZVHostCallsWait&) = delete;
    TKZVHostCallsWait& operator=(const TKZVHostCallsWait&) = delete;

private:
    TKZVItemHost& fHost;
    int fUncaught;
};
