#pragma once

#include "core/kzv_base_cmd.h"
#include "core/kzv_base_record.h"
#include "core/kzv_capabilities.h"
#include "core/kzv_item_shape.h"
#include "core/kzv_itemhost.h"
#include "core/kzv_observer.h"
#include "core/kzv_points.h"
#include "core/kzv_pto.h"
#include "core/kzv_records.h"
#include "core/kzv_rect.h"
#include "core/kzv_types.h"
#include "platform/json.h"

#include <QString>
#include <QStringList>
#include <cassert>
#include <cstdint>
#include <functional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

class TKZVBaseDraw;
class TKZVBaseLabel;
class TKZVLayer;

// How an item tells its label of a change (the label's ItemChanged kinds).
enum class TKZVNotify : uint8_t { ntNone, ntIDChanged, ntRepaint, ntChanged };

// The base of every item of a label. An item is built free-standing, read
// or set up, and then handed to its label (TKZVBaseLabel::AdoptItem or
// ReadItem), which owns it from then on; the label gives it back with
// ReleaseItem. Until it is adopted an item records no commands and holds the
// strongest notice asked of it, which adoption sends. Points are micrometres and numbered from 1.
//
// A concrete item type: its constructor runs this one with its item type;
// WriteData, ReadData, WriteJson and ReadJson call the parent first, then
// write or read their own fields (lengths through KZVPutLength); what is left
// to do after a read goes into ReadDone. The base record starts with the
// Int32 type code, and the label ends every read with FinishRead. A recorded or notifying
// setter is one call of Change<Cmd>(field, value, index, notify, then); the type
// answers that (Cmd::kKind, index) in CaptureUndo and ApplyUndo. The item
// reaches its label only through TKZVItemHost.
class TKZVBaseItem : public IKZVStroke, public IKZVRecord {
public:
    // Lifecycle: takes the label's next internal ID unless the label is reading.
    TKZVBaseItem(TKZVItemHost& aOwner, TKZVItemType aType, bool aPreview);
    TKZVBaseItem(TKZVItemHost& aOwner, TKZVItemType aType, TKZVLayer& aLayer, bool aPreview);
    ~TKZVBaseItem() override = default;
    TKZVBaseItem(const TKZVBaseItem&) = delete;
    TKZVBaseItem& operator=(const TKZVBaseItem&) = delete;

    // Identity
    // The label, through the members items use.
    TKZVItemHost& KZVab() const { return fOwner; }
    int32_t InID() const { return fInID; }
    const QString& ID() const { return fID; }
    // Trimmed; raises errRepeatID when another item has it and IDs must be unique.
    void SetID(const QString& aValue);
    // Type name + the internal ID with at least three digits.
    void DefaultID();
    TKZVItemType ItemType() const { return fItemType; }
    bool FromPreview() const { return fFromPreview; }
    // How the shared geometry treats items of this class; none by default.
    virtual TKZVShapes Shape() const { return {}; }
    // In its label's item or preview list; only then it records commands and notifies.
    bool Adopted() const { return fAdopted; }

    // Style (IKZVStroke)
    TAlphaColor Color() const { return fColor; }
    TAlphaColor GetColor() override { return fColor; }
    void SetColor(TAlphaColor aValue) override;
    float PenWidth() const;  // millimetres
    float GetPenWidth() override { return PenWidth(); }
    void SetPenWidth(float aValue) override;
    int32_t BasePenWidth() const { return fPenWidth; }
    // The item's own, as SetBase: stores micrometres with no step, no event
    // and no mark (layer styles).
    void SetBasePenWidth(int32_t aValue) { fPenWidth = aValue; }
    TKZLayerOpts Options() const { return fOptions; }
    // The item's own, as SetBase.
    void SetOptions(TKZLayerOpts aValue) { fOptions = aValue; }
    TKZVLayer* Layer() const { return fLayer; }
    void SetLayer(TKZVLayer* aValue);
    TKZVAngle Angle() const { return fAngle; }
    void SetAngle(TKZVAngle aValue);
    // The item and its layer are visible.
    bool Visible() const;

