/*
 * Works out where a drawing item lies and how it may turn, move, change size, be hit and be
 * snapped to, with fPoints in integer base units as the source of its position. CalcBounds derives
 * fBoundsRect from them, so after points change it has to run before hit tests or label limits
 * read the box. Moves meet two kinds of limit: the drawing's -KZVMaxCoord..KZVMaxCoord, kept by
 * MoveOffset and Shifted, and the label's 0..size, kept through ClampAxis. Editor moves leave
 * their limited delta in fmx and fmy and change no point themselves.
 */
#include "core/kzv_base_item.h"

#include "core/kzv_base_measure.h"
#include "core/kzv_itemhost.h"
#include "core/kzv_round.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_draw2d.h"

#include <algorithm>

namespace {

using enum TKZVShape;

// A coordinate moved by d, inside the drawing whatever d is.
int64_t Shifted(int64_t aValue, int64_t d) {
    // Twice KZVMaxCoord is enough to cross from one edge of the drawing to the other, so cutting d
    // there loses nothing and keeps the sum far from overflow.
    return KZVClampCoord(KZVClampCoord(aValue) + std::clamp(d, -2 * KZVMaxCoord, 2 * KZVMaxCoord));
}

bool Near(const TKZVPto& P, int32_t aTol, int64_t X, int64_t Y) {
    return P.bX - aTol <= X && X <= P.bX + aTol && P.bY - aTol <= Y && Y <= P.bY + aTol;
}

// Adds half the difference instead of halving a sum. The division truncates toward a, so the order
// of the ends matters for odd lengths: 0 to 5 gives 2, but 5 to 0 gives 3.
TKZVPto Middle(const TKZVPto& a, const TKZVPto& b) { return {a.bX + (b.bX - a.bX) / 2, a.bY + (b.bY - a.bY) / 2}; }

// The rule that keeps a move of one coordinate inside 0..aLimit: a move
// stops at the edge it goes toward, and at once when the coordinate already
// lies past it, never turning into a move the other way.
template <typename T>
void ClampAxis(T aPos, T aLimit, T& aDelta) {
    // With aLimit 100, a coordinate at 90 and a delta of 25 gives 10. At 120 a delta of 5 becomes
    // 0, since the room left is negative and is raised to 0, while a delta of -30 back toward the
    // label passes whole.
    if (aDelta > 0)
        aDelta = std::min(aDelta, std::max(aLimit - aPos, T{0}));
    else if (aDelta < 0)
        aDelta = std::max(aDelta, std::min(-aPos, T{0}));
}

}  // namespace

int64_t TKZVBaseItem::LabelWidth() const {
    return static_cast<int64_t>(fOwner.Measure().GetSize(TKZVMeasureType::mtLabelWidth, true));
}

int64_t TKZVBaseItem::LabelHeight() const {
    return static_cast<int64_t>(fOwner.Measure().GetSize(TKZVMeasureType::mtLabelHeight, true));
}

void TKZVBaseItem::ClampPoint(int64_t X, int64_t Y, int64_t aW, int64_t aH, int64_t& dX, int64_t& dY) {
    ClampAxis(X, aW, dX);
    ClampAxis(Y, aH, dY);
}

// Bounds

void TKZVBaseItem::CalcBounds() {
    TKZVRect r;
    // With shFirstTwoPoints the points after the second do not count toward the box.
    if (fPoints.size() == 2 || (Is(shFirstTwoPoints) && fPoints.size() >= 2)) {
        const TKZVPto& a = fPoints[0];
        const TKZVPto& b = fPoints[1];
        r = TKZVRect::Create(std::min(a.bX, b.bX), std::min(a.bY, b.bY), std::max(a.bX, b.bX), std::max(a.bY, b.bY));
    } else {
        r = TKZVRect::Create(-1, -1, 0, 0);
        // Left and Top start at -1, which no positive coordinate would undercut, so the first
        // point has to replace them outright. Without any point the starting values go on to
        // NormalizeRect.
        bool first = true;
        for (const TKZVPto& p : fPoints) {
            if (p.bX > r.Right) r.Right = p.bX;
            if (p.bY > r.Bottom) r.Bottom = p.bY;
            if (first || p.bX < r.Left) r.Left = p.bX;
            if (first || p.bY < r.Top) r.Top = p.bY;
            first = false;
        }
    }
    r.NormalizeRect();
    fBoundsRect = r;
}

