#pragma once

#include "core/kzv_observer.h"
#include "core/kzv_records.h"
#include "core/kzv_types.h"

#include <Qt>
#include <cstdint>
#include <functional>
#include <span>

class TKZorvek;
class TKZVBaseItem;
class TKZVBaseLabel;
struct TKZVRect;

// The editing operations a host design surface calls on one label: presses,
// drags, releases, right presses and typed radii for the current action, hit
// tests and selection, and the line edits. Positions and distances are
// micrometres of label space; gap is the host's hit tolerance.
//
// The editor holds nothing of its own: the selection, the handles, the undo
// stacks and the prompt texts live in the label, the action with its state
// and picked points in TEdActions, one per process and shared by every label.
// The label tells the host what happened through its observers. Each gesture
// (a creation, a drag up to the release, a keyboard move, a line edit, a
// vertex insertion) is one undo step.
//
// The host (README "Hosting the designers") draws the label in dsLabel,
// skipping the items that are not Visible(), and the handles of GetSelPoint
// (display unit); a press on a handle is its own: it starts the handle's
// move with TEdActions::SetMove. The action starts as eaNone, in which
// presses do nothing: the host resets it (TEdActions::Reset) when a label
// opens. A keyboard move needs no SetMove and leaves the action as it was.
// In eaEdText the typing is the host's: it writes the text through the
// label's GetTextObject() between BeginUpdate and EndUpdate. Delete, undo
// and redo (which end a drag under way: TKZVBaseLabel::Undo), copy, cut,
// paste and the item's properties are the label's operations the host
// calls (UpdateProp for a property), one of several commands between
// BeginUndoGroup and EndUndoGroup. Every call may raise:
// each handler runs under KZVGuard. UndoCount() counts commands, not steps.
// Modified() follows only the page set-up: OnUndoRedoEvent and the observers
// tell that the label changed. The label outlives the editor and its
// observers, which detach before it goes.
class TKZVEditor {
public:
    explicit TKZVEditor(TKZorvek& aLabel) : fLabel(aLabel) {}
    TKZorvek& Label() const { return fLabel; }

    // Editor actions
    // A left press for the current action; for eaLink and eaPolyLink ends, bx is
    // the internal ID and by the anchor of the item SearchLink found.
    void PickEditor(int64_t bx, int64_t by, int32_t gap, Qt::KeyboardModifiers Shift);
    // A radius of b micrometres typed while a centre-and-radius action waits for it.
    void PickEditor(int64_t b, Qt::KeyboardModifiers Shift);
    // One drag step of the current move kind, which drags only during a move
    // (eaMove, eaMoveText), or one keyboard move (bx, by the negated
    // displacement; grX, grY grid steps, handle targets or the snapped
    // cursor, as the move kind reads them). A keyboard move on a grid moves
    // only along an axis its displacement has, to the next grid line ahead.
    void MoveEditor(int64_t bx, int64_t by, int64_t grX, int64_t grY, bool aFromKeyboard);
    // Moves the selection as one, its first item's first point to the grid
    // crossing nearest the cursor as far as every item allows; false when nothing moved.
    bool MoveGridEditor(int64_t bx, int64_t by, int64_t grX, int64_t grY);
    // A left release: ends a rubber band or a move.
    void UpEditor(int64_t bx, int64_t by);
    // A right press (and Enter): ends a figure, steps a line edit, inserts a
    // vertex into the one selected polyline, polygon or Bezier, or leaves the action.
    void RightButton(int64_t bx, int64_t by, int64_t gap, Qt::KeyboardModifiers Shift);
    // Escape: leaves the action for the last drawing tool chosen (the selection
    // when that is the current one) and clears the selection; a figure with
    // points is made from them first.
    void LastAction();
    void FlowAction(TKZVFlowType aType);
    void LinkAction(TKZLinkType aType);

    // Selection and hit testing: the topmost item that is visible and
    // selectable, itself and on its layer, wins.
    bool SearchPoint(int64_t ax, int64_t ay, int32_t gap, TKZVSnap aSnap, TKZVRef& aRef);
    // The anchor of a link target under the point: the first search of a link
    // fills PosFrom, the next ones PosTo (keep aLink across the presses).
    bool SearchLink(int64_t ax, int64_t ay, TKZLink& aLink);
    // Whether the first selected item is under the point; with Ctrl its text starts moving.
    bool SearchSelected(int64_t ax, int64_t ay, int32_t gap, Qt::KeyboardModifiers Shift);
    // The first selected item; null when none.
    TKZVBaseItem* Select() const;