    // Editing state
    TKZVItemState State() const { return fState; }
    void SetState(TKZVItemState aValue) { fState = aValue; }
    bool Resize() const { return fResize; }
    bool Changed() const { return fChanged; }
    const TKZVRect& BoundsRect() const { return fBoundsRect; }
    const TKZVRect& CheckRect() const { return fCheckRect; }
    int64_t PendingMoveX() const { return fmx; }
    int64_t PendingMoveY() const { return fmy; }

    // Points; outside 1..NumPoints getters give 0 and setters do nothing.
    // Every setter but ReplacePoints raises for a point past the drawing (KZVCheckCoords),
    // changing nothing.
    TKZVPto GetPoint(int32_t Index) const;
    // The item's own, as SetBase.
    void SetPoint(int32_t Index, const TKZVPto& Value);
    float PointX(int32_t Index) const;  // display unit
    float PointY(int32_t Index) const;
    // Record a position command, set, mark the handles and recompute the bounds.
    void SetPointX(int32_t Index, float aValue);
    void SetPointY(int32_t Index, float aValue);
    float PointMMX(int32_t Index) const;  // millimetres at the drawing scale
    float PointMMY(int32_t Index) const;
    // The item's own: no step, no event, no mark. Host code records the item
    // first (TKZVRecordCmd::AddCommand in an undo group of its own) or marks
    // the label after (SetModified). Callers pass an index within the points
    // and recompute the bounds.
    void SetBase(int32_t Index, int64_t baseX, int64_t baseY);
    void SetBaseX(int32_t Index, int64_t baseX);
    void SetBaseY(int32_t Index, int64_t baseY);
    // The item's own, as SetBase; recomputes the bounds.
    void AssignPoints(std::span<const TKZVPto> aPoints);
    // All points: an item that grows point by point takes their count too,
    // any other as many as it has. No bounds, and unchecked: the undo's
    // writer, of points the item held.
    void ReplacePoints(std::span<const TKZVPto> aPoints);
    // Polyline, polygon and Bezier items only.
    bool DeletePoint(int32_t aIndex);

    // Conversions at the drawing scale
    float BaseToMM(int64_t v) const;
    float DistanceToMM(int64_t v) const;
    float PolarXMM(int64_t base, int64_t distance, float angle) const;
    float PolarYMM(int64_t base, int64_t distance, float angle) const;
    // ' id="ID" ' with the ID's blanks removed and XML escaped; empty unless aExport.
    QString SvgID(bool aExport) const;

