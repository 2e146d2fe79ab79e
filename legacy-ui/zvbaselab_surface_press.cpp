/*
 * Decides what a mouse press on the label surface begins. With the selection tool a left press
 * starts a drag of the selection, a handle or a divider, selects what lies under the pointer, or
 * opens a selection band. With another tool it starts a band, places an element at once, or takes
 * the next step of a line tool. Drags go through StartDrag, which stores the press pixel and grab
 * offset that the later pointer moves work from, while bands only set Drawing with Org and MvPt. A
 * right press drops the selection when it lands outside it and then calls the editor's handler.
 */
#include "legacy-ui/zvbaselab_backlab.h"
#include "legacy-ui/zvbaselab_commands.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy/zvbarcode.h"
#include "legacy/zvbaselab.h"
#include "legacy/zvdatamatrix.h"
#include "legacy/zvimage.h"
#include "legacy/zvlayout.h"
#include "legacy/zvline.h"
#include "legacy/zvpdf417.h"
#include "legacy/zvpolytext.h"
#include "legacy/zvqrcode.h"
#include "legacy/zvqrcodepoly.h"
#include "legacy/zvrect.h"
#include "legacy/zvsymbol.h"
#include "legacy/zvtext.h"

namespace {

// The elements a press places at one point.
std::unique_ptr<TZVElement> NewPointElement(TZVDrawTool aTool, TZVCustomLab& aLab) {
    // The null result matters to ToolDown: it means that the tool places nothing, as with the
    // tools that extend, trim or join lines.
    switch (aTool) {
        case TZVDrawTool::dwText: return std::make_unique<TZVText>(aLab);
        case TZVDrawTool::dwBarCode: return std::make_unique<TZVBarCode>(aLab);
        case TZVDrawTool::dwSymbol: return std::make_unique<TZVSymbol>(aLab);
        case TZVDrawTool::dwAddText: return std::make_unique<TZVAddText>(aLab);
        case TZVDrawTool::dwAskText: return std::make_unique<TZVAskText>(aLab);
        case TZVDrawTool::dwPolyText: return std::make_unique<TZVPolyText>(aLab, TZVMadeBy::User, true);
        case TZVDrawTool::dwPdf417: return std::make_unique<TZVPdf417>(aLab);
        case TZVDrawTool::dwDataMatrix: return std::make_unique<TZVDataMatrix>(aLab);
        case TZVDrawTool::dwQRCode: return std::make_unique<TZVQRCode>(aLab);
        case TZVDrawTool::dwListText: return std::make_unique<TZVListText>(aLab);
        case TZVDrawTool::dwQRCodePoly: return std::make_unique<TZVQRCodePoly>(aLab, TZVMadeBy::User, true);
        default: return nullptr;
    }
}

// The tools whose element is drawn as a band and made on release.
bool BandTool(TZVDrawTool aTool) {
    // The image tool is absent because it draws a band only when images have no fixed size, which
    // ToolDown checks.
    switch (aTool) {
        case TZVDrawTool::dwLine:
        case TZVDrawTool::dwRect:
        case TZVDrawTool::dwParagraph:
        case TZVDrawTool::dwTable:
        case TZVDrawTool::dwCircle:
        case TZVDrawTool::dwTriangle:
        case TZVDrawTool::dwLayout:
        case TZVDrawTool::dwRank: return true;
        default: return false;
    }
}

// The selection kind a line tool gives its reference line.
TZVSelType ReferenceKind(TZVDrawTool aTool) {
    switch (aTool) {
        case TZVDrawTool::dwTrimLine: return TZVSelType::stRefTrimLine;
        case TZVDrawTool::dwJoinLines: return TZVSelType::stRefJoinLine;
        default: return TZVSelType::stRefExtLine;
    }
}

// The resize handles R1 … R8: the drag each starts and the edges the
// pointer keeps its distance to (-1 left or top, 1 right or bottom, 0 none).
struct THandleDrag {
    TZVDragType Type;
    int8_t Across;
    int8_t Down;
};

// clang-format off
constexpr THandleDrag kHandleDrags[8] = {
    {TZVDragType::dtLeft,        -1,  0},
    {TZVDragType::dtRight,        1,  0},
    {TZVDragType::dtTop,          0, -1},
    {TZVDragType::dtBottom,       0,  1},
    {TZVDragType::dtLeftTop,     -1, -1},
    {TZVDragType::dtRightTop,     1, -1},
    {TZVDragType::dtLeftBottom,  -1,  1},
    {TZVDragType::dtRightBottom,  1,  1},
};
// clang-format on

TZVIntPoint TopLeft(const TZVIntRect& aR) { return {aR.Left, aR.Top}; }

TZVIntPoint Less(TZVIntPoint aA, TZVIntPoint aB) { return {aA.X - aB.X, aA.Y - aB.Y}; }

}  // namespace

