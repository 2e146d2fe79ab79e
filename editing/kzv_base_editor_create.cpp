/*
 * Turns the presses of a drawing action into picked points and, once the action reaches its end
 * state, into a new selected item. PickDrawing and PickLink feed the points and link ends held by
 * TEdActions, and MakeItem and MakeFigure read them back, so Create must build the item before it
 * resets the action. Create also opens the undo group and decides what follows: another step, a
 * wait for a symbol, or the end of the action. InsertVertex stands apart, as it changes the
 * selected item instead of making one.
 */
#include "component/kzv_vcl.h"
#include "core/kzv_base_item.h"
#include "core/kzv_edactions.h"
#include "editing/kzv_base_editor.h"
#include "items/kzv_base_bezier.h"
#include "items/kzv_base_polygon.h"
#include "items/kzv_base_polyline.h"

#include <QScopeGuard>
#include <cstdlib>
#include <vector>

using enum TKZVEdAction;
using enum TKZVEdState;

namespace {

TKZVPto PickedPoint(int32_t aIndex) { return {TEdActions::GetPointX(aIndex), TEdActions::GetPointY(aIndex)}; }

// The picked points as x, y pairs, for the creation slots of figures and routes.
std::vector<int64_t> PickedPairs() {
    // Points (10, 20) and (30, 40) come out as 10, 20, 30, 40; with nothing picked the list is
    // empty.
    std::vector<int64_t> pairs;
    for (int32_t i = 0; i < TEdActions::NumPoints(); ++i) {
        pairs.push_back(TEdActions::GetPointX(i));
        pairs.push_back(TEdActions::GetPointY(i));
    }
    return pairs;
}

// The actions whose new item opens its content editor at once (code 13).
bool OpensEditor(TKZVEdAction aAction) {
    return aAction == eaParagraph || aAction == eaFlow || aAction == eaPDF417 || aAction == eaDataMatrix ||
           aAction == eaQRCode || aAction == eaPolyText;
}

}  // namespace

bool TKZVEditor::Figure() const {
    const TKZVEdAction action = fLabel.Action();
    return action == eaPolyline || action == eaPolygon || action == eaBezier;
}

// A press of a drawing action: a picked point, and at the last one the item.
void TKZVEditor::PickDrawing(int64_t bx, int64_t by) {
    TEdActions::AddPoint(bx, by, fLabel.EditInfo());
    // Read after AddPoint, so this is the state the press has led to, not the one it was made in.
    const TKZVEdState state = fLabel.EditorState();
    // A figure takes as many points as are picked, so it is not created here even at edEnd; the
    // press is only reported as one more pick.
    if (state == edEnd && !Figure()) {
        Create(fLabel.Action() != eaParagraph && fLabel.Action() != eaFlow);
        Notify(TKZVChangeCode::ccAction);
    } else {
        // A dimension reports the change of action as soon as it waits for its side, ahead of the
        // usual picking notice.
        if (fLabel.Action() == eaDim && state == edPickSide) Notify(TKZVChangeCode::ccAction);
        Notify(TKZVChangeCode::ccPicking);
    }
    FireInfo();
}

// The host passes the item's internal ID in bx and the anchor in by (SearchLink).
void TKZVEditor::PickLink(int64_t bx, int64_t by) {
    const auto id = static_cast<int32_t>(bx);
    const auto pos = static_cast<int16_t>(by);
    TKZVSInfo& info = fLabel.EditInfo();
    // The state before the press decides what bx and by mean in the branches below; the eaLink
    // branch reads it again after AddLink to see whether both ends are known.
    const TKZVEdState state = fLabel.EditorState();
    if (fLabel.Action() == eaLink) {
        TEdActions::AddLink(id, pos, info);
        if (fLabel.EditorState() != edEnd) {
            Notify(TKZVChangeCode::ccPicking);
        } else {
            Create(true);
            Notify(TKZVChangeCode::ccAction);
        }
    } else if (state == edPickFirst) {
        TEdActions::AddLink(id, pos, info);
    } else if (state == edPickNext) {
        // Between the two ends of a routed link a press is a plain point of the route, so the full
        // coordinates are used, not the narrowed ID and anchor.
        TEdActions::AddPoint(bx, by, info);
        Notify(TKZVChangeCode::ccPicking);
    } else if (state == edEnd) {
        TEdActions::AddLink(id, pos, info);
        Create(true);
        Notify(TKZVChangeCode::ccAction);
    }
    FireInfo();
}

