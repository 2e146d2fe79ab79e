/*
 * Keeps a link between two items: its bound ends, route points, hit test, moves and undo values.
 * The ends are held as IDs; ReadEnds looks the items up and refreshes p1 and p2, and Chain then
 * joins these with the stored route, so ReadEnds has to succeed first. Edits of the route finish
 * by bringing the bounds or the whole route up to date, except where the caller asks to put that
 * off.
 */
#include "items/kzv_base_link.h"

#include "core/kzv_base_cmd.h"
#include "core/kzv_base_settings.h"
#include "core/kzv_itemhost.h"
#include "core/kzv_round.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_draw2d.h"

#include <algorithm>
#include <cstdint>
#include <limits>

TKZVBaseLink::TKZVBaseLink(TKZVItemHost& aOwner, bool aPreview)
    : TKZVLineTyped(aOwner, TKZVItemType::itLink, aPreview) {
    SetDefaults();
}

TKZVBaseLink::TKZVBaseLink(TKZVItemHost& aOwner, bool aPreview, int32_t nPoints)
    : TKZVLineTyped(aOwner, TKZVItemType::itLink, aPreview) {
    SetDefaults();
    // A negative count becomes an empty route; cast to size_t as it is, it would turn into an
    // enormous size.
    fLinkPoints.resize(static_cast<size_t>(std::max(nPoints, 0)));
}

TKZVBaseLink::TKZVBaseLink(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview)
    : TKZVLineTyped(aOwner, TKZVItemType::itLink, aLayer, aPreview) {
    SetDefaults();
}

void TKZVBaseLink::SetDefaults() { fFromColor = fToColor = fOwner.Settings().FillTermColor(); }

// Properties

void TKZVBaseLink::SetLinkType(TKZLinkType aValue) {
    using enum TKZLinkType;
    // The route is resized inside the callback and NotifyChanged comes after it, so that listeners
    // meet a route whose size already fits the new type.
    Change(fLinkType, aValue, 0, TKZVNotify::ntNone, [this, aValue] {
        switch (aValue) {
            case ltDirLine:
            case ltCurve: fLinkPoints.clear(); break;
            case ltLeftRightTopBottom:
            case ltTopBottomLeftRight:
            case ltStepLineTwoPto:
            // A shrinking resize keeps the first point, so a polyline's first corner survives as
            // the single route point.
            case ltArc: fLinkPoints.resize(1); break;
            // With the two ends, 14 points make a chain of 16, which is five cubics sharing their
            // joints: 5 * 3 + 1.
            case ltRoundCorner: fLinkPoints.resize(14); break;
            case ltPolyline: break;
        }
        NotifyChanged();
    });
}

IKZVLink* TKZVBaseLink::End(int32_t aID, bool aBound) {
    // The cast gives null for an item that does not offer IKZVLink as well, so callers need a
    // single test for an end they cannot use.
    return aBound ? dynamic_cast<IKZVLink*>(fOwner.SearchItem(aID, false)) : nullptr;
}

IKZVLink* TKZVBaseLink::FromEnd() { return End(fFromID, fFromBound); }
IKZVLink* TKZVBaseLink::ToEnd() { return End(fToID, fToBound); }

void TKZVBaseLink::SetFromID(int32_t aValue) { SetEnd(fFromID, fFromBound, aValue); }
void TKZVBaseLink::SetToID(int32_t aValue) { SetEnd(fToID, fToBound, aValue); }

// Bound again to the end its record names, the file holds nothing new.
void TKZVBaseLink::SetEnd(int32_t& aID, bool& aBound, int32_t aValue) {
    // Only the flag is set on this path, without recomputing the route; whoever binds the ends
    // again has to see to that.
    if (aValue == aID) {
        aBound = true;
        return;
    }
    ChangeWhole(true, TKZVNotify::ntChanged, [&] {
        aID = aValue;
        aBound = true;
    });
}

void TKZVBaseLink::SetFromIndex(int16_t aValue) {
    // ReadEnds casts the index to unsigned, where -1 would become position 65535, hence the floor
    // at 0.
    Change(fFromIndex, std::max<int16_t>(aValue, 0), 0, TKZVNotify::ntChanged);
}