void TZVBackLab::MouseDown(Qt::MouseButton aButton, Qt::KeyboardModifiers aShift, int32_t aX, int32_t aY) {
    // A running gesture waits for its own release.
    if (!fEditor || !fEditor->AllowEdit() || Drag || Drawing) return;
    TZVEditor& editor = *fEditor;
    editor.setFocus(Qt::MouseFocusReason);
    const QPoint onScreen = mapToGlobal(QPoint(aX, aY));
    // PressPt is in screen pixels, while aX and aY are relative to the surface; the handlers for
    // both buttons receive both pairs.
    PressPt = {onScreen.x(), onScreen.y()};
    if (editor.OnLabelMouseDown)
        editor.OnLabelMouseDown(editor, aX, aY, PressPt.X, PressPt.Y, editor.WorldX(aX), editor.WorldY(aY));
    // A left press needs a document, since both of its paths use one; a right press goes through
    // without.
    if (aButton == Qt::RightButton) {
        RightDown(aX, aY);
    } else if (aButton == Qt::LeftButton && editor.Zorvek()) {
        if (editor.DrawTool() == TZVDrawTool::dwSelection)
            SelectionDown(aShift, {aX, aY});
        else
            ToolDown(aShift, {aX, aY});
    }
}

void TZVBackLab::RightDown(int32_t aX, int32_t aY) {
    TZVEditor& editor = *fEditor;
    // A line tool forgets its reference and keeps its step.
    if (editor.Action() != TZVAction::acNone) editor.ClearRefTool();
    // Taken before anything is cleared, as the handler below is told the answer. A press on the
    // selection keeps both the tool and the selection.
    const bool onSelection = editor.PointInSelection({aX, aY});
    if (!onSelection) {
        editor.SetDrawTool(TZVDrawTool::dwSelection);
        DragMod = TZVDrag::drgNone;
        if (editor.SelectedCount() > 0) {
            ClearHandles();
            editor.ClearSelection();
            update();
        }
        editor.ClearRulerFrame();
    }
    if (editor.OnRightMouse) editor.OnRightMouse(editor, onSelection, aX, aY, PressPt.X, PressPt.Y);
    editor.Inspect();
}

void TZVBackLab::StartDrag(TZVDragType aType, TZVIntPoint aP, TZVIntPoint aOff) {
    Drag = true;
    DragType = aType;
    // DragStep compares the pointer with this pixel to put the dragged thing back exactly where it
    // was, even off the grid.
    DragFrom = aP;
    DragOff = aOff;
    DragMoved = false;
    RefLinesMove.clear();
    // A negative coordinate means that no alignment has been found yet; BuildMoveRefLines fills
    // only such fields.
    ChkPts = {{-1, -1}, {-1, -1}};
    fEditor->RememberPress();
}

void TZVBackLab::SelectionDown(Qt::KeyboardModifiers aShift, TZVIntPoint aP) {
    TZVEditor& editor = *fEditor;
    Added = false;
    // A tool change or a double click leaves the selection and its handles
    // without a drag mode: the press takes the one the selection allows.
    if (DragMod == TZVDrag::drgNone) DragMod = editor.SelectionDragMod();
    const bool shift = aShift.testFlag(Qt::ShiftModifier);
    // Without Shift the group is dragged as a whole, with the offset measured from the first
    // selected element. With Shift the press goes on to the tests below, so that it can reach
    // ClickSelect with its modifiers.
    if (DragMod == TZVDrag::drgMulti && !shift && editor.PointInSelection(aP)) {
        StartDrag(TZVDragType::dtMulti, aP, Less(aP, TopLeft(editor.GetSelected(1)->Border())));
        return;
    }
    // Handles are tested before the body, so where a handle overlaps DragRect the press resizes
    // instead of moving.
    if (editor.SelectedCount() == 1 && HandleDown(aP)) return;
    if (DragMod == TZVDrag::drgLine && !shift && editor.PointInSelection(aP)) {
        // DragStep acts on drgLine only for the end marks; without this switch, dragging the body
        // would do nothing.
        DragMod = TZVDrag::drgObject;
        StartDrag(TZVDragType::dtLine, aP, Less(aP, TopLeft(editor.GetSelected(1)->Border())));
        return;
    }
    bool isColumn = false;
    int32_t index = 0;
    // Must come before the DragRect test, which would take a press on a divider inside the
    // layout's frame as a move of the whole layout.
    if (editor.SelectLayout() && editor.LayoutDividerAt(aP, isColumn, index)) {
        DividerDown(isColumn, index, aP.X, aP.Y);
        return;
    }
    if (ZVPointIn(DragRect, aP)) {
        Org = TopLeft(DragRect);
        StartDrag(TZVDragType::dtMove, aP, Less(aP, Org));
        return;
    }
    if (editor.ClickSelect(aP, aShift)) {
        // A press that selects does not drag; the next press on the selection does.
        if (DragMod != TZVDrag::drgMulti) ClearHandles();
        editor.UpdateEditor(true);
        editor.setFocus(Qt::MouseFocusReason);
        return;
    }
    ClearHandles();
    editor.ClearRulerFrame();
    // Nothing was hit, so a selection band starts with both corners on the raw pixel; unlike a
    // tool's band it is not snapped.
    Drawing = true;
    Org = MvPt = aP;
}

