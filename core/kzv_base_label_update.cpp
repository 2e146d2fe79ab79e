/*
 * Gathers the changes that items report, passes them on to observers and host handlers, and
 * numbers the commands that make up undo steps. ItemChanged either notifies straight away, while
 * fUpdate is true, or sets states that EndBracket later turns into a single notice. Apart from the
 * first notice in Attach, calls to the outside go through the queue of CallHost, which
 * ReleaseHostCalls empties as the outermost hold ends. AddCommand stamps a command with the number
 * from CommandGroup, and neighbours on a stack with equal numbers are one step. BeginUpdate has to
 * be followed by EndUpdate and BeginRead by EndRead, which send what is owed and restore the
 * shared flags.
 */
#include "core/kzv_base_cmd.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_item.h"
#include "core/kzv_base_label.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_capabilities.h"

#include <QScopeGuard>
#include <algorithm>
#include <array>
#include <exception>

namespace {

// Observer kinds (bit n = kind n) that receive each change code.
constexpr uint8_t k0 = 1, k1 = 2, k2 = 4;
// The index is the numeric value of the change code, so the order here must follow the enum. Entry
// 8 is 1 | 2 = 3: kind 0 tests 3 & 1 and kind 1 tests 3 & 2, both set, while kind 2 tests 3 & 4
// and gets nothing.
constexpr std::array<uint8_t, 20> kReceivers{
    k0,       // 0 attached
    k0,       // 1 background colour
    k0 | k2,  // 2 page geometry
    k0 | k1,  // 3 editing
    k0,       // 4 units
    k0 | k2,  // 5 repaint
    k0 | k2,  // 6 picking
    k0 | k1,  // 7 selection
    k0 | k1,  // 8 select one (kind 1 not in interactive mode)
    k0,       // 9 selection cleared
    k0,       // 10 action
    k0,       // 11 action reset
    k1,       // 12 paragraph binding
    k1,       // 13 double click
    0,        // 14 never sent
    k1,       // 15 point move
    k0 | k1,  // 16 text editing
    k0,       // 17 text selected
    k0,       // 18 point select
    k0,       // 19 symbol
};

}  // namespace

// States outside 0 to 15 are ignored; the unsigned cast turns a negative value into a huge one, so
// one comparison covers both ends.
void TKZVBaseLabel::IncludeState(TKZorvekState aState) {
    if (static_cast<unsigned>(aState) <= 15) fStates.Include(aState);
}

void TKZVBaseLabel::ExcludeState(TKZorvekState aState) {
    if (static_cast<unsigned>(aState) <= 15) fStates.Exclude(aState);
}

// With fUpdate false, ItemChanged only notes what is owed. With fIncUnReID false, AddCommand stops
// advancing the number, so the commands of the bracket share one and are undone together.
void TKZVBaseLabel::BeginUpdate(bool aPaintOnEnd) {
    fUpdate = false;
    IncludeState(TKZorvekState::lsUpdating);
    if (!aPaintOnEnd) IncludeState(TKZorvekState::lsNoPaint);
    fIncUnReID = false;
}

// The number moves on first, which closes the step of the bracket. Pending items are measured
// while fUpdate is still false, so changes they report are noted and not sent one by one.
// lsUpdating must be gone before EndBracket, or NotifyObservers would only note ccMeasure again
// and the clearing there would lose it.
void TKZVBaseLabel::EndUpdate() {
    ++fUnReID;
    fIncUnReID = true;
    CalcPending();
    fUpdate = true;
    UpdateSelection();
    ExcludeState(TKZorvekState::lsUpdating);
    EndBracket();
}

// The notification owed at the end of a bracket, then the owed states cleared.
void TKZVBaseLabel::EndBracket() {
    // A measure notice takes the place of the repaint and goes out even under lsNoPaint, which
    // holds back the repaint alone.
    if (HasState(TKZorvekState::lsUpdateMeasure))
        NotifyObservers(TKZVChangeCode::ccMeasure);
    else if (HasState(TKZorvekState::lsUpdate) && !HasState(TKZorvekState::lsNoPaint))
        NotifyObservers(TKZVChangeCode::ccRepaint);
    fUpdate = false;
    for (TKZorvekState s :
         {TKZorvekState::lsNoPaint, TKZorvekState::lsUpdate, TKZorvekState::lsUpdateMeasure, TKZorvekState::lsCalc})
        ExcludeState(s);
}