void TKZVBaseLink::SetToIndex(int16_t aValue) {
    Change(fToIndex, std::max<int16_t>(aValue, 0), 0, TKZVNotify::ntChanged);
}

// Route points

TKZVPto TKZVBaseLink::GetLinkPoint(int32_t Index) {
    if (Index < 1 || Index > NumLinkPoints()) return {};
    return fLinkPoints[static_cast<size_t>(Index - 1)];
}

float TKZVBaseLink::GetLinkPointMMX(int32_t Index) { return BaseToMM(GetLinkPoint(Index).bX); }
float TKZVBaseLink::GetLinkPointMMY(int32_t Index) { return BaseToMM(GetLinkPoint(Index).bY); }

bool TKZVBaseLink::SetBasePoint(int32_t aIndex, int32_t bX, int32_t bY, bool aCalc) {
    if (aIndex < 1 || aIndex > NumLinkPoints()) return false;
    fLinkPoints[static_cast<size_t>(aIndex - 1)].SetBase(bX, bY);
    // With aCalc false several points can be set in a row, but the bounds stay those of the old
    // route until the caller recomputes.
    if (aCalc) CalcSize(0);
    return true;
}

bool TKZVBaseLink::MoveBasePoint(int32_t aIndex, int32_t mX, int32_t mY) {
    if (aIndex < 1 || aIndex > NumLinkPoints()) return false;
    fLinkPoints[static_cast<size_t>(aIndex - 1)].BaseMove(mX, mY);
    CalcSize(0);
    return true;
}

// Compared as stored: values that come to the micrometres held change nothing.
void TKZVBaseLink::SetLinkPoint(int32_t aIndex, float aX, float aY) {
    if (aIndex < 1 || aIndex > NumLinkPoints()) return;
    // The new position is built and checked on a copy, so the stored point is still untouched when
    // KZVCheckCoords runs.
    TKZVPto set = fLinkPoints[static_cast<size_t>(aIndex - 1)];
    set.SetX(aX, Unit());
    set.SetY(aY, Unit());
    KZVCheckCoords({set.bX, set.bY});
    ChangeWhole(set != fLinkPoints[static_cast<size_t>(aIndex - 1)], TKZVNotify::ntChanged,
                [&] { fLinkPoints[static_cast<size_t>(aIndex - 1)] = set; });
}

// Undo values

TKZVUndoValue TKZVBaseLink::CaptureUndo(int32_t aKind, uint16_t aIndex) const {
    // Route points are numbered from 1 here too. An index outside the route falls through to the
    // base class.
    if (aKind == TKZVBasePosCmd::kRouteKind && aIndex >= 1 && aIndex <= fLinkPoints.size())
        return fLinkPoints[aIndex - 1];
    if (aKind == TKZVRouteCmd::kKind && aIndex == 0) return RouteRecord();
    return TKZVLineTyped::CaptureUndo(aKind, aIndex);
}

void TKZVBaseLink::ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) {
    if (aKind == TKZVBasePosCmd::kRouteKind) {
        const TKZVPto p = KZVUndoAs<TKZVPto>(aValue);
        // The route may have become shorter since the value was captured; a point it no longer has
        // is ignored.
        if (aIndex >= 1 && aIndex <= fLinkPoints.size()) fLinkPoints[aIndex - 1] = p;
        CalcSize(0);
    } else if (aKind == TKZVRouteCmd::kKind) {
        ReadRouteRecord(KZVUndoAs<QByteArray>(aValue));
        // The record has just brought back the arc and the route, so only the bounds are renewed.
        // CalcSize would route anew and could replace what was restored.
        CalcBounds();
    } else {
        TKZVLineTyped::ApplyUndo(aKind, aIndex, aValue);
    }
}

// Geometry

bool TKZVBaseLink::ReadEnds() {
    IKZVLink* from = FromEnd();
    IKZVLink* to = ToEnd();
    // Both ends are checked before either point is assigned, so after a false result p1 and p2
    // still hold earlier values and must not be used as current.
    if (!from || !to) return false;
    p1 = from->LinkPoint(static_cast<uint16_t>(fFromIndex));
    p2 = to->LinkPoint(static_cast<uint16_t>(fToIndex));
    return true;
}