bool TZVBackLab::HandleDown(TZVIntPoint aP) {
    for (size_t i = 0; i < R.size(); ++i) {
        // The first match wins, so where marks overlap on a small element the side handles, 0 to
        // 3, come before the corners.
        if (!ZVPointIn(R[i], aP)) continue;
        // The table row is chosen by the handle's index, so kHandleDrags and R must keep the same
        // order.
        const THandleDrag& h = kHandleDrags[i];
        const int32_t x = h.Across < 0 ? DragRect.Left : DragRect.Right;
        const int32_t y = h.Down < 0 ? DragRect.Top : DragRect.Bottom;
        // The offset keeps the edge from jumping to the pointer. With the right edge at 200 and a
        // press at 203 it is 3, and a later pointer at 213 aims the edge at 210 before snapping.
        // An axis the handle does not drag gets 0.
        StartDrag(h.Type, aP, {h.Across ? aP.X - x : 0, h.Down ? aP.Y - y : 0});
        return true;
    }
    for (const bool first : {true, false}) {
        const TZVIntRect& end = first ? RP1 : RP2;
        if (!ZVPointIn(end, aP)) continue;
        const TZVIntRect& other = first ? RP2 : RP1;
        // Org becomes the middle of the opposite end's mark, the end that stays put.
        Org = {other.Left + 3, other.Top + 3};
        MvPt = TopLeft(end);
        // Measured from the mark's corner, not its middle, because DragStep moves the mark by its
        // corner and adds the 3 itself.
        StartDrag(first ? TZVDragType::dtPoint1 : TZVDragType::dtPoint2, aP, Less(aP, TopLeft(end)));
        return true;
    }
    return false;
}

void TZVBackLab::DividerDown(bool aIsColumn, int32_t aIndex, int32_t aX, int32_t aY) {
    TZVEditor& editor = *fEditor;
    // The caller has already checked that there is a layout.
    TZVLayout& layout = *editor.SelectLayout();
    ClearHandles();
    const int32_t left = editor.HundredthsToScreenX(layout.P1.X), right = editor.HundredthsToScreenX(layout.P2.X);
    const int32_t top = editor.HundredthsToScreenY(layout.P1.Y), bottom = editor.HundredthsToScreenY(layout.P2.Y);
    colrow = aIndex;
    iscolumn = aIsColumn;
    // The number of inner dividers: four columns have three, with indexes 0 to 2.
    const int32_t inner = (aIsColumn ? layout.ColCount() : layout.RowCount()) - 1;
    const auto position = [&](int32_t aNo) {
        return aIsColumn ? layout.GetColumn(aNo)->PosX : layout.GetRow(aNo)->PosY;
    };
    // The limits are the neighbouring dividers, or the layout's own edges at either end. With four
    // columns, divider 1 is the far edge of column 2 and moves between the far edges of columns 1
    // and 3; divider 2 is limited by the layout's right side.
    minpos = aIndex == 0 ? (aIsColumn ? left : top) : position(aIndex);
    maxpos = aIndex + 1 >= inner ? (aIsColumn ? right : bottom) : position(aIndex + 2);
    // Org and MvPt span the layout along the divider. Org keeps the pressed coordinate, by which
    // MoveDivider recognises a return to the start, and MvPt follows the pointer.
    Org = aIsColumn ? TZVIntPoint{aX, top} : TZVIntPoint{left, aY};
    MvPt = aIsColumn ? TZVIntPoint{aX, bottom} : TZVIntPoint{right, aY};
    if (aIsColumn)
        editor.Select(layout.GetColumn(aIndex + 1));
    else
        editor.Select(layout.GetRow(aIndex + 1));
    // No offset is needed, as MoveDivider works from the raw pointer.
    StartDrag(aIsColumn ? TZVDragType::dtColumn : TZVDragType::dtRow, {aX, aY}, {});
}