// Sorts each axis on its own, so that point 1 ends as the left top corner and point 2 as the right
// bottom one: (10, 2) and (4, 8) become (4, 2) and (10, 8). The box stays the same, but a diagonal
// drawn between the points would flip, which is why OrderCorners leaves shKeepsCorners items
// alone.
void TKZVBaseItem::OrderPoints() {
    if (fPoints.size() != 2) return;
    if (fPoints[1].bX < fPoints[0].bX) std::swap(fPoints[0].bX, fPoints[1].bX);
    if (fPoints[1].bY < fPoints[0].bY) std::swap(fPoints[0].bY, fPoints[1].bY);
}

void TKZVBaseItem::OrderCorners() {
    if (!Is(shKeepsCorners)) OrderPoints();
}

// Widens a box that the caller carries from item to item. A value of -1 means that the side is not
// set yet, so the caller starts all four at -1. Half the pen width is added around each point,
// rounded down: a width of 5 adds 2.
void TKZVBaseItem::UnionBounds(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) {
    const int64_t h = fPenWidth / 2;
    for (const TKZVPto& p : fPoints) {
        if (p.bX - h < aMinX || aMinX == -1) aMinX = p.bX - h;
        if (p.bX + h > aMaxX || aMaxX == -1) aMaxX = p.bX + h;
        if (p.bY - h < aMinY || aMinY == -1) aMinY = p.bY - h;
        if (p.bY + h > aMaxY || aMaxY == -1) aMaxY = p.bY + h;
    }
}

// Quarter turns with the label, whose size is already turned

// A point past the limit turned stays at it, so that the file still reads.
TKZVPto TKZVBaseItem::TurnedLeft(const TKZVPto& p, int64_t aLabelHeight) {
    // The label's new height is its old width. On a label 100 wide and 50 high, the point (30, 10)
    // goes to (10, 100 - 30) = (10, 70). The inner clamp keeps the subtraction from overflowing on
    // a wild coordinate.
    return {KZVClampCoord(p.bY), KZVClampCoord(aLabelHeight - KZVClampCoord(p.bX))};
}

TKZVPto TKZVBaseItem::TurnedRight(const TKZVPto& p, int64_t aLabelWidth) {
    // The inverse of TurnedLeft once the label is turned back: with a width of 100 again, (10, 70)
    // returns to (100 - 70, 10) = (30, 10).
    return {KZVClampCoord(aLabelWidth - KZVClampCoord(p.bY)), KZVClampCoord(p.bX)};
}

// The host's label must be turned before this runs, since LabelHeight is read as the size after
// the turn. Corners need sorting afterwards: with a height of 100, (10, 20) and (30, 40) turn into
// (20, 90) and (40, 70), which leaves point 1 at the bottom.
void TKZVBaseItem::RotateLeft() {
    fAngle = static_cast<TKZVAngle>((static_cast<int>(fAngle) + 1) % 4);
    const int64_t h = LabelHeight();
    for (TKZVPto& p : fPoints) p = TurnedLeft(p, h);
    OrderCorners();
    CalcBounds();
}

void TKZVBaseItem::RotateRight() {
    // Adding 3 steps back by one modulo 4 and stays positive; subtracting 1 from angle 0 would
    // leave a remainder of -1, which is no valid angle.
    fAngle = static_cast<TKZVAngle>((static_cast<int>(fAngle) + 3) % 4);
    const int64_t w = LabelWidth();
    for (TKZVPto& p : fPoints) p = TurnedRight(p, w);
    OrderCorners();
    CalcBounds();
}

// Moves

// No move crosses more than the drawing, so that the steps can be negated.
int64_t TKZVBaseItem::UnitMove(float aValue) const {
    return std::clamp(KZVUnitToBase(Unit(), aValue), -2 * KZVMaxCoord, 2 * KZVMaxCoord);
}