    // Virtual operations
    virtual float GetRefX();
    virtual float GetRefY();
    virtual bool IsPointIn(int32_t aGap, int64_t X, int64_t Y);
    virtual bool IsInRect(const TKZVRect& aRect, bool aIntersect);
    virtual bool SnapPoint(int32_t aTol, TKZVSnap aSnap, int64_t X, int64_t Y, TKZVRef& aRef);
    virtual bool IsData();
    // The kind and name of each value the item binds, for a print run to prepare.
    virtual void DataBindings(std::vector<std::pair<TKZVFillType, QString>>& aList);
    virtual void UnionBounds(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY);
    virtual void WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG ExportType, float Factor, bool attrID) = 0;
    virtual void JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA);
    virtual void CalcBounds();
    virtual void OrderPoints();
    virtual void RotateLeft();
    virtual void RotateRight();
    virtual void UpdateData(bool aFlag);
    virtual void CheckMoveUnits(float& dX, float& dY);
    virtual void CheckMove(int64_t& dX, int64_t& dY, TKZVMoveOpt aOpt);
    // moAll moves every point, recorded when one moves, and routes the links
    // bound to the item in the same undo step; another option moves one
    // handle, unrecorded.
    virtual void MoveSize(TKZVMoveOpt aOpt, bool aCalc, int64_t dX, int64_t dY, int64_t aX, int64_t aY);
    virtual void Draw(TKZVBaseDraw& drw) = 0;
    virtual void Print(TKZVBaseDraw& drw) = 0;
    virtual void CalcSize(int16_t aKind);
    virtual int16_t NumPoints() const;
    virtual bool InsertPoint(int64_t aBx, int64_t aBy, int32_t aGap);
    virtual TKZVBase CenterPoint() = 0;
    virtual void CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) = 0;
    virtual void Move(float ax, float ay, TKZVMoveOpt moveOP);

    // Records: the base record begins with the Int32 type code; the type code
    // is read by whoever chooses the class. Readers of a concrete type call
    // their parent first; the label then calls FinishRead.
    void WriteData(TBinaryWriter& bW) const override;
    // Reads as the label's reading state says (paste or normal; preview copies rdPreview).
    void ReadData(int32_t aVersion, TBinaryReader& bR) final;
    virtual void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType);
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;
    // A new object holding the item's JSON record.
    TJson JsonObject() const;
    void Write(TBinaryWriter& bW) const { WriteData(bW); }

    // Drawing
    void DrawElement(TKZVBaseDraw& drw);
    void DrawPreview(TKZVBaseDraw& drw);
    void PrintElement(TKZVBaseDraw& drw) { Print(drw); }
    void PreviewPos(int16_t fCol, int16_t fRow);
    int16_t PreviewRow() const { return aRow; }
    int16_t PreviewCol() const { return aCol; }

    // Inspector
    void FillInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA);
    void PointInspector(const TKZVInpectorBaseTypes& aPropsBase, TJson& jA);

    // Editor support
    void MarkOutside(int64_t& aX, int64_t& aY) const;
    void GridMoveDelta(int32_t aGridX, int32_t aGridY, bool aForwardX, bool aForwardY);
    bool MoveDeltaTo(int64_t aX, int64_t aY);
    void ClampToLabel(int64_t& dX, int64_t& dY) const;
    void ClampResize(int64_t& dX, int64_t& dY, TKZVMoveOpt aOpt) const;
    // Keeps on the label the side that Move with moLeft, moRight, moTop or
    // moBottom moves: point 2's, backwards for moLeft and moTop. A side
    // already past an edge goes no further out: aValue becomes 0.
    void CheckSizeUnits(float& aValue, TKZVMoveOpt aSide) const;
    // 1-based index of the first segment within aGap of (X, Y); -1 when none.
    int32_t SegmentAt(int32_t aGap, int64_t X, int64_t Y) const;
    void OffsetPoints(bool aClosed, TKZVPtoA& aPoints, int64_t aDist, int64_t aPX, int64_t aPY) const;
    bool AxisExtent(int aAxis, int64_t& aMin, int64_t& aMax) const;
    uint8_t SpacingAxes() const;
    void OrderCorners();

    // Undo values. A type answers the (command kind, index) pairs its
    // recorded setters use and passes the others to its parent: CaptureUndo
    // gives the stored value (monostate for none), ApplyUndo writes it back
    // through the setter, which records the value it replaces. The base
    // answers colour 0, pen width 0, angle 20 and base points (kind 8).
    virtual TKZVUndoValue CaptureUndo(int32_t aKind, uint16_t aIndex) const;
    virtual void ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue);

    // Notifications to the label
    void NotifyIDChanged();
    void NotifyRepaint();
    void NotifyChanged();
    void UpdateOwner(TKZVChangeCode aCode);