// Makes the item of the current action inside one undo group. The guard closes the group on every
// way out, a rethrown exception included, and only after the follow-up steps at the end have run.
void TKZVEditor::Create(bool aPaintOnEnd) {
    const TKZVEdAction action = fLabel.Action();
    const auto group = qScopeGuard([this] { fLabel.EndUndoGroup(); });
    fLabel.BeginUndoGroup();
    TKZVBaseItem* item = nullptr;
    try {
        InBracket(aPaintOnEnd, [&] {
            item = Figure() ? MakeFigure() : MakeItem();
            // Leaves the lambda only: the selection stays as it was, and the code after the
            // bracket still settles the action.
            if (!item) return;
            if (action == eaPackage) item->NotifyChanged();
            fLabel.SetSelection(item, TKZVItemState::isSelected);
        });
    } catch (...) {
        // A failed creation must not leave the action half done, so it is reset and the host told
        // before the exception goes on.
        EndAction();
        throw;
    }
    // A text is not finished when it is placed: its action moves to the next step instead of being
    // reset.
    if (action == eaText && item) {
        TEdActions::NextStep(false, fLabel.EditInfo());
    } else if (action == eaSymbol && !item) {
        TEdActions::SetCurAction(eaSymbol, fLabel.EditInfo());  // waits for a symbol and a new press
        Notify(TKZVChangeCode::ccSymbol);
    } else {
        // The reset comes before the double click, so the content editor opens with the drawing
        // action already over.
        TEdActions::Reset(fLabel.EditInfo());
        if (item && OpensEditor(action)) fLabel.DoDblClick();
    }
}

// The reset comes first, so that the host, when notified, finds the action already ended.
void TKZVEditor::EndAction() {
    TEdActions::Reset(fLabel.EditInfo());
    Notify(TKZVChangeCode::ccAction);
    FireInfo();
}

// The item of the current action from the picked points p1, p2, p3; the two
// corner actions have their first two points ordered top-left first.
TKZVBaseItem* TKZVEditor::MakeItem() {
    TKZorvek& l = fLabel;
    const TKZVEdAction action = l.Action();
    // Both link actions are handled before point 0 is read, because an eaLink has only its two
    // ends and no picked points.
    if (action == eaLink)
        return l.AddBaseLink(TEdActions::EdFromID(), TEdActions::EdToID(), TEdActions::EdPos(), TEdActions::EdToPos(),
                             TEdActions::EdLinkType());
    if (action == eaPolyLink)
        return l.AddBasePolyLink(TEdActions::EdFromID(), TEdActions::EdToID(), TEdActions::EdPos(),
                                 TEdActions::EdToPos(), TEdActions::EdLinkType(), PickedPairs());
    const TKZVPto p1 = PickedPoint(0);
    const auto p = [](int32_t i) { return PickedPoint(i); };
    // Evaluated only in the cases that call them, so a one-point action never asks for a second
    // point. Points (100, 50) and (400, 250) give a width of 300 and a height of 200.
    const auto w = [&] { return p(1).bX - p1.bX; };
    const auto h = [&] { return p(1).bY - p1.bY; };
    const auto radius = [] { return TEdActions::Distance(1, 0); };
    switch (action) {
        case eaPoint: return l.AddBasePoint(p1.bX, p1.bY);
        case eaLine: return l.AddBaseLine(p1.bX, p1.bY, p(1).bX, p(1).bY);
        case eaArrowLine: return l.AddBaseArrowLine(p1.bX, p1.bY, p(1).bX, p(1).bY);
        case eaRectangle: return l.AddBaseRectangle(p1.bX, p1.bY, w(), h());
        case eaTable: return l.AddBaseTable(p1.bX, p1.bY, w(), h());
        case eaRank: return l.AddBaseRank(p1.bX, p1.bY, w(), h());
        case eaNutriScore: return l.AddBaseNutriScore(p1.bX, p1.bY, w(), h());
        case eaPackage: return l.AddBasePackage(p1.bX, p1.bY, w(), h());
        case eaParagraph: return l.AddBaseParagraph(p1.bX, p1.bY, w(), h());
        case eaImage: return l.AddBaseImage(p1.bX, p1.bY, w(), h());
        case eaFlow: return l.AddBaseFlow(p1.bX, p1.bY, w(), h(), TEdActions::EdFlowType());
        case eaArc: return l.AddBaseArc(p1.bX, p1.bY, p(1).bX, p(1).bY, p(2).bX, p(2).bY);
        case eaCirclePR: return l.AddBaseCircle(p1.bX, p1.bY, radius());
        case eaCircle2P: return l.AddBaseCircle2P(p1.bX, p1.bY, p(1).bX, p(1).bY);
        case eaCircle3P: return l.AddBaseCircle3P(p1.bX, p1.bY, p(1).bX, p(1).bY, p(2).bX, p(2).bY);
        case eaSectorPR: return l.AddBaseSector(p1.bX, p1.bY, radius(), 0, 360);
        case eaSector2P: return l.AddBaseSector2P(p1.bX, p1.bY, p(1).bX, p(1).bY, 0, 360);
        case eaSector3P: return l.AddBaseSector3P(p1.bX, p1.bY, p(1).bX, p(1).bY, p(2).bX, p(2).bY, 0, 360);
        case eaLevel: return l.AddBaseLevel(p1.bX, p1.bY, radius());
        // The second point gives only the horizontal radius and the third only the vertical one:
        // centre (100, 100) with (160, 130) and (90, 140) gives 60 and 40.
        case eaEllipse: return l.AddBaseEllipse(p1.bX, p1.bY, std::abs(p(1).bX - p1.bX), std::abs(p(2).bY - p1.bY));
        case eaText: return l.AddBaseText(p1.bX, p1.bY);
        case eaBarcode: return l.AddBaseBarcode(p1.bX, p1.bY, "123456", TKZVBarType::btCODE39);
        case eaPDF417: return l.AddBasePDF417(p1.bX, p1.bY, "PDF417");
        case eaDataMatrix: return l.AddBaseDataMatrix(p1.bX, p1.bY, "DataMatrix");
        case eaQRCode: return l.AddBaseQRCode(p1.bX, p1.bY, QStringLiteral("QRCode"));
        case eaPolyText: return l.AddBasePolyText(p1.bX, p1.bY);
        // Null without a current library symbol; Create takes that as the sign to keep eaSymbol
        // active and ask for one.
        case eaSymbol: return l.CurrentLibSym() ? l.AddBaseSymbol(p1.bX, p1.bY) : nullptr;
        case eaDim: return l.AddBaseDim(p1.bX, p1.bY, p(1).bX, p(1).bY, p(2).bX, p(2).bY);
        default: return nullptr;
    }
}