// Takes distances in the item's unit. The four edge options all shift point 2, with the distance
// counted toward the named side, so moLeft with 5 lowers its X by 5. Other options, and items with
// fewer than two points, get no more than fresh bounds.
void TKZVBaseItem::Move(float ax, float ay, TKZVMoveOpt moveOP) {
    using enum TKZVMoveOpt;
    const int64_t dX = UnitMove(ax);
    const int64_t dY = UnitMove(ay);
    if (moveOP == moAll) {
        MovePoints(fPoints, dX, dY, 0, 0);
        CalcBounds();
        return;
    }
    const bool edge = moveOP == moLeft || moveOP == moRight || moveOP == moTop || moveOP == moBottom;
    if (edge && fPoints.size() >= 2) {
        TKZVPto& p2 = fPoints[1];
        if (moveOP == moLeft)
            p2.bX = Shifted(p2.bX, -dX);
        else if (moveOP == moRight)
            p2.bX = Shifted(p2.bX, dX);
        else if (moveOP == moTop)
            p2.bY = Shifted(p2.bY, -dY);
        else
            p2.bY = Shifted(p2.bY, dY);
        NotifyChanged();
    }
    CalcBounds();
}

TKZVBase TKZVBaseItem::MoveOffset(std::span<const TKZVPto> aPoints, int64_t dX, int64_t dY, int64_t aX, int64_t aY) {
    if (aPoints.empty()) return {};
    for (const TKZVPto& p : aPoints) {
        // Each point narrows the offset to what it can still travel, and the narrowed offset goes
        // on to the next, so the group stops together and keeps its shape: with points 3 and 10
        // short of the limit, a move of 8 becomes 3 for both. A clamped coordinate leaves a range
        // that includes 0, so a later point cannot undo an earlier limit.
        const int64_t x = KZVClampCoord(p.bX), y = KZVClampCoord(p.bY);
        dX = std::clamp(dX, -KZVMaxCoord - x, KZVMaxCoord - x);
        dY = std::clamp(dY, -KZVMaxCoord - y, KZVMaxCoord - y);
    }
    if (aX <= 0 && aY <= 0) return {dX, dY};
    // Only the first point is brought onto a grid line; the others take the same offset and keep
    // their distance from it. An axis with no grid or no movement is left as it is.
    const TKZVPto& p1 = aPoints[0];
    if (aX > 0 && dX != 0) dX = KZVMoveOntoNextGridLine(static_cast<int32_t>(aX), dX > 0, p1.bX, p1.bX + dX);
    if (aY > 0 && dY != 0) dY = KZVMoveOntoNextGridLine(static_cast<int32_t>(aY), dY > 0, p1.bY, p1.bY + dY);
    return {dX, dY};
}

TKZVBase TKZVBaseItem::CheckedMoveOffset(std::span<const TKZVPto> aPoints, int64_t dX, int64_t dY, int64_t aX,
                                         int64_t aY) {
    TKZVBase d = MoveOffset(aPoints, dX, dY, aX, aY);
    // The label limits apply just when a grid step is given; a free move is held by the drawing
    // limits alone. They come after the grid, so a move cut short at the label's edge may end
    // between grid lines.
    if (aX > 0 || aY > 0) CheckMove(d.X, d.Y, TKZVMoveOpt::moAll);
    return d;
}

// Goes straight to MoveOffset, so the label limits of CheckMove are not applied here.
void TKZVBaseItem::MovePoints(std::span<TKZVPto> aPoints, int64_t dX, int64_t dY, int64_t aX, int64_t aY) {
    OffsetEach(aPoints, MoveOffset(aPoints, dX, dY, aX, aY));
}

void TKZVBaseItem::OffsetEach(std::span<TKZVPto> aPoints, TKZVBase aOffset) {
    for (TKZVPto& p : aPoints) p.BaseMove(aOffset.X, aOffset.Y);
}

void TKZVBaseItem::MoveSize(TKZVMoveOpt aOpt, bool aCalc, int64_t dX, int64_t dY, int64_t aX, int64_t aY) {
    // Lives until the method returns, so it spans the item's own move and whatever MoveWithLinks
    // does around it.
    const TKZVHostCallsWait calls(fOwner);
    // The links that end at the item follow a move of it in the same step.
    if (aOpt == TKZVMoveOpt::moAll)
        fOwner.MoveWithLinks(*this, [&] { MoveOrSize(aOpt, aCalc, dX, dY, aX, aY); });
    else
        MoveOrSize(aOpt, aCalc, dX, dY, aX, aY);
}