TKZVPtoA TKZVBaseLink::Chain() const {
    TKZVPtoA chain;
    chain.reserve(fLinkPoints.size() + 2);
    chain.push_back({p1.X, p1.Y});
    chain.insert(chain.end(), fLinkPoints.begin(), fLinkPoints.end());
    chain.push_back({p2.X, p2.Y});
    return chain;
}

void TKZVBaseLink::CalcBounds() {
    if (fOwner.HasState(TKZorvekState::lsReading) || !ReadEnds()) return;
    fBoundsRect = TKZVRect::Create(p1.X, p1.Y, p2.X, p2.Y);
    // The To end may lie left of or above the From end, and the widening below relies on ordered
    // edges. With ends at 50 and 10 and a route point at 30, unordered edges would both collapse
    // to 30.
    fBoundsRect.NormalizeRect();
    for (const TKZVPto& p : fLinkPoints) {
        fBoundsRect.Left = std::min(fBoundsRect.Left, p.bX);
        fBoundsRect.Top = std::min(fBoundsRect.Top, p.bY);
        fBoundsRect.Right = std::max(fBoundsRect.Right, p.bX);
        fBoundsRect.Bottom = std::max(fBoundsRect.Bottom, p.bY);
    }
}

TKZVBase TKZVBaseLink::CenterPoint() {
    if (!ReadEnds()) return {};
    return {p1.X + (p2.X - p1.X) / 2, p1.Y + (p2.Y - p1.Y) / 2};
}

