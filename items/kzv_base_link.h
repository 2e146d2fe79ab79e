#pragma once

#include "core/kzv_base_item.h"
#include "items/kzv_item_linetype.h"

#include <QString>
#include <cstdint>

// A flowchart link from a connection position of one item (From) to one of
// another (To), routed by its link type through route points (micrometres,
// 1-based; the base item's own point is not part of the route). The ends are
// bound by internal ID; every operation reads the end points afresh through
// the end items, so that a link follows them. While an end is unbound (after
// a read, before the label relinks, or when no item has the ID) the link
// computes no route, keeps its bounds, hits nothing and writes no SVG. The
// renderer subclass's CalcSize runs CalcRoute.
class TKZVBaseLink : public TKZVLineTyped<TKZVBaseItem>, public IKZVLinkEnds {
public:
    // Lifecycle
    TKZVBaseLink(TKZVItemHost& aOwner, bool aPreview);
    TKZVBaseLink(TKZVItemHost& aOwner, bool aPreview, int32_t nPoints);
    TKZVBaseLink(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview);

    // Route kind: resizes the route (none, one or fourteen points; kept for ltPolyline)
    TKZLinkType LinkType() const { return fLinkType; }
    void SetLinkType(TKZLinkType aValue);
    TKZLinkType GetLinkType() override { return fLinkType; }

    // Ends (IKZVLinkEnds)
    int32_t FromID() const { return fFromID; }
    int32_t ToID() const { return fToID; }
    int32_t GetFromID() override { return fFromID; }
    int32_t GetToID() override { return fToID; }
    // Binds the end when the value differs (one change of the file, routed
    // anew) or the end is unbound; an ID that names no item, or an item that
    // cannot be an end, leaves it unbound.
    void SetFromID(int32_t aValue) override;
    void SetToID(int32_t aValue) override;
    IKZVLink* FromEnd() override;
    IKZVLink* ToEnd() override;
    int16_t FromIndex() const { return fFromIndex; }
    int16_t ToIndex() const { return fToIndex; }
    void SetFromIndex(int16_t aValue);  // a negative position becomes 0
    void SetToIndex(int16_t aValue);

    // Terminators and style
    TKZVTermType FromType() const { return fFromType; }
    TKZVTermType ToType() const { return fToType; }
    void SetFromType(TKZVTermType aValue) { Change(fFromType, aValue, 0, TKZVNotify::ntNone); }
    void SetToType(TKZVTermType aValue) { Change(fToType, aValue, 0, TKZVNotify::ntNone); }
    TAlphaColor FromColor() const { return fFromColor; }
    TAlphaColor ToColor() const { return fToColor; }
    void SetFromColor(TAlphaColor aValue) { Change(fFromColor, aValue, 0, TKZVNotify::ntNone); }
    void SetToColor(TAlphaColor aValue) { Change(fToColor, aValue, 0, TKZVNotify::ntNone); }

    // Route points
    int32_t NumLinkPoints() override { return static_cast<int32_t>(fLinkPoints.size()); }
    const TKZVPtoA& LinkPoints() const { return fLinkPoints; }
    TKZVPto GetLinkPoint(int32_t Index) override;  // zero outside 1..NumLinkPoints
    float GetLinkPointMMX(int32_t Index);
    float GetLinkPointMMY(int32_t Index);
    // Within the range: sets the point and, with aCalc, runs CalcSize.
    bool SetBasePoint(int32_t aIndex, int32_t bX, int32_t bY, bool aCalc) override;
    bool MoveBasePoint(int32_t aIndex, int32_t mX, int32_t mY);
    // The display unit; the route follows.
    void SetLinkPoint(int32_t aIndex, float aX, float aY);