// aX and aY change meaning with aOpt. For moAll they are grid steps, with 0 for none. For a side
// or corner they are the target position, and a negative value means that dX or dY is a shift
// instead, so 0 is a real target at the edge.
void TKZVBaseItem::MoveOrSize(TKZVMoveOpt aOpt, bool aCalc, int64_t dX, int64_t dY, int64_t aX, int64_t aY) {
    using enum TKZVMoveOpt;
    if (aOpt == moAll) {
        // A move that moves no point records nothing.
        const TKZVBase d = CheckedMoveOffset(fPoints, dX, dY, aX, aY);
        if (d.X != 0 || d.Y != 0) {
            // The command is added while the item still holds its old points; after OffsetEach
            // they would be gone.
            TKZVElePosCmd::AddCommand(*this, 0);
            OffsetEach(fPoints, d);
        }
    } else if (fPoints.size() >= 2) {
        // Point 1 owns the left and top sides, point 2 the right and bottom ones. A mixed corner
        // therefore touches both points: moTopRight sets Y of point 1 and X of point 2.
        const bool xOn1 = aOpt == moLeft || aOpt == moTopLeft || aOpt == moBotLeft;
        const bool xOn2 = aOpt == moRight || aOpt == moTopRight || aOpt == moBotRight;
        const bool yOn1 = aOpt == moTop || aOpt == moTopLeft || aOpt == moTopRight;
        const bool yOn2 = aOpt == moBottom || aOpt == moBotLeft || aOpt == moBotRight;
        if (xOn1 || xOn2) {
            TKZVPto& p = fPoints[xOn1 ? 0 : 1];
            p.bX = aX < 0 ? Shifted(p.bX, dX) : KZVClampCoord(aX);
        }
        if (yOn1 || yOn2) {
            TKZVPto& p = fPoints[yOn1 ? 0 : 1];
            p.bY = aY < 0 ? Shifted(p.bY, dY) : KZVClampCoord(aY);
        }
    }
    if (aOpt != moLeft) NotifyRepaint();
    // With aCalc false fBoundsRect still describes the old points, and the caller has to run
    // CalcBounds before using it.
    if (aCalc) CalcBounds();
}

// Narrows one shared delta point by point, as CheckMove does in base units, so the tightest point
// decides for the whole item. PointX and PointY count from 1.
void TKZVBaseItem::CheckMoveUnits(float& dX, float& dY) {
    if (Is(shUnclamped)) return;
    const float w = KZVBaseToUnit(Unit(), LabelWidth());
    const float h = KZVBaseToUnit(Unit(), LabelHeight());
    const int32_t n = Is(shFirstTwoPoints) ? std::min<int32_t>(2, NumPoints()) : NumPoints();
    for (int32_t i = 1; i <= n; ++i) {
        ClampAxis(PointX(i), w, dX);
        ClampAxis(PointY(i), h, dY);
    }
}

// Limits a size change that Move will apply to point 2, using the same sign rule: the value is
// turned into a real move along the axis, limited and turned back. On a label 100 wide with point
// 2 at 90, moLeft with -25 is a move of 25 to the right, is cut to 10 and returns as -10.
void TKZVBaseItem::CheckSizeUnits(float& aValue, TKZVMoveOpt aSide) const {
    using enum TKZVMoveOpt;
    if (Is(shUnclamped) || fPoints.size() < 2) return;
    const bool horizontal = aSide == moLeft || aSide == moRight;
    const bool backwards = aSide == moLeft || aSide == moTop;
    const float limit = KZVBaseToUnit(Unit(), horizontal ? LabelWidth() : LabelHeight());
    float d = backwards ? -aValue : aValue;
    ClampAxis(horizontal ? PointX(2) : PointY(2), limit, d);
    aValue = backwards ? -d : d;
}

void TKZVBaseItem::CheckMoveUnitsInBase(float& dX, float& dY) {
    const TKZVUnits unit = Unit();
    int64_t bx = KZVUnitToBase(unit, dX);
    int64_t by = KZVUnitToBase(unit, dY);
    const int64_t ox = bx, oy = by;
    CheckMove(bx, by, TKZVMoveOpt::moAll);
    // Converts back only what the limit changed, so that an untouched value does not pick up
    // rounding from the trip through base units.
    if (bx != ox) dX = KZVBaseToUnit(unit, bx);
    if (by != oy) dY = KZVBaseToUnit(unit, by);
}