// A single selected text is announced by ccTextSelected alone; any other selection, an empty one
// included, sends the selection notice and a repaint.
void TKZVBaseLabel::EndUpdateSelection() {
    fUpdate = true;
    UpdateSelection();
    if (SelectionCount() == 1 && fSelection.front()->ItemType() == TKZVItemType::itText) {
        NotifyObservers(TKZVChangeCode::ccTextSelected);
    } else {
        NotifyObservers(TKZVChangeCode::ccSelection);
        NotifyObservers(TKZVChangeCode::ccRepaint);
    }
}

// fUpdate is raised just for this notice, because Send copies it into fInt1 of ccRepaint. The copy
// is taken at once, so lowering the flag again does not alter a notice that still waits in the
// queue.
void TKZVBaseLabel::Refresh() {
    fUpdate = true;
    NotifyObservers(TKZVChangeCode::ccRepaint);
    fUpdate = false;
}

// Undo is switched off for the read, and fUndoOpt remembers whether EndRead has to switch it on
// again. lsUpdateMeasure is set beforehand so that the closing bracket sends ccMeasure even if no
// item reports a change.
void TKZVBaseLabel::BeginRead(bool aPaste) {
    if (!aPaste) fMaxID = 1;
    fUndoOpt = fOptions.Contains(TKZorvekOption::loUndoRedo);
    if (aPaste) IncludeState(TKZorvekState::lsPaste);
    IncludeState(TKZorvekState::lsUpdating);
    IncludeState(TKZorvekState::lsReading);
    IncludeState(TKZorvekState::lsUpdateMeasure);
    fOptions.Exclude(TKZorvekOption::loUndoRedo);
    BeginUpdate(true);
}

// Every step runs even when an earlier one raises; the first error is
// reported once the bracket is closed.
void TKZVBaseLabel::EndRead(bool aNotifyUnits) {
    std::exception_ptr error;
    const auto step = [&error](auto&& aStep) {
        try {
            aStep();
        } catch (...) {
            if (!error) error = std::current_exception();
        }
    };
    fIncUnReID = true;
    // Read before the states are excluded below, since the later steps still depend on whether
    // this was a paste.
    const bool paste = HasState(TKZorvekState::lsPaste);
    if (!paste) {
        AdvanceMaxID();
        MakeIDsUnique();
    }
    ExcludeState(TKZorvekState::lsPaste);
    ExcludeState(TKZorvekState::lsUpdating);
    ExcludeState(TKZorvekState::lsReading);
    {
        // The object lives for the relinking and the measuring only; it is gone before the items
        // are sorted.
        const TKZVInIDIndexed indexed(*this);
        step([this] { Relink(); });
        step([this] { CalcPending(); });
    }
    SortItemsZLayer();
    // Modified follows the page set-up: a file read sets it anew, a paste leaves it.
    if (!paste) {
        // Cleared after the measuring, because a change reported through ItemChanged sets
        // lsModified again.
        ClearModified();
        step([this] { fData->LoadJsonDatasets(); });
    }
    if (fUndoOpt) fOptions.Include(TKZorvekOption::loUndoRedo);
    if (aNotifyUnits) NotifyObservers(TKZVChangeCode::ccUnits);
    EndBracket();
    if (error) std::rethrow_exception(error);
}

// The list is emptied and the flags are lowered before the first item is measured. An item that
// reports a change during CalcSize can therefore queue itself anew, without altering the vector
// being walked.
void TKZVBaseLabel::CalcPending() const {
    std::vector<TKZVBaseItem*> pending;
    pending.swap(fCalcs);
    for (TKZVBaseItem* item : pending) item->fCalcPending = false;
    for (TKZVBaseItem* item : pending) item->CalcSize(2);
}

