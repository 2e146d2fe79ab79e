/*
 * Edits lines and shapes against each other: trims or extends a segment to a reference, joins two
 * segments, and makes parallel or offset copies. PickLineEdit follows the action's state, with the
 * first presses picking references into the selection and later ones giving targets, distances or
 * a side. ApplyLineEdit reads the references back from the selection, so they must stay selected
 * until the edit is done. Picked points wait in TEdActions: the join's first press and the two
 * points that measure the copy's distance. Trim, extend and join compute their geometry first and
 * record an item's points before moving them, so a failed edit leaves the item alone.
 */
#include "component/kzv_vcl.h"
#include "core/kzv_base_2ditem.h"
#include "core/kzv_base_item.h"
#include "core/kzv_capabilities.h"
#include "core/kzv_edactions.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_draw2d.h"
#include "editing/kzv_base_editor.h"
#include "items/kzv_base_circle.h"
#include "items/kzv_base_sector.h"

#include <QScopeGuard>
#include <vector>

using enum TKZVEdAction;
using enum TKZVEdState;

namespace {

// The items edited through their points 1 and 2 as a segment (a polyline's
// first one, a dimension's measured points).
bool SegmentLike(const TKZVBaseItem& aItem) {
    using enum TKZVItemType;
    const TKZVItemType type = aItem.ItemType();
    return type == itLine || type == itArrowLine || type == itPolyLine || type == itDim;
}

// The style a copy takes from the item it was made from; aArea adds the fill.
void CopyLineStyle(TKZVBaseItem& aFrom, TKZVBaseItem& aTo, bool aArea) {
    aTo.SetLayer(aFrom.Layer());
    aTo.SetColor(aFrom.Color());
    aTo.SetBasePenWidth(aFrom.BasePenWidth());
    // The line type is copied only when both items offer the style interface; layer, colour and
    // pen width are copied in any case.
    auto* fromStyle = dynamic_cast<IKZVStyle*>(&aFrom);
    auto* toStyle = dynamic_cast<IKZVStyle*>(&aTo);
    if (fromStyle && toStyle) toStyle->SetLineType(fromStyle->GetLineType());
    auto* fromArea = dynamic_cast<const TKZV2DItem*>(&aFrom);
    auto* toArea = dynamic_cast<TKZV2DItem*>(&aTo);
    if (!aArea || !fromArea || !toArea) return;
    toArea->SetBackColor(fromArea->BackColor());
    toArea->SetFilled(fromArea->Filled());
}

std::vector<int64_t> PairsOf(const TKZVPtoA& aPoints) {
    std::vector<int64_t> pairs;
    for (const TKZVPto& p : aPoints) {
        pairs.push_back(p.bX);
        pairs.push_back(p.bY);
    }
    return pairs;
}

}  // namespace

// Presses of the line edits: references first, then the targets.
void TKZVEditor::PickLineEdit(int64_t bx, int64_t by, int32_t gap, Qt::KeyboardModifiers Shift) {
    const TKZVEdAction action = fLabel.Action();
    // Taken before the press is handled, since AddPoint and NextStep move the action on; the
    // comparisons below mean the state the press was made in.
    const TKZVEdState state = fLabel.EditorState();
    TKZVSInfo& info = fLabel.EditInfo();
    const auto group = qScopeGuard([this] { fLabel.EndUndoGroup(); });
    fLabel.BeginUndoGroup();
    if (action == eaTrim || action == eaExtend) {
        // While references are being picked, a hit moves the action on; after that each press is a
        // target. The target branch neither steps nor resets the action itself.
        if (state != edPickRef && state != edPickNextRef) {
            PickLineAt(gap, Shift, bx, by, true);
        } else if (PickLineAt(gap, Shift, bx, by, false)) {
            TEdActions::NextStep(false, info);
            FireInfo();
        }
    } else if (action == eaJoin) {
        if (state == edFirstRef) {
            if (!PickLineAt(gap, Shift, bx, by, false)) return;
            // The place of the first press is kept because JoinLine needs it to know which side of
            // the reference stays.
            TEdActions::AddPoint(bx, by, info);
        } else {
            if (!PickLineAt(gap, Shift, bx, by, true)) return;
            // A join ends with its one target, so the action and the selection are both cleared; a
            // missed press returned above and can be repeated.
            TEdActions::Reset(info);
            fLabel.ClearSelection(true);
            Notify(TKZVChangeCode::ccAction);
        }
        FireInfo();
    } else if (state == edPickRef) {
        // The offset copy starts here: a reference, two points that measure the distance, then a
        // press on the side for the copy. A miss leaves the state as it is.
        if (!PickLineAt(gap, Shift, bx, by, false)) return;
        TEdActions::NextStep(false, info);
        Notify(TKZVChangeCode::ccPicking);
        FireInfo();
    } else if (state == edPick1Distance || state == edPick2Distance) {
        TEdActions::AddPoint(bx, by, info);
        if (state == edPick2Distance) Notify(TKZVChangeCode::ccAction);
        FireInfo();
    } else if (state == edPickSide && Select()) {
        ApplyLineEdit(*Select(), bx, by);
        Notify(TKZVChangeCode::ccAction);
        FireInfo();
    }
}