void TKZVBaseItem::CheckMove(int64_t& dX, int64_t& dY, TKZVMoveOpt /*aOpt*/) {
    const int64_t w = LabelWidth();
    const int64_t h = LabelHeight();
    // An arrow line's ends alone limit it, whatever its caption gap holds.
    const size_t n = Is(shFirstTwoPoints) ? std::min<size_t>(2, fPoints.size()) : fPoints.size();
    for (size_t i = 0; i < n; ++i) ClampPoint(fPoints[i].bX, fPoints[i].bY, w, h, dX, dY);
}

// Tests the side of the box that leads the move: the right one going right, the left one going
// left. It relies on fBoundsRect being current.
void TKZVBaseItem::ClampToLabel(int64_t& dX, int64_t& dY) const {
    if (Is(shUnclamped)) return;
    ClampAxis(dX > 0 ? fBoundsRect.Right : fBoundsRect.Left, LabelWidth(), dX);
    ClampAxis(dY > 0 ? fBoundsRect.Bottom : fBoundsRect.Top, LabelHeight(), dY);
}

// Limits only a side that aOpt lets move and that heads outward. With moLeft a positive dX, which
// pulls the left side inward, passes unchanged even if it crosses the right one.
void TKZVBaseItem::ClampResize(int64_t& dX, int64_t& dY, TKZVMoveOpt aOpt) const {
    using enum TKZVMoveOpt;
    if (fPoints.size() < 2) return;
    const TKZVPto& p1 = fPoints[0];
    const TKZVPto& p2 = fPoints[1];
    // A move stops at the corner ahead, whichever point holds it.
    const bool all = aOpt == moAll;
    if (dX > 0 && (all || aOpt == moRight || aOpt == moTopRight || aOpt == moBotRight))
        ClampAxis(all ? std::max(p1.bX, p2.bX) : p2.bX, LabelWidth(), dX);
    else if (dX < 0 && (all || aOpt == moLeft || aOpt == moTopLeft || aOpt == moBotLeft))
        ClampAxis(all ? std::min(p1.bX, p2.bX) : p1.bX, LabelWidth(), dX);
    if (dY > 0 && (all || aOpt == moBottom || aOpt == moBotLeft || aOpt == moBotRight))
        ClampAxis(all ? std::max(p1.bY, p2.bY) : p2.bY, LabelHeight(), dY);
    else if (dY < 0 && (all || aOpt == moTop || aOpt == moTopLeft || aOpt == moTopRight))
        ClampAxis(all ? std::min(p1.bY, p2.bY) : p1.bY, LabelHeight(), dY);
}

// Hit tests

bool TKZVBaseItem::IsPointIn(int32_t aGap, int64_t X, int64_t Y) {
    const TKZVRect& r = fBoundsRect;
    const bool thin = Is(shThin);
    const int64_t gx = r.Left == r.Right || thin ? aGap : 0;
    const int64_t gy = r.Top == r.Bottom || thin ? aGap : 0;
    return r.Left - gx <= X && X < r.Right + gx && r.Top - gy <= Y && Y < r.Bottom + gy;
}

bool TKZVBaseItem::IsInRect(const TKZVRect& aRect, bool aIntersect) {
    const TKZVRect& r = fBoundsRect;
    if (aIntersect) return r.IntersectsWith(aRect);
    return r.Left >= aRect.Left && r.Top >= aRect.Top && r.Right <= aRect.Right && r.Bottom <= aRect.Bottom;
}

// Returns the number of the first segment within the gap, counted from 1, even if a later one is
// nearer. Segment i joins points i and i + 1; the closing segment of a shClosed item takes number
// n, so a triangle's is 3. No hit gives -1.
int32_t TKZVBaseItem::SegmentAt(int32_t aGap, int64_t X, int64_t Y) const {
    const auto within = [&](const TKZVPto& a, const TKZVPto& b) {
        return aGap >= KZVRound(TDraw2D::DistancePointToSegment(X, Y, a.bX, a.bY, b.bX, b.bY));
    };
    const int32_t n = NumPoints();
    for (int32_t i = 1; i < n; ++i)
        if (within(fPoints[static_cast<size_t>(i - 1)], fPoints[static_cast<size_t>(i)])) return i;
    if (Is(shClosed) && n > 1 && within(fPoints.back(), fPoints.front())) return n;
    return -1;
}