// The links go last, so that each is routed from its ends as they now lie.
void TKZVBaseLabel::LayOutAgain(TKZVLayOut aWhat) {
    // During a read this does nothing; EndRead measures the queued items itself.
    if (IsReading() || IsLoading()) return;
    const TKZVHostCallsWait calls(*this);
    const auto isLink = [](const auto& aItem) { return dynamic_cast<IKZVLinkEnds*>(aItem.get()) != nullptr; };
    switch (aWhat) {
        case TKZVLayOut::lyItems:
            for (const auto& item : fItems)
                if (!isLink(item)) item->CalcSize(2);
            [[fallthrough]];
        case TKZVLayOut::lyLinks:
            for (const auto& item : fItems)
                if (isLink(item)) item->CalcSize(2);
            break;
        case TKZVLayOut::lyLengths: UpdateMeasuredTexts(); break;
        case TKZVLayOut::lyDimensions: CalcDimValues(); break;
    }
    UpdateSelection();
    NotifyObservers(TKZVChangeCode::ccRepaint);
}

// Kind 1 asks for a repaint, kind 2 for a measure notice, kind 3 has the item measured and then
// repainted, and kind 4 only measures it. Whatever the kind, the label counts as modified.
void TKZVBaseLabel::ItemChanged(uint8_t aKind, TKZVBaseItem& aItem) {
    IncludeState(TKZorvekState::lsModified);
    switch (aKind) {
        case 1:
            if (fUpdate)
                NotifyObservers(TKZVChangeCode::ccRepaint);
            else
                IncludeState(TKZorvekState::lsUpdate);
            break;
        case 2:
            if (fUpdate)
                NotifyObservers(TKZVChangeCode::ccMeasure);
            else
                IncludeState(TKZorvekState::lsUpdateMeasure);
            break;
        case 3:
            IncludeState(TKZorvekState::lsUpdate);
            if (fUpdate) {
                aItem.CalcSize(2);
                NotifyObservers(TKZVChangeCode::ccRepaint);
            } else if (!aItem.fCalcPending) {
                // The flag keeps an item in the queue once: three reports of kind 3 inside a
                // bracket lead to one CalcSize in CalcPending.
                aItem.fCalcPending = true;
                fCalcs.push_back(&aItem);
                IncludeState(TKZorvekState::lsCalc);
            }
            break;
        case 4: aItem.CalcSize(2); break;
        default: break;
    }
}

// Observers

void TKZVBaseLabel::Attach(IKZObserver& aObserver) {
    // An observer of kind 0 is told the label size directly, without the queue, so it has it when
    // Attach returns. fConEditors tells whether an observer of that kind is attached.
    fObservers.push_back(&aObserver);
    if (aObserver.ObserverKind() != 0) return;
    TKZChangeValue value;
    value.fInt1 = fMeasure->GetSize(TKZVMeasureType::mtLabelWidth, false);
    value.fInt2 = fMeasure->GetSize(TKZVMeasureType::mtLabelHeight, false);
    aObserver.Update(TKZVChangeCode::ccAttached, value);
    fConEditors = true;
}

void TKZVBaseLabel::Detach(IKZObserver& aObserver) {
    // Every entry of this observer goes, even if it was attached twice. The flag is worked out
    // anew because another observer of kind 0 may remain.
    std::erase(fObservers, &aObserver);
    fConEditors =
        std::any_of(fObservers.begin(), fObservers.end(), [](IKZObserver* o) { return o->ObserverKind() == 0; });
}

// Codes beyond the table and kinds above 2 receive nothing; the check comes first, as it guards
// the table index.
bool TKZVBaseLabel::ObserverReceives(TKZVChangeCode aCode, uint8_t aKind, TKZVEditorMode aMode) {
    const auto code = static_cast<size_t>(aCode);
    if (code >= kReceivers.size() || aKind > 2) return false;
    if (aCode == TKZVChangeCode::ccSelectOne && aKind == 1 && aMode == TKZVEditorMode::emInteractive) return false;
    return (kReceivers[code] & (1u << aKind)) != 0;
}

void TKZVBaseLabel::NotifyObservers(TKZVChangeCode aCode) {
    // Inside a bracket ccMeasure is only noted, so many size changes end in one notice from
    // EndBracket. Other codes pass through at once.
    if (HasState(TKZorvekState::lsUpdating) && aCode == TKZVChangeCode::ccMeasure) {
        IncludeState(TKZorvekState::lsUpdateMeasure);
        return;
    }
    Send(aCode);
}