void TZVBackLab::ToolDown(Qt::KeyboardModifiers aShift, TZVIntPoint aP) {
    TZVEditor& editor = *fEditor;
    TZVCustomLab& lab = *editor.Zorvek();
    const TZVDrawTool tool = editor.DrawTool();
    Org = editor.SnapToGrid(aP);
    if (BandTool(tool) || (tool == TZVDrawTool::dwImage && !editor.InsertImage().FixedSize)) {
        Drawing = true;
        MvPt = Org;
        return;
    }
    TZVElement* made = nullptr;
    if (tool == TZVDrawTool::dwImage) {
        // Only a fixed-size image gets here, so the rectangle is empty and carries just the
        // position.
        made = InsertImageElement({Org.X, Org.Y, Org.X, Org.Y});
    } else if (std::unique_ptr<TZVElement> element = NewPointElement(tool, lab)) {
        element->P1 = {editor.ScreenToHundredthsX(Org.X), editor.ScreenToHundredthsY(Org.Y)};
        // Ownership passes to the label and the local pointer is left empty, so made has to come
        // from the returned reference.
        made = &lab.AddElement(std::move(element), false);
    }
    Added = made != nullptr;
    if (made) CompleteInsertion(*made);
    // Reached whether or not an element was made, since the line tools make none and do their work
    // here.
    LineToolDown(aShift, aP);
    editor.Inspect();
}

void TZVBackLab::LineToolDown(Qt::KeyboardModifiers aShift, TZVIntPoint aP) {
    TZVEditor& editor = *fEditor;
    const TZVAction action = editor.Action();
    // Outside a line tool's steps, or when the click selects nothing, the press changes no
    // reference and no step.
    if (action == TZVAction::acNone || !editor.ClickSelect(aP, aShift)) return;
    TZVCustomLab& lab = *editor.Zorvek();
    TZVElement* hit = editor.ElementAt(aP);
    auto* line = dynamic_cast<TZVLine*>(hit);
    auto* rect = dynamic_cast<TZVRect*>(hit);
    const TZVDrawTool tool = editor.DrawTool();
    const TZVIntPoint at{editor.ScreenToHundredthsX(aP.X), editor.ScreenToHundredthsY(aP.Y)};
    const auto reference = [&](TZVElement& aReference, TZVSelType aKind) {
        // The old marks go before the new one is set, so one reference is marked at a time; the
        // next press then picks the line to adjust.
        lab.ClearRefMarks();
        aReference.SetSelType(aKind);
        editor.SetAction(TZVAction::acSelLineToAdjust);
        editor.UpdateEditor(true);
    };
    if (action == TZVAction::acSelRefLineOrRect && line) {
        editor.SetRefLine(line);
        reference(*line, ReferenceKind(tool));
    } else if (action == TZVAction::acSelRefLineOrRect && rect) {
        editor.SetRefRect(rect);
        reference(*rect, TZVSelType::stRefRect);
    } else if (action == TZVAction::acSelRefLine && line) {
        editor.RefPoint1 = at;
        editor.SetRefLine(line);
        reference(*line, ReferenceKind(tool));
    } else if (action == TZVAction::acSelLineToAdjust && line) {
        editor.RefPoint2 = at;
        // True for a reference line, false for a reference rectangle. Extending and trimming
        // accept either, joining only a line.
        const bool toLine = editor.RefLine() != nullptr;
        if (toLine || editor.RefRect()) {
            // After extending or trimming, this method leaves the reference and the step alone, so
            // further lines can be adjusted to the same reference. Only a successful join clears
            // the marks.
            if (tool == TZVDrawTool::dwExtendLine)
                editor.ExtendLine(*line, toLine);
            else if (tool == TZVDrawTool::dwTrimLine)
                editor.TrimLine(*line, toLine);
            else if (toLine && editor.JoinLines(*line))
                lab.ClearRefMarks();
        }
        editor.UpdateEditor(true);
    }
}