// Gathers the candidates that suit the item's shape, then takes the first within the tolerance,
// not the nearest. aRef is written only on a hit. A shSegment item with fewer than two points
// falls through to the later shape tests.
bool TKZVBaseItem::SnapPoint(int32_t aTol, TKZVSnap aSnap, int64_t X, int64_t Y, TKZVRef& aRef) {
    TKZVPtoA candidates;
    const size_t n = fPoints.size();
    if (Is(shSegment) && n >= 2) {
        if (aSnap == TKZVSnap::snMiddle)
            candidates = {Middle(fPoints[0], fPoints[1])};
        else if (aSnap == TKZVSnap::snEnd)
            candidates = {fPoints[0], fPoints[1]};
    } else if (Is(shSnapVertices)) {
        if (aSnap == TKZVSnap::snMiddle) {
            for (size_t i = 1; i < n; ++i) candidates.push_back(Middle(fPoints[i - 1], fPoints[i]));
            if (Is(shClosed) && n > 1) candidates.push_back(Middle(fPoints.front(), fPoints.back()));
        } else if (aSnap == TKZVSnap::snEnd) {
            candidates = fPoints;
        }
    } else if (Is(shSnapEnds) && aSnap == TKZVSnap::snEnd && n > 0) {
        candidates = {fPoints.front(), fPoints.back()};
    }
    for (const TKZVPto& p : candidates)
        if (Near(p, aTol, X, Y)) {
            aRef.bX = p.bX;
            aRef.bY = p.bY;
            aRef.FindRef(TKZRefType::rtyRect);
            return true;
        }
    return false;
}

// The parallel of a polyline at aDist on the side of (aPX, aPY).
void TKZVBaseItem::OffsetPoints(bool aClosed, TKZVPtoA& aPoints, int64_t aDist, int64_t aPX, int64_t aPY) const {
    aPoints = fPoints;
    const size_t n = fPoints.size();
    if (n < 2) return;
    const int64_t dist = static_cast<int32_t>(aDist);
    const auto& P = fPoints;
    // The side is judged at the vertex nearest to the given point, by the segment that leads to
    // it; vertex 0 uses the first segment. On equal distances the earlier vertex stays.
    int64_t signedDist = TDraw2D::PointSide(P[0].bX, P[0].bY, P[1].bX, P[1].bY, aPX, aPY) >= 0 ? dist : -dist;
    int64_t nearest = TDraw2D::Distance(P[0].bX, P[0].bY, aPX, aPY);
    for (size_t i = 1; i < n; ++i) {
        const int64_t d = TDraw2D::Distance(P[i].bX, P[i].bY, aPX, aPY);
        if (d >= nearest) continue;
        nearest = d;
        signedDist = TDraw2D::PointSide(P[i - 1].bX, P[i - 1].bY, P[i].bX, P[i].bY, aPX, aPY) >= 0 ? dist : -dist;
    }
    struct TSeg {
        int64_t x1, y1, x2, y2;
    };
    const auto parallel = [](const TKZVPto& a, const TKZVPto& b, int64_t d) {
        TSeg s{};
        TDraw2D::DrawParallelLine(a.bX, a.bY, b.bX, b.bY, d, s.x1, s.y1, s.x2, s.y2);
        return s;
    };
    std::vector<TSeg> segs;  // segment i joins points i and i + 1 (0-based)
    for (size_t i = 1; i < n; ++i) segs.push_back(parallel(P[i - 1], P[i], signedDist));
    // Runs from the first point to the last, against the direction of the outline, so its left and
    // right are swapped and the distance changes sign to stay on the same side.
    const TSeg closing = parallel(P[0], P[n - 1], -signedDist);
    // The meeting point of two parallels; their common end when they do not cross.
    const auto meet = [](const TSeg& a, const TSeg& b, int64_t fx, int64_t fy) {
        int64_t x = fx, y = fy;
        // A failed call may have left anything in x and y, so the fallback is set again.
        if (!TDraw2D::IntersectLines(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, false, false, x, y)) {
            x = fx;
            y = fy;
        }
        return TKZVPto{x, y};
    };
    // Each inner vertex moves to where its two neighbouring parallels meet: for (0, 0), (10, 0),
    // (10, 10) at distance 2 on the inner side, the lines y = 2 and x = 8 give (8, 2). The ends of
    // an open line take the ends of their own parallels, while a closed one meets the closing
    // parallel there.
    for (size_t i = 0; i < n; ++i) {
        if (i == 0)
            aPoints[i] = aClosed ? meet(closing, segs.front(), segs.front().x1, segs.front().y1)
                                 : TKZVPto{segs.front().x1, segs.front().y1};
        else if (i == n - 1)
            aPoints[i] = aClosed ? meet(segs.back(), closing, segs.back().x2, segs.back().y2)
                                 : TKZVPto{segs.back().x2, segs.back().y2};
        else
            aPoints[i] = meet(segs[i - 1], segs[i], segs[i - 1].x2, segs[i - 1].y2);
    }
}