    // Routing
    // The route of the routed types from the two ends; with aUpdate the bounds follow.
    void CalcLinkPoints(bool aUpdate);
    // The arc through the From point, route point 1 and the To point (ltArc).
    void CalcArc();
    // What the ends decide: the route of the routed types, the arc, then the bounds.
    void CalcRoute();
    // The two control points of the curve (ltCurve), near the From and the To end.
    void CurveControls(TKZVBase& aFrom, TKZVBase& aTo);
    // The wing ends of an arrow of aSize micrometres at the end E, whose
    // neighbouring point is N and position aPos; false when aSize is not above 0.
    bool CalcArrow(const TKZVBase& E, const TKZVBase& N, int32_t aSize, int16_t aPos, TKZVBase& aWing1,
                   TKZVBase& aWing2) const;
    // Arc data (micrometres, radians)
    int64_t Radio() const { return fRadio; }
    int64_t Cx() const { return fCx; }
    int64_t Cy() const { return fCy; }
    double ArcStart() const { return fStart; }
    double ArcEnd() const { return fEnd; }
    double Sweep() const { return fSweep; }
    bool ClockWise() const { return fClockWise; }

    // Overrides
    bool IsPointIn(int32_t aGap, int64_t X, int64_t Y) override;
    void WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG ExportType, float Factor, bool attrID) override;
    TKZVUndoValue CaptureUndo(int32_t aKind, uint16_t aIndex) const override;  // line type 0, route points, route
    void ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) override;
    void JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) override;
    void CalcBounds() override;
    void RotateLeft() override;
    void RotateRight() override;
    // Moves keep the route on the label; the link's own point is no part of it.
    void CheckMove(int64_t& dX, int64_t& dY, TKZVMoveOpt aOpt) override;
    void CheckMoveUnits(float& dX, float& dY) override;
    // A move of the whole link (moAll) moves the route it keeps as an item's
    // points move: the corners of ltPolyline, the point of ltArc; the first
    // of them goes to the grid. MoveSize records the link whole when a point moves.
    void MoveSize(TKZVMoveOpt aOpt, bool aCalc, int64_t dX, int64_t dY, int64_t aX, int64_t aY) override;
    void Move(float ax, float ay, TKZVMoveOpt moveOP) override;
    // ltPolyline: a new route point where the chain from the From point through the route to the To point is hit.
    bool InsertPoint(int64_t aBx, int64_t aBy, int32_t aGap) override;
    // The middle of the two end points; (0, 0) while an end is unbound.
    TKZVBase CenterPoint() override;
    TKZVShapes Shape() const override { return {TKZVShape::shThin, TKZVShape::shNotSpaced}; }
    void CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) override;

    // Records: the base record, then the link's fields and its route
    using TKZVBaseItem::ReadData;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;

protected:
    void SetDefaults();
    // The arc and the route points, as the record ends with them.
    void WriteRoute(TBinaryWriter& bW) const;
    void ReadRoute(TBinaryReader& bR);
    // The link's own points and its route (WriteRoute): what moves of the
    // link and of its ends change, which its route command gives back.
    QByteArray RouteRecord() const;
    void ReadRouteRecord(const QByteArray& aRecord);
    // Reads the end points into p1 and p2; false while an end is unbound.
    bool ReadEnds();
    // The chain p1, route points, p2 (after ReadEnds).
    TKZVPtoA Chain() const;

    TKZLinkType fLinkType = TKZLinkType::ltDirLine;
    int32_t fFromID = 0;
    int16_t fFromIndex = 0;
    TKZVTermType fFromType = TKZVTermType::ttNone;
    int32_t fToID = 0;
    int16_t fToIndex = 0;
    TKZVTermType fToType = TKZVTermType::ttNone;
    TAlphaColor fFromColor = 0xFFFFFFFF;
    TAlphaColor fToColor = 0xFFFFFFFF;
    TKZVPtoA fLinkPoints;
    int64_t fRadio = 0;
    int64_t fCx = 0;
    int64_t fCy = 0;
    double fStart = 0;
    double fEnd = 0;
    double fSweep = 0;
    bool fClockWise = false;
    TKZVBase p1, p2;
    TKZVBase pa, pb;

private:
    // An end is bound by ID and looked up when used, so that it never dangles.
    IKZVLink* End(int32_t aID, bool aBound);
    void SetEnd(int32_t& aID, bool& aBound, int32_t aValue);
    bool fFromBound = false;
    bool fToBound = false;
};