namespace {

// Limits a coordinate to 32 bits instead of letting it wrap: a plain cast would turn 4294967301
// into 5 and could report a hit for a point far away.
int32_t LinkNarrow(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Within aGap of a straight leg, measured to the leg itself (to its point when it has no length).
bool NearLeg(const TKZVPto& a, const TKZVPto& b, int64_t X, int64_t Y, int32_t aGap) {
    // The distance is rounded before the comparison, so with a gap of 10 a point 10.4 away still
    // counts as a hit.
    return KZVRound(TDraw2D::DistancePointToSegment(X, Y, a.bX, a.bY, b.bX, b.bY)) <= aGap;
}

bool NearCubic(const TKZVPto& a, const TKZVPto& b, const TKZVPto& c, const TKZVPto& d, int64_t X, int64_t Y,
               int32_t aGap) {
    return TDraw2D::PointInBezier(a.bX, a.bY, b.bX, b.bY, c.bX, c.bY, d.bX, d.bY, LinkNarrow(X), LinkNarrow(Y), aGap);
}

}  // namespace

bool TKZVBaseLink::IsPointIn(int32_t aGap, int64_t X, int64_t Y) {
    using enum TKZLinkType;
    if (!ReadEnds() || !TKZVBaseItem::IsPointIn(aGap, X, Y)) return false;
    switch (fLinkType) {
        case ltDirLine: return NearLeg({p1.X, p1.Y}, {p2.X, p2.Y}, X, Y, aGap);
        // The arc is tested against the stored centre, radius and angles, not p1 and p2, so these
        // must have been computed for the present ends.
        case ltArc: return TDraw2D::PointInArc(fCx, fCy, fRadio, X, Y, aGap, fStart, fSweep);
        case ltCurve: {
            CurveControls(pa, pb);
            return NearCubic({p1.X, p1.Y}, {pa.X, pa.Y}, {pb.X, pb.Y}, {p2.X, p2.Y}, X, Y, aGap);
        }
        case ltRoundCorner: {
            // The chained cubics the SVG draws: each starts where the last one ended.
            const TKZVPtoA chain = Chain();
            // Adding to i, rather than subtracting 3 from the unsigned size, keeps a chain of only
            // two points from wrapping around; it simply gives no hit.
            for (size_t i = 0; i + 3 < chain.size(); i += 3)
                if (NearCubic(chain[i], chain[i + 1], chain[i + 2], chain[i + 3], X, Y, aGap)) return true;
            return false;
        }
        default: {
            // Stepped links and polylines are straight legs between neighbours. The chain has at
            // least two points, so an empty route is tested as one direct leg.
            const TKZVPtoA chain = Chain();
            for (size_t i = 1; i < chain.size(); ++i)
                if (NearLeg(chain[i - 1], chain[i], X, Y, aGap)) return true;
            return false;
        }
    }
}

bool TKZVBaseLink::InsertPoint(int64_t aBx, int64_t aBy, int32_t aGap) {
    // The records count the route in 16 bits.
    if (fLinkType != TKZLinkType::ltPolyline || fLinkPoints.size() >= INT16_MAX || !ReadEnds()) return false;
    const TKZVPtoA chain = Chain();
    // The first leg within the gap wins, which decides clicks near a corner. A hit between route
    // points 1 and 2 is leg 2, so the new point goes in at offset 1 and the old point 2 becomes
    // point 3.
    for (size_t i = 1; i < chain.size(); ++i)
        if (NearLeg(chain[i - 1], chain[i], aBx, aBy, aGap)) {
            // Leg i joins route points i - 1 and i: the new point becomes route point i.
            fLinkPoints.insert(fLinkPoints.begin() + static_cast<std::ptrdiff_t>(i - 1), TKZVPto{aBx, aBy});
            CalcBounds();
            return true;
        }
    return false;
}

void TKZVBaseLink::RotateLeft() {
    const int64_t h = LabelHeight();
    // The base class knows nothing of the route, so its points are turned here, using the label
    // height taken before the base turn.
    for (TKZVPto& p : fLinkPoints) p = TurnedLeft(p, h);
    TKZVBaseItem::RotateLeft();
}

void TKZVBaseLink::RotateRight() {
    const int64_t w = LabelWidth();
    for (TKZVPto& p : fLinkPoints) p = TurnedRight(p, w);
    TKZVBaseItem::RotateRight();
}

void TKZVBaseLink::CheckMove(int64_t& dX, int64_t& dY, TKZVMoveOpt /*aOpt*/) {
    // The same dX and dY pass through every route point, so each one can limit the shift further.
    // An empty route leaves it unchanged.
    for (const TKZVPto& p : fLinkPoints) ClampPoint(p.bX, p.bY, LabelWidth(), LabelHeight(), dX, dY);
}

void TKZVBaseLink::CheckMoveUnits(float& dX, float& dY) { CheckMoveUnitsInBase(dX, dY); }

// A route the link keeps moves with its point: one route command gives both back.
// A move that moves neither records nothing.
void TKZVBaseLink::MoveSize(TKZVMoveOpt aOpt, bool aCalc, int64_t dX, int64_t dY, int64_t aX, int64_t aY) {
    const TKZVHostCallsWait calls(fOwner);
    if (aOpt != TKZVMoveOpt::moAll || !KZVKeepsRoute(*this)) {
        TKZVBaseItem::MoveSize(aOpt, aCalc, dX, dY, aX, aY);
        return;
    }
    // Both offsets are worked out before anything moves, which lets a move without effect return
    // early. The command must come before OffsetEach, since it has to capture the old positions.
    const TKZVBase own = MoveOffset(fPoints, dX, dY, aX, aY);
    const TKZVBase route = CheckedMoveOffset(fLinkPoints, dX, dY, aX, aY);
    if (own.X == 0 && own.Y == 0 && route.X == 0 && route.Y == 0) return;
    TKZVRouteCmd::AddCommand(*this);
    OffsetEach(fPoints, own);
    OffsetEach(fLinkPoints, route);
    NotifyRepaint();
    if (aCalc) CalcRoute();
}

void TKZVBaseLink::Move(float ax, float ay, TKZVMoveOpt moveOP) {
    TKZVBaseItem::Move(ax, ay, moveOP);
    if (moveOP != TKZVMoveOpt::moAll || !KZVKeepsRoute(*this)) return;
    // The shift arrives in display units and is converted for the stored points. Unlike MoveSize,
    // this path adds no route command of its own.
    MovePoints(fLinkPoints, UnitMove(ax), UnitMove(ay), 0, 0);
    CalcRoute();
}

void TKZVBaseLink::CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) {
    using enum TKZVInsTypeBase;
    // The two-point property is left out, unlike for a plain line, because the end positions come
    // from the linked items.
    aPropsBase = aPropsBase & TKZVInpectorBaseTypes{iyID, iyLayer, iyBorder};
    aProps = aProps & TKZVInpectorTypes{TKZVInsType::iyLine, TKZVInsType::iyLink};
}