// Runs the current action on aItem inside one bracket. The result tells whether a trim, extend or
// join took the press, which includes a trim that had nothing to change; for eaEquidist it is
// false even when a copy was made.
bool TKZVEditor::ApplyLineEdit(TKZVBaseItem& aItem, int64_t X, int64_t Y) {
    const TKZVEdAction action = fLabel.Action();
    bool result = false;
    InBracket(true, [&] {
        if (action == eaTrim || action == eaExtend) {
            std::vector<TKZVBaseItem*> references;
            // The selection counts from 1. The loop below works on this copy of it, so it does not
            // depend on the selection while an edit adds or changes items.
            for (int32_t i = 1; i <= fLabel.SelectionCount(); ++i) references.push_back(fLabel.GetSelection(i));
            for (TKZVBaseItem* ref : references) {
                if (!PickedByLineEdit(action, ref->ItemType())) continue;
                // References are tried in selection order and the first that works ends the
                // search, so a target is cut or extended by one reference per press.
                if (action == eaTrim ? TrimLine(*ref, aItem, X, Y) : ExtendLine(*ref, aItem)) {
                    RepaintAll();
                    result = true;
                    return;
                }
            }
        } else if (action == eaJoin) {
            TKZVBaseItem* ref = FirstReference();
            result = ref && JoinLine(*ref, aItem, X, Y);
        } else if (action == eaEquidist) {
            EquidistantCopy(aItem, X, Y);
            fLabel.ClearSelection(true);
            // The reset needs an info to write to; a local one is given so that the label's own is
            // not passed.
            TKZVSInfo unused;
            TEdActions::Reset(unused);
        }
    });
    return result;
}

// The first selected item of a type the action accepts, or null; the join uses no other reference.
TKZVBaseItem* TKZVEditor::FirstReference() const {
    for (int32_t i = 1; i <= fLabel.SelectionCount(); ++i)
        if (PickedByLineEdit(fLabel.Action(), fLabel.GetSelection(i)->ItemType())) return fLabel.GetSelection(i);
    return nullptr;
}

void TKZVEditor::RepaintAll() {
    fLabel.SetUpdate(true);
    Notify(TKZVChangeCode::ccRepaint);
}

// A changed segment: new bounds, and a dimension measures again.
void TKZVEditor::SegmentChanged(TKZVBaseItem& aItem) {
    aItem.CalcBounds();
    if (aItem.ItemType() != TKZVItemType::itDim) return;
    fLabel.AsignDimPosition(aItem, false);
    aItem.CalcSize(0);
}