// A polyline, polygon or Bezier of every point picked so far.
TKZVBaseItem* TKZVEditor::MakeFigure() {
    const std::vector<int64_t> points = PickedPairs();
    switch (fLabel.Action()) {
        case eaPolyline: return fLabel.AddBasePolyLine(points);
        case eaPolygon: return fLabel.AddBasePolygon(points);
        // Create comes here only when Figure() holds, so what is left is eaBezier. A new figure
        // action needs its own case, or it would become a Bezier.
        default: return fLabel.AddBaseBezier(points);
    }
}

// A vertex on a segment of the one selected chain item under the point.
bool TKZVEditor::InsertVertex(int64_t bx, int64_t by, int32_t gap) {
    TKZVBaseItem* item = Select();
    // This check must precede the first use of item, which is only meaningful with exactly one
    // item selected.
    if (fLabel.SelectionCount() != 1) return false;
    const TKZVItemType type = item->ItemType();
    if (type != TKZVItemType::itPolyLine && type != TKZVItemType::itPolygon && type != TKZVItemType::itBezier)
        return false;
    auto* polygon = dynamic_cast<TKZVBasePolygon*>(item);
    const bool hit = polygon ? polygon->IsPointIn(gap, false, bx, by) : item->IsPointIn(gap, bx, by);
    // Segments count from 1, so a smaller result means that the press is on the item but on none
    // of its segments.
    if (!hit || item->SegmentAt(gap, bx, by) < 1) return false;
    const auto group = qScopeGuard([this] { fLabel.EndUndoGroup(); });
    fLabel.BeginUndoGroup();
    // Recorded before the point goes in, so that an undo has the points as they were.
    TKZVElePosCmd::AddCommand(*item, TKZVElePosCmd::kCounted);
    if (!item->InsertPoint(bx, by, gap)) return false;
    item->CalcBounds();
    TEdActions::ResetPos(fLabel.EditInfo());
    fLabel.UpdateSelPoints();
    Notify(TKZVChangeCode::ccEditing);
    return true;
}