// Even spacing

uint8_t TKZVBaseItem::SpacingAxes() const {
    if (Is(shSegment)) {
        if (fPoints.size() < 2) return 0;
        return static_cast<uint8_t>((fPoints[0].bX == fPoints[1].bX ? 1 : 0) |
                                    (fPoints[0].bY == fPoints[1].bY ? 2 : 0));
    }
    if (Is(shNotSpaced)) return 0;
    return 3;
}

// Axis 0 is X and other values mean Y. The shape tests run from the narrowest extent to the widest
// and the first that fits wins. On false aMin and aMax are untouched.
bool TKZVBaseItem::AxisExtent(int aAxis, int64_t& aMin, int64_t& aMax) const {
    const auto coord = [aAxis](const TKZVPto& p) { return aAxis == 0 ? p.bX : p.bY; };
    if (Is(shExtentPoint) && !fPoints.empty()) {
        aMin = aMax = coord(fPoints[0]);
        return true;
    }
    if ((Is(shSegment) || Is(shExtentCorners)) && fPoints.size() >= 2) {
        aMin = std::min(coord(fPoints[0]), coord(fPoints[1]));
        aMax = std::max(coord(fPoints[0]), coord(fPoints[1]));
        return true;
    }
    if (Is(shExtentBounds)) {
        aMin = aAxis == 0 ? fBoundsRect.Left : fBoundsRect.Top;
        aMax = aAxis == 0 ? fBoundsRect.Right : fBoundsRect.Bottom;
        return true;
    }
    return false;
}

// Editor moves

void TKZVBaseItem::MarkOutside(int64_t& aX, int64_t& aY) const {
    // The edges 0 and the label's size count as inside. MoveOrSize reads a negative target as none
    // given.
    if (aX < 0 || aX > LabelWidth()) aX = -1;
    if (aY < 0 || aY > LabelHeight()) aY = -1;
}

// Point 1 goes to the next grid line ahead, never back to one behind: a key
// moves the way it points or not at all.
void TKZVBaseItem::GridMoveDelta(int32_t aGridX, int32_t aGridY, bool aForwardX, bool aForwardY) {
    const TKZVPto p1 = GetPoint(1);
    // Passes the point's own coordinate as the target too, so the step is decided by the grid and
    // the direction alone. A grid of 0 or less gives no move on that axis.
    fmx = aGridX > 0 ? KZVMoveOntoNextGridLine(aGridX, aForwardX, p1.bX, p1.bX) : 0;
    fmy = aGridY > 0 ? KZVMoveOntoNextGridLine(aGridY, aForwardY, p1.bY, p1.bY) : 0;
    if (fmx != 0 || fmy != 0) CheckMove(fmx, fmy, TKZVMoveOpt::moAll);
}

// Leaves the delta in fmx and fmy for the caller to apply. False means that nothing remains to be
// moved, either because point 1 is already there or because CheckMove took the whole delta away.
bool TKZVBaseItem::MoveDeltaTo(int64_t aX, int64_t aY) {
    const TKZVPto p1 = GetPoint(1);
    fmx = aX - p1.bX;
    fmy = aY - p1.bY;
    if (fmx == 0 && fmy == 0) return false;
    CheckMove(fmx, fmy, TKZVMoveOpt::moAll);
    return fmx != 0 || fmy != 0;
}