// Trim: the pressed part of the target goes, up to the reference; which part
// is decided along the target, whatever its direction.
bool TKZVEditor::TrimLine(TKZVBaseItem& aRef, TKZVBaseItem& aItem, int64_t X, int64_t Y) {
    // False means that this reference cannot cut the target, and ApplyLineEdit goes on to the next
    // one; true stops the search.
    if (&aRef == &aItem || !SegmentLike(aItem)) return false;
    if (aRef.ItemType() == TKZVItemType::itCircle) return TrimAtCircle(aRef, aItem, X, Y);
    if (!SegmentLike(aRef)) return false;
    const TKZVPto r1 = aRef.GetPoint(1), r2 = aRef.GetPoint(2), a = aItem.GetPoint(1), b = aItem.GetPoint(2);
    TKZVPto i;
    if (!TDraw2D::IntersectLines(r1.bX, r1.bY, r2.bX, r2.bY, a.bX, a.bY, b.bX, b.bY, true, true, i.bX, i.bY))
        return false;
    if (i == a || i == b) return false;  // it only touches the reference: nothing to cut
    // For a target from (0, 0) to (100, 0) crossed at (40, 0), a press at (70, 0) lies past the
    // crossing, so point 2 moves to (40, 0) and the first 40 units stay. A press at (10, 0) moves
    // point 1 instead.
    const int side = TDraw2D::CompareAlong(a.bX, a.bY, b.bX, b.bY, i.bX, i.bY, X, Y);
    // A press level with the crossing names no side: nothing is cut, but the press counts as
    // handled and no other reference is tried.
    if (side == 0) return true;
    TKZVElePosCmd::AddCommand(aItem, TKZVElePosCmd::kMoved);
    aItem.SetBase(side > 0 ? 2 : 1, i.bX, i.bY);
    SegmentChanged(aItem);
    return true;
}

// Only crossings on the target count: two cut out the part inside the circle
// when pressed there, one (an end inside) moves that end onto the circle
// when pressed inside, a touch cuts the pressed side.
bool TKZVEditor::TrimAtCircle(TKZVBaseItem& aRef, TKZVBaseItem& aItem, int64_t X, int64_t Y) {
    auto* circle = dynamic_cast<TKZVBaseCircle*>(&aRef);
    if (!circle) return false;
    const TKZVDisc& disc = circle->Disc();
    const TKZVPto a = aItem.GetPoint(1), b = aItem.GetPoint(2);
    TKZVPto c1, c2;
    const int16_t n =
        TDraw2D::LineCrossCircle(a.bX, a.bY, b.bX, b.bY, disc.X, disc.Y, disc.R, c1.bX, c1.bY, c2.bX, c2.bY);
    // The crossings belong to the endless line through a and b. As they lie on that line, being
    // between the ends in both x and y is enough to place them on the segment.
    const auto onSegment = [&](const TKZVPto& p) {
        return n > 0 && KZVIsBetween(p.bX, a.bX, b.bX) && KZVIsBetween(p.bY, a.bY, b.bY);
    };
    const auto inside = [&](const TKZVPto& p) { return KZVBaseLength(p.bX - disc.X, p.bY - disc.Y) < disc.R; };
    const bool on1 = onSegment(c1), on2 = n == 2 && onSegment(c2);
    if (!on1 && !on2) return false;
    const bool pressedInside = TDraw2D::PointInCircle(disc.X, disc.Y, disc.R, X, Y, 0);
    // The line only touches the circle. A touch at an end of the target would cut nothing, so it
    // is refused; otherwise the pressed side goes, as with a line reference.
    if (n == 1) {
        if (c1 == a || c1 == b) return false;
        const int side = TDraw2D::CompareAlong(a.bX, a.bY, b.bX, b.bY, c1.bX, c1.bY, X, Y);
        if (side == 0) return true;
        TKZVElePosCmd::AddCommand(aItem, TKZVElePosCmd::kMoved);
        aItem.SetBase(side > 0 ? 2 : 1, c1.bX, c1.bY);
    } else if (on1 && on2) {
        // A press outside the circle asks for no cut, yet it is handled, so no further reference
        // is tried.
        if (!pressedInside) return true;
        TKZVElePosCmd::AddCommand(aItem, TKZVElePosCmd::kMoved);
        // Tells whether c1 is the crossing farther from a, so the order in which the crossings
        // arrive does not matter. With a at 0, b at 100 and crossings c1 at 70 and c2 at 30, the
        // new piece is 0 to 30 and the target becomes 70 to 100. With c1 at 30 and c2 at 70, the
        // piece runs from 100 to 70 and the target keeps 0 to 30.
        const bool fromA = KZVBaseDistance(a.bX, a.bY, c1.bX, c1.bY) >= KZVBaseDistance(a.bX, a.bY, c2.bX, c2.bY);
        const TKZVPto kept = fromA ? a : b;
        if (TKZVBaseItem* piece = fLabel.AddBaseLine(kept.bX, kept.bY, c2.bX, c2.bY))
            CopyLineStyle(aItem, *piece, false);
        aItem.SetBase(fromA ? 1 : 2, c1.bX, c1.bY);
    } else {
        const TKZVPto crossing = on1 ? c1 : c2;
        // Number of the end inside the circle, or 0 when neither is strictly inside, as with an
        // end lying on the circle. For a circle of radius 50 around (0, 0) and a target from (0,
        // 0) to (100, 0), point 1 moves to (50, 0).
        const int inner = inside(a) ? 1 : inside(b) ? 2 : 0;
        if (inner == 0) return false;
        if (!pressedInside) return true;
        TKZVElePosCmd::AddCommand(aItem, TKZVElePosCmd::kMoved);
        aItem.SetBase(inner, crossing.bX, crossing.bY);
    }
    SegmentChanged(aItem);
    return true;
}

