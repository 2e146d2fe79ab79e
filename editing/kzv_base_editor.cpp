/*
 * Takes the host's presses, typed radii and requests to leave an action, and passes each to the
 * selection, drawing, link or line-edit routine that the label's current action calls for. The
 * action and its state are read from the label, the picked points from TEdActions, which all
 * labels share. Right presses and LastAction both leave through LeaveAction, then notify the
 * observers and refresh the info.
 */
#include "editing/kzv_base_editor.h"

#include "component/kzv_vcl.h"
#include "core/kzv_base_item.h"
#include "core/kzv_edactions.h"

#include <QScopeGuard>
#include <algorithm>
#include <limits>

using enum TKZVEdAction;
using enum TKZVEdState;

void TKZVEditor::Notify(TKZVChangeCode aCode) { fLabel.NotifyObservers(aCode); }

void TKZVEditor::FireInfo() { fLabel.FireInfoEvent(true); }

void TKZVEditor::InBracket(bool aPaintOnEnd, const std::function<void()>& aWork) {
    // Stands outside the try, as does the last EndUpdate: a begin that raises is not closed, and
    // an end that raises is not repeated.
    fLabel.BeginUpdate(aPaintOnEnd);
    try {
        aWork();
    } catch (...) {
        fLabel.EndUpdate();
        throw;
    }
    fLabel.EndUpdate();
}

// Presses

void TKZVEditor::PickEditor(int64_t bx, int64_t by, int32_t gap, Qt::KeyboardModifiers Shift) {
    const TKZVHostCallsWait calls(fLabel);
    const TKZVEdAction action = fLabel.Action();
    // A label that is not editable still lets items be selected.
    if (!fLabel.Editable() && action != eaSelection) return;
    fLabel.EndUndoGroup();  // a press ends a drag whose release never came
    switch (action) {
        case eaNone:
        case eaMove:
        case eaMoveText: return;
        case eaSelection:
            if (!ClickSelect(gap, Shift, bx, by)) {
                // When ClickSelect returns false, the press is kept as the first point of a rubber
                // band.
                TEdActions::AddPoint(bx, by, fLabel.EditInfo());
                FireInfo();
            }
            return;
        case eaEdText: ClickSelect(gap, Shift, bx, by); return;
        case eaTrim:
        case eaExtend:
        case eaJoin:
        case eaEquidist: PickLineEdit(bx, by, gap, Shift); return;
        case eaLink:
        case eaPolyLink: PickLink(bx, by); return;
        // Every action not listed above is taken as a drawing tool, so a new action of another
        // kind needs its own case.
        default: PickDrawing(bx, by); return;
    }
}

// A typed radius finishes a centre-and-radius figure as a second press would.
void TKZVEditor::PickEditor(int64_t b, Qt::KeyboardModifiers /*Shift*/) {
    const TKZVHostCallsWait calls(fLabel);
    const TKZVEdAction action = fLabel.Action();
    if (!fLabel.Editable() || (action != eaCirclePR && action != eaSectorPR && action != eaLevel)) return;
    if (fLabel.EditorState() == edPickRadio && b > 0 && TEdActions::NumPoints() == 1) {
        // The second point lies level with the centre: centre (1000, 500) and a radius of 250 give
        // (1250, 500).
        TEdActions::AddPoint(TEdActions::GetPointX(0) + b, TEdActions::GetPointY(0), fLabel.EditInfo());
        Create(false);
        Notify(TKZVChangeCode::ccAction);
    } else {
        Notify(TKZVChangeCode::ccPicking);
    }
    FireInfo();
}

// Right button and leaving an action

void TKZVEditor::RightButton(int64_t bx, int64_t by, int64_t gap, Qt::KeyboardModifiers /*Shift*/) {
    const TKZVHostCallsWait calls(fLabel);
    fLabel.EndUndoGroup();
    const TKZVEdAction action = fLabel.Action();
    const TKZVEdState state = fLabel.EditorState();
    // InsertVertex takes a 32-bit gap, so larger values are capped and negative ones become 0
    // instead of wrapping.
    const auto tolerance = static_cast<int32_t>(std::clamp<int64_t>(gap, 0, std::numeric_limits<int32_t>::max()));
    if (Figure()) {
        // Only a figure waiting for further points is made here; in other states the press leaves
        // the action.
        if (state == edPickNext)
            Create(true);
        else
            LeaveAction();
    } else if (action == eaTrim || action == eaExtend) {
        if (state == edPickRef || state == edTrim || state == edExtend) {
            TEdActions::Reset(fLabel.EditInfo());
            fLabel.ClearSelection(true);
        } else if (state == edPickNextRef) {
            // References are already being collected, so the press moves the edit on instead of
            // resetting it.
            TEdActions::NextStep(true, fLabel.EditInfo());
        }
    } else if (!InsertVertex(bx, by, tolerance)) {
        LeaveAction();
    }
    Notify(TKZVChangeCode::ccAction);
    FireInfo();
}

void TKZVEditor::LastAction() {
    const TKZVHostCallsWait calls(fLabel);
    LeaveAction();
    Notify(TKZVChangeCode::ccAction);
    FireInfo();
}

// The label's LastAction, which leaves a figure with points finished but not
// made: it is made here, so that the action never waits where nothing ends it.
void TKZVEditor::LeaveAction() {
    fLabel.LastAction();
    // Read after the label's LastAction, which sets the state tested here. Without picked points
    // nothing is made.
    if (Figure() && fLabel.EditorState() == edEnd && TEdActions::NumPoints() > 0) Create(true);
}

void TKZVEditor::FlowAction(TKZVFlowType aType) {
    // Set before the action, so that the type is already in place when SetAction runs.
    TEdActions::SetEdFlowType(aType);
    fLabel.SetAction(eaFlow);
}

void TKZVEditor::LinkAction(TKZLinkType aType) {
    TEdActions::SetEdLinkType(aType);
    fLabel.SetAction(aType == TKZLinkType::ltPolyline ? eaPolyLink : eaLink);
}
