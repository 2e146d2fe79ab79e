#include "component/kzv_vcl.h"
#include "core/kzv_base_cmd.h"
#include "core/kzv_base_item.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_capabilities.h"
#include "core/kzv_edactions.h"
#include "core/kzv_units.h"
#include "editing/kzv_base_editor.h"
#include "items/kzv_base_arc.h"

#include <QScopeGuard>
#include <algorithm>
#include <cstdlib>
#include <limits>

using enum TKZVMoveType;

namespace {

// A grid step as the item operations take it; nothing beyond 32 bits is a grid.
int32_t GridStepOf(int64_t aStep) {
    return static_cast<int32_t>(std::clamp<int64_t>(aStep, 0, std::numeric_limits<int32_t>::max()));
}

// A link keeps its route in 32 bits: a point beyond stops at the edge of that range.
int32_t RouteCoord(int64_t aValue) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(aValue, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A radius from the centre c that keeps the shape between 0 and aLimit.
int64_t RadiusInside(int64_t c, int64_t r, int64_t aLimit) {
    if (c - r < 0) return std::max<int64_t>(c, 0);
    if (c + r > aLimit) return std::max<int64_t>(aLimit - c, 0);
    return r;
}

// The handle options on a grid of three by three, a row from the top down
// and a column from the left; the middle is no handle.
constexpr TKZVMoveOpt kHandleGrid[3][3] = {{TKZVMoveOpt::moTopLeft, TKZVMoveOpt::moTop, TKZVMoveOpt::moTopRight},
                                           {TKZVMoveOpt::moLeft, TKZVMoveOpt::moAll, TKZVMoveOpt::moRight},
                                           {TKZVMoveOpt::moBotLeft, TKZVMoveOpt::moBottom, TKZVMoveOpt::moBotRight}};

// The points an item had when the drag began, as the drag's position command
// keeps them; null before the drag has moved it, or when nothing is recorded.
const TKZVPtoA* PointsAtStart(const TKZorvek& aLabel, const TKZVBaseItem& aItem) {
    const TKZVCmd* moved = aLabel.FindCoalescing([&](const TKZVCmd& c) {
        return c.Kind() == TKZVElePosCmd::kKind && c.Idx() == TKZVElePosCmd::kMoved && c.ID() == aItem.InID();
    });
    const auto* points = dynamic_cast<const TKZVElePosCmd*>(moved);
    return points ? &points->Points() : nullptr;
}

// The handle as an item's points 1 and 2 take it: a side applies to the
// point that lay on that side when the drag began, so that a handle over an
// end of a line drawn leftwards or upwards moves that end, however far the
// drag carries it. Until the drag has changed the item, it has the points it
// began with.
TKZVMoveOpt HandleOf(const TKZorvek& aLabel, const TKZVBaseItem& aItem, TKZVMoveOpt aOpt) {
    const TKZVPtoA* start = PointsAtStart(aLabel, aItem);
    if (start ? start->size() < 2 : aItem.NumPoints() < 2) return aOpt;
    const TKZVPto first = start ? (*start)[0] : aItem.GetPoint(1), second = start ? (*start)[1] : aItem.GetPoint(2);
    const bool leftwards = second.bX < first.bX, upwards = second.bY < first.bY;
    for (size_t row = 0; row < 3; ++row)
        for (size_t col = 0; col < 3; ++col)
            if (kHandleGrid[row][col] == aOpt) return kHandleGrid[upwards ? 2 - row : row][leftwards ? 2 - col : col];
    return aOpt;
}

}  // namespace

// Drags and keyboard moves

void TKZVEditor::MoveEditor(int64_t bx, int64_t by, int64_t grX, int64_t grY, bool aFromKeyboard) {
    if (bx == 0 && by == 0) return;
    const TKZVHostCallsWait calls(fLabel);
    bool moved = false;
    if (aFromKeyboard) {
        const auto group = qScopeGuard([this] { fLabel.EndUndoGroup(); });
        BeginMove(&TKZorvek::BeginUndoGroup);
        // A key moves along its own axes only, on the grid of each.
        if (grX > 0 || grY > 0)
            moved = MoveSelectionGridStep(bx < 0, by < 0, bx != 0 ? grX : 0, by != 0 ? grY : 0);
        else
            moved = MoveSelectionBy(true, -bx, -by);
    } else {
        // Only a move drags: a move kind left from an earlier point drag must
        // not move the selection under a drawing press or a rubber band.
        const TKZVEdAction action = fLabel.Action();
        if (action != TKZVEdAction::eaMove && action != TKZVEdAction::eaMoveText) return;
        // A drag is one undo step up to its release.
        const auto own = fLabel.MarkDragsOwnMoves();
        if (!fLabel.UndoGroupOpen()) BeginMove(&TKZorvek::BeginDragGroup);
        moved = MoveByKind(bx, by, grX, grY);
    }
    if (moved) Notify(TKZVChangeCode::ccEditing);
}

// The step of a move, and the links of the selection however it was made, so that they follow.
void TKZVEditor::BeginMove(void (TKZVBaseLabel::*aGroup)()) {
    (fLabel.*aGroup)();
    fLabel.CollectSelectionLinks();
}

bool TKZVEditor::MoveByKind(int64_t bx, int64_t by, int64_t grX, int64_t grY) {
    const TKZVMoveType kind = TEdActions::EdMoveType();
    switch (kind) {
        case mtObjects:
        case mtText:
            if (grX > 0 || grY > 0) return MoveSelectionGrid(-bx, -by, true, grX, grY);
            return MoveSelectionBy(true, -bx, -by);
        case mtRadio: return MoveRadius(bx, by, grX, grY);
        case mtLinkCurve: return MoveLinkCurve(bx, by);
        case mtBezier:
        case mtBezierCtrl:
        case mtPoint:
        case mtPolyPoint: return MoveSelectedPoint(true, bx, by, grX, grY);
        case mtRadioX:
        case mtRadioY: return MoveRadiusXY(kind == mtRadioX, bx, by, grX, grY);
        case mtArc: return MoveArcPoint(bx, by, grX, grY);
        case mtNone: return false;
        default: break;
    }
    // The handles mtNW .. mtSE run through the grid by rows, passing its middle.
    const auto handle = static_cast<size_t>(kind) - static_cast<size_t>(mtNW);
    const size_t cell = handle < 4 ? handle : handle + 1;
    const int64_t dx = kind == mtN || kind == mtS ? 0 : -bx;
    const int64_t dy = kind == mtW || kind == mtE ? 0 : -by;
    return ResizeSelection(kHandleGrid[cell / 3][cell % 3], true, dx, dy, grX, grY);
}

bool TKZVEditor::MoveSelectionBy(bool aCheck, int64_t dx, int64_t dy) {
    return MoveSelectionGrid(dx, dy, aCheck, 0, 0);
}

// Without grid steps every point moves by (dx, dy); with them the first point
// goes on to the next grid line and the others follow.
bool TKZVEditor::MoveSelectionGrid(int64_t dx, int64_t dy, bool aCheck, int64_t stepX, int64_t stepY) {
    const std::vector<TKZVBaseItem*> items = fLabel.MovingSelection();
    if (items.empty()) return false;
    if (aCheck)
        for (TKZVBaseItem* item : items) item->CheckMove(dx, dy, TKZVMoveOpt::moAll);
    if (dx == 0 && dy == 0) return false;
    MoveItems(items, dx, dy, GridStepOf(stepX), GridStepOf(stepY));
    return true;
}

bool TKZVEditor::MoveSelectionGridStep(bool aForwardX, bool aForwardY, int64_t stepX, int64_t stepY) {
    const std::vector<TKZVBaseItem*> items = fLabel.MovingSelection();
    if (items.empty()) return false;
    items.front()->GridMoveDelta(GridStepOf(stepX), GridStepOf(stepY), aForwardX, aForwardY);
    return MovePending(items);
}

// One move for all keeps the selection's shape; each item caps it toward the
// edge it meets, never turning it round.
bool TKZVEditor::MovePending(std::span<TKZVBaseItem* const> aItems) {
    int64_t dx = aItems.front()->PendingMoveX();
    int64_t dy = aItems.front()->PendingMoveY();
    for (TKZVBaseItem* item : aItems) item->CheckMove(dx, dy, TKZVMoveOpt::moAll);
    if (dx == 0 && dy == 0) return false;
    MoveItems(aItems, dx, dy, 0, 0);
    return true;
}

void TKZVEditor::MoveItems(std::span<TKZVBaseItem* const> aItems, int64_t dx, int64_t dy, int32_t aGridX,
                           int32_t aGridY) {
    fLabel.SetUpdate(true);  // each item measured as it moves, as by the other moves
    const auto links = fLabel.RecordSelectedLinks();
    fLabel.MoveWithSelectionLinks([&] {
        for (TKZVBaseItem* item : aItems) item->MoveSize(TKZVMoveOpt::moAll, true, dx, dy, aGridX, aGridY);
    });
    fLabel.UpdateSelPoints();
}

// Handle resizes record the points themselves: the item's resize does not.
// The record also tells each step where the points lay when the drag began.
bool TKZVEditor::ResizeSelection(TKZVMoveOpt aMoveOpt, bool aCheck, int64_t dx, int64_t dy, int64_t X, int64_t Y) {
    if (fLabel.SelectionCount() == 0) return false;
    if (aCheck)
        for (int32_t i = 1; i <= fLabel.SelectionCount(); ++i) {
            TKZVBaseItem* item = fLabel.GetSelection(i);
            item->CheckMove(dx, dy, HandleOf(fLabel, *item, aMoveOpt));
        }
    if (dx == 0 && dy == 0) return false;
    fLabel.SetUpdate(true);
    // A selected link also routes itself anew as it sizes, after the ends
    // before it in the selection have moved. An item that takes its size
    // back from its content or its ends changes nothing and records nothing.
    const auto links = fLabel.RecordSelectedLinks();
    bool changed = false;
    for (int32_t i = 1; i <= fLabel.SelectionCount(); ++i) {
        TKZVBaseItem* item = fLabel.GetSelection(i);
        changed |= TKZVElePosCmd::AddIfChanged(*item, TKZVElePosCmd::kMoved, [&] {
            item->MoveSize(HandleOf(fLabel, *item, aMoveOpt), true, dx, dy, X, Y);
            item->CalcSize(1);
        });
    }
    fLabel.RouteSelectionLinks();
    fLabel.UpdateSelPoints();
    return changed;
}

bool TKZVEditor::MoveSelectedPoint(bool aMark, int64_t x, int64_t y, int64_t gx, int64_t gy) {
    TKZVBaseItem* item = Select();
    const int16_t pos = TEdActions::EdPos();
    if (!item) return false;
    const bool grid = gx > 0 || gy > 0;
    if (auto* link = dynamic_cast<IKZVLinkEnds*>(item); link && item->ItemType() == TKZVItemType::itLink) {
        if (pos < 1 || pos > link->NumLinkPoints() || (!grid && x < 0 && y < 0)) return false;
        TKZVBasePosCmd::AddCommand(*item, TKZVBasePosCmd::kRouteKind, static_cast<uint16_t>(pos));
        const TKZVPto target = grid ? TKZVPto{gx, gy} : TKZVPto{x, y};
        link->SetBasePoint(pos, RouteCoord(target.bX), RouteCoord(target.bY), false);
        item->CalcBounds();
        fLabel.UpdateSelPoints();
        return true;
    }
    if (pos < 1 || pos > item->NumPoints()) return false;
    if (aMark) item->MarkOutside(x, y);
    const int64_t tx = grid ? gx : x;
    const int64_t ty = grid ? gy : y;
    if (tx < 0 && ty < 0) return false;
    // The point that marks the side moves with the others: all are recorded,
    // so that an undo or a redo places them on the side they had.
    if (item->Shape().Contains(TKZVShape::shSidedByPoint))
        TKZVElePosCmd::AddCommand(*item, TKZVElePosCmd::kMoved);
    else
        TKZVBasePosCmd::AddCommand(*item, TKZVBasePosCmd::kPointKind, static_cast<uint16_t>(pos));
    fLabel.SetUpdate(true);  // measured as it moves, as by the other moves, not left for a later bracket
    if (tx >= 0) item->SetBaseX(pos, KZVClampCoord(tx));
    if (ty >= 0) item->SetBaseY(pos, KZVClampCoord(ty));
    item->CalcSize(1);
    item->CalcBounds();
    fLabel.UpdateSelPoints();
    return true;
}

// Radius drags keep the centre and the shape on the label; they record the
// points, which give the shape back exactly.
bool TKZVEditor::MoveRadius(int64_t bx, int64_t by, int64_t grX, int64_t grY) {
    TKZVBaseItem* item = Select();
    auto* centre = dynamic_cast<IKZVCenter*>(item);
    if (!centre) return false;
    const int64_t cx = centre->CalcCenterX(), cy = centre->CalcCenterY();
    const TKZVPto p = grX > 0 ? TKZVPto{grX, grY} : TKZVPto{bx, by};
    const TKZVMeasure& m = fLabel.Measure();
    int64_t r = KZVBaseDistance(cx, cy, p.bX, p.bY);
    r = RadiusInside(cx, r, m.GetSize(TKZVMeasureType::mtLabelWidth, true));
    r = RadiusInside(cy, r, m.GetSize(TKZVMeasureType::mtLabelHeight, true));
    TKZVElePosCmd::AddCommand(*item, TKZVElePosCmd::kMoved);
    const TKZVPto corners[] = {{cx - r, cy - r}, {cx + r, cy + r}};
    item->AssignPoints(corners);
    fLabel.UpdateSelPoints();
    return true;
}

// One radius of an ellipse; the other axis keeps its points.
bool TKZVEditor::MoveRadiusXY(bool aX, int64_t bx, int64_t by, int64_t grX, int64_t grY) {
    TKZVBaseItem* item = Select();
    auto* centre = dynamic_cast<IKZVCenter*>(item);
    if (!centre || item->ItemType() != TKZVItemType::itEllipse) return false;
    const TKZVMeasure& m = fLabel.Measure();
    const int64_t c = aX ? centre->CalcCenterX() : centre->CalcCenterY();
    const int64_t grid = aX ? grX : grY;
    const int64_t at = grid > 0 ? grid : (aX ? bx : by);
    const int64_t limit = m.GetSize(aX ? TKZVMeasureType::mtLabelWidth : TKZVMeasureType::mtLabelHeight, true);
    const int64_t r = RadiusInside(c, std::abs(at - c), limit);
    TKZVElePosCmd::AddCommand(*item, TKZVElePosCmd::kMoved);
    TKZVPto corners[] = {item->GetPoint(1), item->GetPoint(2)};
    (aX ? corners[0].bX : corners[0].bY) = c - r;
    (aX ? corners[1].bX : corners[1].bY) = c + r;
    item->AssignPoints(corners);
    fLabel.UpdateSelPoints();
    return true;
}

bool TKZVEditor::MoveLinkCurve(int64_t bx, int64_t by) {
    TKZVBaseItem* item = Select();
    auto* link = dynamic_cast<IKZVLinkEnds*>(item);
    if (!link || link->NumLinkPoints() < 1) return false;
    TKZVBasePosCmd::AddCommand(*item, TKZVBasePosCmd::kRouteKind, 1);
    link->SetBasePoint(1, RouteCoord(bx), RouteCoord(by), true);
    fLabel.UpdateSelPoints();
    return true;
}

// An arc keeps its defining points and angles beside its points: the drag records it whole.
bool TKZVEditor::MoveArcPoint(int64_t bx, int64_t by, int64_t grX, int64_t grY) {
    auto* arc = dynamic_cast<TKZVBaseArc*>(Select());
    if (!arc) return false;
    const bool grid = grX > 0 || grY > 0;
    TKZVRecordCmd::AddCommand(*arc);
    arc->MoveBasePoint(TEdActions::EdPos(), grid ? grX : bx, grid ? grY : by);
    arc->CalcBounds();
    fLabel.UpdateSelPoints();
    return true;
}

bool TKZVEditor::MoveGridEditor(int64_t bx, int64_t by, int64_t grX, int64_t grY) {
    const std::vector<TKZVBaseItem*> items = fLabel.MovingSelection();
    if (items.empty() || grX <= 0 || grY <= 0) return false;
    const bool drag = fLabel.Action() == TKZVEdAction::eaMove;
    const TKZVHostCallsWait calls(fLabel);
    const auto own = fLabel.MarkDragsOwnMoves();
    if (!drag)
        BeginMove(&TKZorvek::BeginUndoGroup);
    else if (!fLabel.UndoGroupOpen())
        BeginMove(&TKZorvek::BeginDragGroup);
    const auto group = qScopeGuard([this, drag] {
        if (!drag) fLabel.EndUndoGroup();
    });
    const int64_t tx = KZVSnapRound(GridStepOf(grX), bx);
    const int64_t ty = KZVSnapRound(GridStepOf(grY), by);
    items.front()->MoveDeltaTo(tx, ty);
    if (!MovePending(items)) return false;
    Notify(TKZVChangeCode::ccEditing);
    return true;
}

// Releases

void TKZVEditor::UpEditor(int64_t bx, int64_t by) {
    const TKZVHostCallsWait calls(fLabel);
    const auto group = qScopeGuard([this] { fLabel.EndUndoGroup(); });
    switch (fLabel.Action()) {
        case TKZVEdAction::eaSelection: {
            if (fLabel.EditorState() != TKZVEdState::edSelectDrag || TEdActions::NumPoints() != 1) return;
            TEdActions::AddPoint(bx, by, fLabel.EditInfo());
            FireInfo();
            TKZVRect band = TKZVRect::Create(TEdActions::GetPointX(0), TEdActions::GetPointY(0),
                                             TEdActions::GetPointX(1), TEdActions::GetPointY(1));
            TEdActions::Reset(fLabel.EditInfo());
            const bool leftward = band.Right < band.Left || band.Bottom < band.Top;
            if (leftward) band.NormalizeRect();
            SelectInRect(band, leftward);
            return;
        }
        case TKZVEdAction::eaMove: EndMove(); return;
        case TKZVEdAction::eaMoveText:
            if (TEdActions::EdMoveType() == mtText) {
                Notify(ccMoveEnded);
                Notify(TKZVChangeCode::ccEditing);
                StartTextEdit();
            } else {
                TKZVSInfo unused;
                TEdActions::SetCurAction(TKZVEdAction::eaText, unused);
            }
            return;
        default: return;
    }
}

void TKZVEditor::EndMove() {
    const TKZVMoveType kind = TEdActions::EdMoveType();
    if (kind == mtNone) return;
    if (kind == mtBezier || kind == mtBezierCtrl || kind == mtPolyPoint) {
        Notify(TKZVChangeCode::ccPointMove);
        Notify(TKZVChangeCode::ccEditing);
        TEdActions::ResetPoly(fLabel.EditInfo());
        Notify(TKZVChangeCode::ccAction);
        FireInfo();
        return;
    }
    if (kind >= mtNW && kind <= mtSE) {
        // A box the drag turned inside out gets its corners back in order;
        // points whose order carries a direction keep it. Only what the drag
        // moved, and so recorded, is ordered. The anchors move with the
        // corners: the links follow them.
        for (int32_t i = 1; i <= fLabel.SelectionCount(); ++i)
            if (TKZVBaseItem* item = fLabel.GetSelection(i); PointsAtStart(fLabel, *item)) item->OrderCorners();
        fLabel.RouteSelectionLinks();
        fLabel.UpdateSelPoints();
    }
    if (kind != mtLinkCurve) Notify(ccMoveEnded);
    Notify(TKZVChangeCode::ccEditing);
    TEdActions::Reset(fLabel.EditInfo());
    Notify(TKZVChangeCode::ccAction);
    FireInfo();
}