// Extend: the end nearer to the reference line moves onto it; the points keep
// their order (an arrow keeps its head).
bool TKZVEditor::ExtendLine(TKZVBaseItem& aRef, TKZVBaseItem& aItem) {
    if (&aRef == &aItem || !SegmentLike(aRef) || !SegmentLike(aItem)) return false;
    const TKZVPto r1 = aRef.GetPoint(1), r2 = aRef.GetPoint(2), a = aItem.GetPoint(1), b = aItem.GetPoint(2);
    TKZVPto i, far;
    if (!TDraw2D::ExtendLines(r1.bX, r1.bY, r2.bX, r2.bY, a.bX, a.bY, b.bX, b.bY, 0, 0, i.bX, i.bY, far.bX, far.bY))
        return false;
    TKZVElePosCmd::AddCommand(aItem, TKZVElePosCmd::kMoved);
    // The far end is the one that stays, so if that is b, point 1 moves; otherwise point 2 does.
    aItem.SetBase(far == b ? 1 : 2, i.bX, i.bY);
    SegmentChanged(aItem);
    return true;
}

// Join: both segments end at their intersection, each keeping its pressed side
// (the reference's press is the first one of the action).
bool TKZVEditor::JoinLine(TKZVBaseItem& aRef, TKZVBaseItem& aItem, int64_t X, int64_t Y) {
    // Point 0 is the press that picked the reference; without it the side to keep is unknown and
    // nothing is joined.
    if (&aRef == &aItem || !SegmentLike(aRef) || !SegmentLike(aItem) || TEdActions::NumPoints() < 1) return false;
    const TKZVPto r1 = aRef.GetPoint(1), r2 = aRef.GetPoint(2), a = aItem.GetPoint(1), b = aItem.GetPoint(2);
    TKZVPto o[4];
    if (!TDraw2D::JoinLines(r1.bX, r1.bY, r2.bX, r2.bY, a.bX, a.bY, b.bX, b.bY, TEdActions::GetPointX(0),
                            TEdActions::GetPointY(0), X, Y, o[0].bX, o[0].bY, o[1].bX, o[1].bY, o[2].bX, o[2].bY,
                            o[3].bX, o[3].bY))
        return false;
    // The reference takes o[0] and o[1], the target o[2] and o[3]. Both results are known before
    // either item changes, so the join moves both or neither.
    for (auto [item, first] : {std::pair{&aRef, 0}, {&aItem, 2}}) {
        TKZVElePosCmd::AddCommand(*item, TKZVElePosCmd::kMoved);
        item->SetBase(1, o[first].bX, o[first].bY);
        item->SetBase(2, o[first + 1].bX, o[first + 1].bY);
        SegmentChanged(*item);
    }
    return true;
}