    // Arrangement (kzv_base_editor_arrange.cpp)
    // A quarter turn of a labelling label: the page's sides exchanged and every
    // item turned, the links routed anew. One undo step, which gives back the
    // unturned label before any earlier edit replays.
    void RotateLeft();
    void RotateRight();
    // The height (width) of the first selected item that has a size and is no
    // Bezier curve given to the other such items that can be resized (codes
    // keep the size of their symbol); circles, gauges and sectors stay round.
    // One undo step, none when every item has that size already.
    void SameHeight();
    void SameWidth();
    // The selected items that can be spaced along the axis placed in order of
    // their extents' lower ends (the others keep their places in the
    // selection): each aGap (label unit) after the one before, or with -1 the
    // two outer ones kept and the room between them, less the overlaps,
    // shared evenly (nothing moves when no room is left). Horizontally three
    // or more items take part, vertically two. One undo step.
    void SpaceHorizontal(float aGap);
    void SpaceVertical(float aGap);
    // Every selected item after the first moved so that the edge of its
    // bounds meets the first one's; links take no part and follow their
    // ends. One undo step.
    void AlignObjects(TKZVObjectAlign aType);

private:
    // Change codes whose names tell another story.
    static constexpr TKZVChangeCode ccMoveEnded = TKZVChangeCode::ccParaBinding;    // 12
    static constexpr TKZVChangeCode ccMoveStarted = TKZVChangeCode::ccPointSelect;  // 18

    void Notify(TKZVChangeCode aCode);
    void FireInfo();
    // Runs aWork inside an update bracket that closes on every path.
    void InBracket(bool aPaintOnEnd, const std::function<void()>& aWork);

    // Creation (kzv_base_editor_create.cpp)
    void PickDrawing(int64_t bx, int64_t by);
    void PickLink(int64_t bx, int64_t by);
    // Makes the item of the current action from the picked points, selects
    // it and ends the action; a slot that raises ends it too, then raises.
    void Create(bool aPaintOnEnd);
    TKZVBaseItem* MakeItem();
    TKZVBaseItem* MakeFigure();
    void EndAction();
    bool Figure() const;
    void LeaveAction();
    bool InsertVertex(int64_t bx, int64_t by, int32_t gap);

    // Moves (kzv_base_editor_moves.cpp)
    bool MoveSelectionBy(bool aCheck, int64_t dx, int64_t dy);
    bool MoveSelectionGrid(int64_t dx, int64_t dy, bool aCheck, int64_t stepX, int64_t stepY);
    bool MoveSelectionGridStep(bool aForwardX, bool aForwardY, int64_t stepX, int64_t stepY);
    bool ResizeSelection(TKZVMoveOpt aMoveOpt, bool aCheck, int64_t dx, int64_t dy, int64_t X, int64_t Y);
    bool MoveSelectedPoint(bool aMark, int64_t x, int64_t y, int64_t gx, int64_t gy);
    bool MoveRadius(int64_t bx, int64_t by, int64_t grX, int64_t grY);
    bool MoveRadiusXY(bool aX, int64_t bx, int64_t by, int64_t grX, int64_t grY);
    bool MoveLinkCurve(int64_t bx, int64_t by);
    bool MoveArcPoint(int64_t bx, int64_t by, int64_t grX, int64_t grY);
    bool MoveByKind(int64_t bx, int64_t by, int64_t grX, int64_t grY);
    // Moves the items, at least one, as one by the first one's pending move,
    // as far as every item allows.
    bool MovePending(std::span<TKZVBaseItem* const> aItems);
    // Moves each item, of the selection, by (dx, dy), its first point onto
    // the grid steps given; the links follow. One step with what records it.
    void MoveItems(std::span<TKZVBaseItem* const> aItems, int64_t dx, int64_t dy, int32_t aGridX, int32_t aGridY);
    // aGroup: the label's BeginUndoGroup, or BeginDragGroup for a pointer drag.
    void BeginMove(void (TKZVBaseLabel::*aGroup)());
    void EndMove();

    // Selection (kzv_base_editor_select.cpp)
    bool ClickSelect(int32_t gap, Qt::KeyboardModifiers Shift, int64_t X, int64_t Y);
    bool SelectInRect(const TKZVRect& aRect, bool aCross);
    bool PickLineAt(int32_t gap, Qt::KeyboardModifiers Shift, int64_t X, int64_t Y, bool aApply);
    void StartTextEdit();
    // The selection changed: links, then text editing of one text item or code 7.
    void SelectionDone(bool aNeedEditable);

    // Line edits (kzv_base_editor_lines.cpp)
    void PickLineEdit(int64_t bx, int64_t by, int32_t gap, Qt::KeyboardModifiers Shift);
    bool ApplyLineEdit(TKZVBaseItem& aItem, int64_t X, int64_t Y);
    bool TrimLine(TKZVBaseItem& aRef, TKZVBaseItem& aItem, int64_t X, int64_t Y);
    bool TrimAtCircle(TKZVBaseItem& aRef, TKZVBaseItem& aItem, int64_t X, int64_t Y);
    bool ExtendLine(TKZVBaseItem& aRef, TKZVBaseItem& aItem);
    bool JoinLine(TKZVBaseItem& aRef, TKZVBaseItem& aItem, int64_t X, int64_t Y);
    void EquidistantCopy(TKZVBaseItem& aRef, int64_t X, int64_t Y);
    void SegmentChanged(TKZVBaseItem& aItem);
    // The item types a line edit picks as references and targets.
    static bool PickedByLineEdit(TKZVEdAction aAction, TKZVItemType aType);
    // The first selected item the current line edit takes as reference; null when none.
    TKZVBaseItem* FirstReference() const;
    void RepaintAll();

    // Arrangement (kzv_base_editor_arrange.cpp)
    void Rotate(bool aLeft);
    void SameSize(bool aHeight);
    void Space(int aAxis, float aGap);

    TKZorvek& fLabel;
};