// The value is filled in now and not at delivery, so a notice that waits in the queue describes
// the label as it was when the change was reported.
void TKZVBaseLabel::Send(TKZVChangeCode aCode) {
    TKZChangeValue value;
    switch (aCode) {
        case TKZVChangeCode::ccAttached:
        case TKZVChangeCode::ccMeasure:
            value.fInt1 = fMeasure->GetSize(TKZVMeasureType::mtLabelWidth, false);
            value.fInt2 = fMeasure->GetSize(TKZVMeasureType::mtLabelHeight, false);
            break;
        case TKZVChangeCode::ccBackColor: value.fInt1 = -1; break;
        case TKZVChangeCode::ccUnits: value.fInt1 = static_cast<int64_t>(fUnits); break;
        case TKZVChangeCode::ccRepaint: value.fInt1 = fUpdate ? 1 : 0; break;
        case TKZVChangeCode::ccPicking:
        case TKZVChangeCode::ccAction:
            value.fInt1 = static_cast<int64_t>(Action());
            value.fInt2 = static_cast<int64_t>(EditorState());
            break;
        case TKZVChangeCode::ccDblClick: value = fChangeVal; break;
        default: break;
    }
    if (fObservers.empty()) return;
    CallHost({[this, aCode, value] {
        // A copy: an observer may detach itself or others while it is told.
        const std::vector<IKZObserver*> observers = fObservers;
        // The live list is checked before each call, so an observer detached earlier in the round
        // is skipped. One attached during the round is not in the copy and first hears of the next
        // change.
        for (IKZObserver* observer : observers)
            if (std::find(fObservers.begin(), fObservers.end(), observer) != fObservers.end() &&
                ObserverReceives(aCode, observer->ObserverKind(), fEditorMode))
                observer->Update(aCode, value);
    }});
}

// Calls to host code

void TKZVBaseLabel::CallHost(TKZVHostCall aCall) {
    // Without a hold the call goes out immediately, but still by way of the queue; inside a hold
    // it waits for the outermost release. ReleaseHostCalls takes the count of calls that name
    // items down again.
    if (aCall.Item) ++fHostCallsNamingItems;
    fHostCalls.push_back(std::move(aCall));
    if (fHostCallsHeld == 0) {
        HoldHostCalls();
        ReleaseHostCalls(false);
    }
}

// The calls go out while the hold stays, so that what host code does in them
// waits its turn behind them.
void TKZVBaseLabel::ReleaseHostCalls(bool aUnwinding) {
    // Only the outermost hold delivers: at a depth of 2 the count drops to 1 and the queue stays
    // as it is.
    if (fHostCallsHeld > 1) {
        --fHostCallsHeld;
        return;
    }
    std::exception_ptr error;
    // The guard also runs when an error is raised below. fDragMoving is false while host code
    // runs, so that ClearRedo counts a change made there as one that joins the drag, not as a move
    // of the drag itself.
    const auto host = qScopeGuard([this, moving = std::exchange(fDragMoving, false)] {
        fDragMoving = moving;
        fHostCallsHeld = 0;
        fLeft.clear();
        fHostStepsFrom = 0;
    });
    while (!fHostCalls.empty()) {
        TKZVHostCall call = std::move(fHostCalls.front());
        // The entry leaves the queue before it runs, since the call may append further entries.
        fHostCalls.pop_front();
        if (call.Item) --fHostCallsNamingItems;
        // Lowered before the handler runs, so that a change made inside the handler can queue an
        // event of its own.
        if (call.UndoEvent) fUndoEventWaits = false;
        // What host code records in the call joins no step recorded before it.
        fHostStepsFrom = fUnReID;
        try {
            call.Call();
        } catch (...) {
            // One failing handler does not keep the others from being called. The first error is
            // raised at the end, unless the release happens during unwinding, where a second
            // exception leaving a destructor would end the program.
            if (!error) error = std::current_exception();
        }
    }
    if (error && !aUnwinding) std::rethrow_exception(error);
}