// The offset copy at the picked distance on the side of the press: a press
// inside a shape makes it smaller, outside larger. A copy that would have no
// size is not made.
void TKZVEditor::EquidistantCopy(TKZVBaseItem& aRef, int64_t X, int64_t Y) {
    using enum TKZVItemType;
    // The distance between the two picked points; with fewer than two, or two equal ones, it is
    // zero and no copy is made.
    const int64_t d = TEdActions::NumPoints() >= 2 ? TEdActions::Distance(0, 1) : 0;
    if (d <= 0) return;
    const TKZVPto p1 = aRef.GetPoint(1), p2 = aRef.GetPoint(2);
    // Centre and half sizes of the box from point 1 to point 2: (100, 100) and (300, 200) give
    // centre (200, 150), rx 100 and ry 50.
    const TKZVPto c{p1.bX + (p2.bX - p1.bX) / 2, p1.bY + (p2.bY - p1.bY) / 2};
    const int64_t rx = (p2.bX - p1.bX) / 2, ry = (p2.bY - p1.bY) / 2;
    // Used by the circle and the sector only. With rx 100 and a distance of 20, a press 100 or
    // more from the centre gives 120, a nearer one 80.
    const int64_t r = KZVBaseDistance(X, Y, c.bX, c.bY) >= rx ? rx + d : rx - d;
    TKZVBaseItem* copy = nullptr;
    bool area = true;
    switch (aRef.ItemType()) {
        case itLine: {
            TKZVPto q1, q2;
            TDraw2D::DrawParalLine(p1.bX, p1.bY, p2.bX, p2.bY, X, Y, d, q1.bX, q1.bY, q2.bX, q2.bY);
            copy = fLabel.AddBaseLine(q1.bX, q1.bY, q2.bX, q2.bY);
            area = false;
            break;
        }
        case itPolyLine:
        case itPolygon: {
            const bool closed = aRef.ItemType() == itPolygon;
            TKZVPtoA points;
            aRef.OffsetPoints(closed, points, d, X, Y);
            if (points.empty()) return;
            copy = closed ? fLabel.AddBasePolygon(PairsOf(points)) : fLabel.AddBasePolyLine(PairsOf(points));
            area = closed;
            break;
        }
        case itRectangle: {
            // Positive e moves each side inwards, negative outwards. A 200 by 100 rectangle with
            // distance 10 becomes 180 by 80, or 220 by 120 for a press outside; distance 50
            // inwards leaves no height, so no copy. The qualified call uses the base class test
            // even if the item overrides it.
            const int64_t e = aRef.TKZVBaseItem::IsPointIn(0, X, Y) ? d : -d;
            const int64_t w = (p2.bX - p1.bX) - 2 * e, h = (p2.bY - p1.bY) - 2 * e;
            if (w <= 0 || h <= 0) return;
            copy = fLabel.AddBaseRectangle(p1.bX + e, p1.bY + e, w, h);
            auto* from = dynamic_cast<IKZVRadio*>(&aRef);
            if (auto* to = dynamic_cast<IKZVRadio*>(copy); from && to) to->SetBaseRadio(from->GetBaseRadio());
            break;
        }
        case itCircle:
            if (r <= 0) return;
            copy = fLabel.AddBaseCircle(c.bX, c.bY, r);
            break;
        case itEllipse: {
            if (rx <= 0 || ry <= 0) return;
            // The sign is the reverse of the rectangle's, because e is added to the radii: a press
            // inside shrinks both by the distance, and a radius that would reach zero stops the
            // copy.
            const int64_t e = TDraw2D::PointInEllipse(c.bX, c.bY, rx, ry, X, Y) ? -d : d;
            if (rx + e <= 0 || ry + e <= 0) return;
            copy = fLabel.AddBaseEllipse(c.bX, c.bY, rx + e, ry + e);
            break;
        }
        case itSector: {
            auto* from = dynamic_cast<TKZVBaseSector*>(&aRef);
            if (!from || r <= 0) return;
            // Made with 0 and 360 first, then given the angles of the original, so the copy covers
            // the same sector at the new radius.
            copy = fLabel.AddBaseSector(c.bX, c.bY, r, 0, 360);
            auto* to = dynamic_cast<TKZVBaseSector*>(copy);
            if (!to) break;
            to->SetAngle(from->Angle());
            to->SetStartAngle(from->StartAngle());
            to->SetSweepAngle(from->SweepAngle());
            break;
        }
        default: return;
    }
    // Reached for every supported type; the fill is passed on only where area is still set, so not
    // for a line or an open polyline.
    if (copy) CopyLineStyle(aRef, *copy, area);
}