protected:
    // The setter sequence of every item property the file holds: nothing
    // when equal; otherwise records Cmd with aIndex (void: the item's whole
    // record) while the old value is still stored, stores, notifies, then
    // runs what else the setter changes (aThen); the links that end at the
    // item are routed after it in the same step. True when changed. Host
    // code hears of the change once it is whole: it may free the item there.
    // Debug builds check that aIndex names aField in CaptureUndo.
    template <typename Cmd = void, typename T, typename Then = void (*)()>
    bool Change(
        T& aField, const T& aValue, uint16_t aIndex, TKZVNotify aNotify, Then aThen = [] {}) {
        if (aField == aValue) return false;
        const TKZVHostCallsWait calls(fOwner);
        fOwner.MoveWithLinks(*this, [&] {
            if constexpr (std::is_void_v<Cmd>) {
                TKZVRecordCmd::AddCommand(*this);
            } else {
                assert(CaptureUndo(Cmd::kKind, aIndex) == KZVUndoValueOf(aField) &&
                       "the undo index names another field");
                Cmd::AddCommand(*this, aIndex);
            }
            aField = aValue;
            Notify(aNotify);
            aThen();
        });
        return true;
    }
    // The same sequence for a change that is no one field (several, or one
    // reached through a computation): when aChanged, the whole record is
    // recorded, aStore runs and the item tells aNotify. True when changed.
    bool ChangeWhole(bool aChanged, TKZVNotify aNotify, const std::function<void()>& aStore);
    void Notify(TKZVNotify aNotify);
    // CheckMoveUnits through CheckMove in micrometres: for items whose limits
    // are not their points.
    void CheckMoveUnitsInBase(float& dX, float& dY);

    // The middle of the bounds (halves truncated): the centre point of most area items.
    TKZVBase BoundsCenter() const;
    // What a read leaves to do before the bounds are recomputed; nothing here.
    virtual void ReadDone() {}
    // Label extent in item coordinates (micrometres at the drawing scale).
    int64_t LabelWidth() const;
    int64_t LabelHeight() const;
    int32_t DrawScale() const;
    TKZVUnits Unit() const;
    bool GrowsPointByPoint() const;
    bool Is(TKZVShape aShape) const { return Shape().Contains(aShape); }
    void SetPointCoord(int32_t Index, float aValue, TKZVPosType aAxis);  // polyline, polygon, Bezier
    // A point after a quarter turn of the label, inside the drawing.
    static TKZVPto TurnedLeft(const TKZVPto& p, int64_t aLabelHeight);
    static TKZVPto TurnedRight(const TKZVPto& p, int64_t aLabelWidth);
    // Moves (dX, dY) shrink so that (X, Y) stays on the label of size (aW, aH).
    static void ClampPoint(int64_t X, int64_t Y, int64_t aW, int64_t aH, int64_t& dX, int64_t& dY);
    // A move in the display unit, in micrometres.
    int64_t UnitMove(float aValue) const;
    // Moves aPoints as a whole by (dX, dY), shrunk so that every point stays
    // inside the drawing; with a grid step aX or aY, the first point goes on
    // to the next grid line in the direction of the move and the others follow.
    static void MovePoints(std::span<TKZVPto> aPoints, int64_t dX, int64_t dY, int64_t aX, int64_t aY);
    // The offset MovePoints adds to every point; (0, 0) when none moves.
    static TKZVBase MoveOffset(std::span<const TKZVPto> aPoints, int64_t dX, int64_t dY, int64_t aX, int64_t aY);
    // MoveOffset of the item's points; on a grid stopped by CheckMove, since
    // the line ahead may lie past the edge that stopped the move itself.
    TKZVBase CheckedMoveOffset(std::span<const TKZVPto> aPoints, int64_t dX, int64_t dY, int64_t aX, int64_t aY);
    // Adds the offset to every point.
    static void OffsetEach(std::span<TKZVPto> aPoints, TKZVBase aOffset);
    // MoveSize without the links.
    void MoveOrSize(TKZVMoveOpt aOpt, bool aCalc, int64_t dX, int64_t dY, int64_t aX, int64_t aY);

    QString fID;
    TKZVItemType fItemType;
    TAlphaColor fColor = 0xFF000000;
    TKZLayerOpts fOptions{TKZLayerOp::lopVisible, TKZLayerOp::lopPrint, TKZLayerOp::lopSelectable,
                          TKZLayerOp::lopExport};
    TKZVLayer* fLayer = nullptr;
    int32_t fInID = 0;
    TKZVItemHost& fOwner;
    int32_t fPenWidth = 100;
    TKZVPtoA fPoints;
    TKZVAngle fAngle = TKZVAngle::ag0;
    TKZVRect fBoundsRect;
    TKZVRect fCheckRect;
    bool fChanged = false;
    TKZVItemState fState = TKZVItemState::isNormal;
    bool fNeedRead = false;
    bool fResize = false;
    bool aIsData = false;
    int16_t aRow = 0;
    int16_t aCol = 0;
    int64_t fmx = 0;
    int64_t fmy = 0;
    bool fFromPreview;

private:
    friend class TKZVBaseLabel;
    // The end of every read: ReadDone, new bounds, under rdPaste the paste
    // offset and a place in the selection on adoption, then the notice that
    // has the item measured.
    void FinishRead(TKZVReadType aReadType);
    void PasteDone();
    // Keeps the stronger of aNotify and the held notice while not adopted; true then.
    bool Hold(TKZVNotify aNotify);

    bool fAdopted = false;
    int64_t fSerial = 0;                          // the label's count of items joined, as this one joined
    bool fPasteSelect = false;                    // select on adoption
    TKZVNotify fHeldNotify = TKZVNotify::ntNone;  // sent on adoption
    bool fCalcPending = false;                    // in the label's list of items to lay out
};