// An item that left the label meanwhile is still named as it leaves the
// selection, never as it enters it.
void TKZVBaseLabel::FireSelect(const TKZVSelectItem& aEvent, TKZVBaseItem* aItem) {
    if (!aEvent || Destroying()) return;
    // The event is recognised by its address and captured by reference, so callers must pass the
    // label's own member and not a copy. It is tested again at delivery because the handler may
    // have been removed by then.
    const bool leaves = &aEvent == &OnUnSelectItem;
    CallHost({[this, &aEvent, aItem, leaves] {
                  if (aEvent && (leaves || aItem->Adopted())) aEvent(this, aItem);
              },
              aItem});
}

// At most one event waits at a time. It reads both stacks when delivered, so ten commands recorded
// within one hold give one event that shows the final state.
void TKZVBaseLabel::FireUndoRedo() {
    if (!OnUndoRedoEvent || fUndoEventWaits) return;
    fUndoEventWaits = true;
    CallHost({[this] {
                  if (OnUndoRedoEvent) OnUndoRedoEvent(this, fUndo.empty(), fRedo.empty());
              },
              nullptr, true});
}

bool TKZVBaseLabel::DoDblClick() {
    if (!Editable() || SelectionCount() != 1) return false;
    // Inspector property kind and group opened for each item type with an editor.
    struct TDblClick {
        TKZVItemType Type;
        int64_t Prop;
        int64_t Group;
    };
    // A double click on a QR code sends 9 in fInt1 and 12 in fInt2. Types without a row return
    // false and send nothing.
    static constexpr TDblClick kEditors[] = {
        {TKZVItemType::itPara, 9, 1},    {TKZVItemType::itPDF417, 9, 10},   {TKZVItemType::itDataMatrix, 9, 11},
        {TKZVItemType::itQRCode, 9, 12}, {TKZVItemType::itImage, 5, 1},     {TKZVItemType::itFlow, 9, 2},
        {TKZVItemType::itTable, 10, 2},  {TKZVItemType::itPolyText, 11, 2},
    };
    const TKZVItemType type = fSelection.front()->ItemType();
    for (const TDblClick& e : kEditors)
        if (e.Type == type) {
            fChangeVal = {};
            fChangeVal.fInt1 = e.Prop;
            fChangeVal.fInt2 = e.Group;
            fChangeVal.fBool = true;
            NotifyObservers(TKZVChangeCode::ccDblClick);
            return true;
        }
    return false;
}

// Undo recording

void TKZVBaseLabel::ClearRedo() {
    // Counter-commands of a replay must leave the redo stack alone.
    if (fUndoing || fRedoing) return;
    EndPausedDrag();
    // A change that is not a move of the drag has joined its group; RevertDragMoves then no longer
    // takes the group back.
    if (fDragGroup && !fDragMoving) fDragJoined = true;
    if (fRedo.empty()) return;
    DropOrParkRedo();
    FireUndoRedo();
}

// During a replay the counter-commands take the number of the replayed group, so the opposite
// stack gets a step of the same extent.
int32_t TKZVBaseLabel::CommandGroup() const {
    if (fUndoing || fRedoing) return fUnReRef;
    return fGroupOpen ? fGroupID : fUnReID;
}

const TKZVCmd* TKZVBaseLabel::FindCoalescing(const std::function<bool(const TKZVCmd&)>& aSame) const {
    const auto& stack = fUndoing ? fRedo : fUndo;
    if (stack.empty()) return nullptr;
    // Outside a group the last step can only be the top. If its number is 7, AddCommand left
    // fUnReID at 8 and the test holds; an EndUpdate since then made it 9, and nothing is joined.
    if (!fUndoing && !fRedoing && !fGroupOpen && fIncUnReID) {
        // A bracket or group closed since the top, even an empty one, ends its step.
        const TKZVCmd& top = *stack.back();
        return top.UndRedID() == fUnReID - 1 && top.UndRedID() >= fHostStepsFrom && aSame(top) ? &top : nullptr;
    }
    // Inside a group, bracket or replay the whole current step is searched, newest command first.
    const int32_t group = CommandGroup();
    for (auto it = stack.rbegin(); it != stack.rend() && (*it)->UndRedID() == group; ++it)
        if (aSame(**it)) return it->get();
    return nullptr;
}

// The group takes a number no command holds yet, and so does whatever follows
// it. An open drag's group waits aside, as it was, for the first record.
void TKZVBaseLabel::BeginUndoGroup() {
    // Only one drag can wait aside. A group that is still open on top of it is ended first, which
    // brings the drag back so that it can be set aside again below.
    if (fPausedDrag) EndUndoGroup();
    if (fDragGroup && fGroupOpen) {
        fPausedDrag = TKZVPausedDrag{fGroupID, fDragJoined, std::move(fDragRedo)};
        fDragRedo.clear();
        fDragGroup = false;
        fDragJoined = false;
    } else {
        EndUndoGroup();
    }
    // With fUnReID at 5 the group becomes 6 and later commands get 7, so neither side shares a
    // number with it.
    fGroupID = ++fUnReID;
    ++fUnReID;
    fGroupOpen = true;
}

// With a drag waiting aside, this ends the inner group and resumes the drag, leaving fGroupOpen
// true. Closing both takes two calls, as in EndGroupAndPausedDrag.
void TKZVBaseLabel::EndUndoGroup() {
    if (fPausedDrag) {
        fGroupID = fPausedDrag->Group;
        fDragJoined = fPausedDrag->Joined;
        fDragRedo = std::move(fPausedDrag->Redo);
        fPausedDrag.reset();
        fDragGroup = true;
        return;
    }
    // A drag that recorded nothing gives back the redo steps that were parked for it.
    if (fDragGroup && !DragRecorded() && !fDragRedo.empty()) {
        fRedo = std::move(fDragRedo);
        FireUndoRedo();
    }
    fDragRedo.clear();
    fDragGroup = false;
    fDragJoined = false;
    fGroupOpen = false;
}

void TKZVBaseLabel::EndGroupAndPausedDrag() {
    if (fPausedDrag) EndUndoGroup();
    EndUndoGroup();
}

// Called before a new command is pushed, so the top of the undo stack still shows whether the drag
// recorded anything. If not, its parked redo returns to fRedo, where the callers treat it like any
// other redo.
void TKZVBaseLabel::EndPausedDrag() {
    if (!fPausedDrag) return;
    TKZVPausedDrag drag = std::move(*fPausedDrag);
    fPausedDrag.reset();
    const bool recorded = !fUndo.empty() && fUndo.back()->UndRedID() == drag.Group;
    if (recorded || drag.Redo.empty()) return;
    fRedo = std::move(drag.Redo);
    FireUndoRedo();
}

void TKZVBaseLabel::BeginDragGroup() {
    BeginUndoGroup();
    fDragGroup = true;
}

bool TKZVBaseLabel::DragRecorded() const {
    return fDragGroup && fGroupOpen && !fUndo.empty() && fUndo.back()->UndRedID() == fGroupID;
}

void TKZVBaseLabel::DropOrParkRedo() {
    // The test for an empty stack matters from the second command of a drag on: fRedo is empty by
    // then, and moving it would overwrite the steps already parked.
    if (fDragGroup && fGroupOpen && !fRedo.empty()) fDragRedo = std::move(fRedo);
    fRedo.clear();
}

void TKZVBaseLabel::AddCommand(std::unique_ptr<TKZVCmd> aCmd) {
    if (!fUndoing && !fRedoing) RecordKeptLinks();  // beneath the first command of the gesture
    // The number is taken before fUnReID advances. With fUnReID at 4 and no group or bracket, this
    // command gets 4 and the next one 5.
    aCmd->SetUndRedID(CommandGroup());
    if (!fUndoing && !fRedoing) {
        // Has to come before DropOrParkRedo, since it may put parked steps back into fRedo.
        EndPausedDrag();
        if (!fGroupOpen && fIncUnReID) ++fUnReID;
        DropOrParkRedo();
    }
    aCmd->fOwner = this;
    aCmd->fGeneration = fItemsGeneration;
    CommandTarget().push_back(std::move(aCmd));
    FireUndoRedo();
}
