/*
 * Turns pointer movement over the label surface into the growing band of a drawing gesture, a step
 * of a running drag, or, with the selection tool idle, a cursor and tooltip. A drag step depends
 * on the mode, handle type, press pixel and grab offset that the press stored, and from them works
 * out where the dragged thing should now stand. Moving, sizing and line ends are then handed to
 * the editor, while dividers change the layout's spans directly. Moves and sizes rebuild the
 * alignment lines from the new border before repainting, so the lines on screen match the element
 * as drawn.
 */
#include "legacy-ui/zvbaselab_backlab.h"
#include "legacy-ui/zvbaselab_commands.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy-ui/zvbaselab_screen.h"
#include "legacy-ui/zvrulers_ruler.h"
#include "legacy/zvbaselab.h"
#include "legacy/zvlayout.h"
#include "legacy/zvline.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// Relies on the four corner values lying next to each other in the enumeration, from dtLeftTop to
// dtRightBottom.
bool CornerDrag(TZVDragType aType) { return aType >= TZVDragType::dtLeftTop && aType <= TZVDragType::dtRightBottom; }

// A corner that keeps the aspect takes the pointer's x only, and its
// horizontal side follows. Where that side would leave 0 .. aHeight, the
// corner stops on its way from aWas, with that side at the edge; a side
// already beyond the edge goes no further.
void StopFollowingSideAtEdge(TZVIntRect& aR, const TZVIntRect& aWas, TZVDragType aCorner, int32_t aHeight) {
    const bool left = aCorner == TZVDragType::dtLeftTop || aCorner == TZVDragType::dtLeftBottom;
    const bool top = aCorner == TZVDragType::dtLeftTop || aCorner == TZVDragType::dtRightTop;
    // Member pointers let one calculation serve all four corners: dtRightTop, for example, works
    // on Right and Top.
    int32_t TZVIntRect::*const sideX = left ? &TZVIntRect::Left : &TZVIntRect::Right;
    int32_t TZVIntRect::*const sideY = top ? &TZVIntRect::Top : &TZVIntRect::Bottom;
    const int32_t from = aWas.*sideY, to = aR.*sideY;
    if (to >= 0 && to <= aHeight) return;
    const bool below = to < 0;
    const int32_t edge = below ? 0 : aHeight;
    // The side was already outside before this step. With a height of 400 and the side at 420, a
    // step to 430 restores the old rectangle, while a step back to 410 is kept although it is
    // still outside.
    if (below ? from < 0 : from > aHeight) {
        if (below ? to < from : to > from) aR = aWas;
        return;
    }
    // Takes the share of the x movement that brings the side exactly to the edge. With a height of
    // 400, a side going from 380 to 420 and x from 100 to 140, x gets 40 * 20 / 40 = 20 and stops
    // at 120. The divisor cannot be zero, because here the old side is not beyond the edge that
    // the new one crosses.
    aR.*sideX = ZVClamp32(
        aWas.*sideX + int64_t{ZVMulDiv(int64_t{aR.*sideX} - aWas.*sideX, int64_t{edge} - from, int64_t{to} - from)});
    aR.*sideY = edge;
}

}  // namespace

void TZVBackLab::MouseMove(Qt::KeyboardModifiers, int32_t aX, int32_t aY) {
    if (!fEditor || !fEditor->AllowEdit()) return;
    TZVEditor& editor = *fEditor;
    if (editor.OnLabelMouseMove) editor.OnLabelMouseMove(editor, aX, aY, editor.WorldX(aX), editor.WorldY(aY));
    if (editor.Rulers().Visible()) {
        editor.TopRuler()->SetPosT(aX);
        editor.LeftRuler()->SetPosT(aY);
    }
    const bool selecting = editor.DrawTool() == TZVDrawTool::dwSelection;
    // With the selection tool the raw pointer is kept, because DragStep snaps only after taking
    // off the grab offset. Drawing tools snap the pointer itself.
    const TZVIntPoint m = selecting ? TZVIntPoint{aX, aY} : editor.SnapToGrid({aX, aY});
    if (Drawing) {
        MvPt = m;
        if (editor.DrawTool() == TZVDrawTool::dwLine && editor.LineMove == TZVLineMove::lmOrto) {
            // The longer distance from Org decides the direction: from (100, 100) to (160, 120)
            // the line becomes horizontal at Y 100. Equal distances give a vertical line.
            if (std::abs(MvPt.Y - Org.Y) < std::abs(MvPt.X - Org.X))
                MvPt.Y = Org.Y;
            else
                MvPt.X = Org.X;
        }
        update();
    } else if (Drag) {
        DragStep(aX, aY, m);
    } else if (selecting) {
        Feedback({aX, aY});
    }
}

void TZVBackLab::DragStep(int32_t aX, int32_t aY, TZVIntPoint aM) {
    TZVEditor& editor = *fEditor;
    TZVCustomLab* lab = editor.Zorvek();
    if (!lab || editor.SelectedCount() == 0) return;
    lab->SetUnReIni(1);
    DragMoved = true;
    // Taking off the grab offset gives the place of the dragged corner or mark instead of the
    // pointer's. Grabbed 12 right of and 10 below its corner, an element with the pointer at (60,
    // 45) aims for (48, 35) before snapping.
    TZVIntPoint at = editor.SnapToGrid({aM.X - DragOff.X, aM.Y - DragOff.Y});
    // Back on its press pixel, what it drags is where it was then, on the
    // grid or not; anywhere else the grid takes both axes.
    const bool back = aX == DragFrom.X && aY == DragFrom.Y;
    if (editor.SnapMode() == TZVSnap::snGrid && at == TZVIntPoint{aX, aY} && !back) return;
    const TZVIntPoint atPress{DragFrom.X - DragOff.X, DragFrom.Y - DragOff.Y};
    if (back) at = atPress;
    switch (DragMod) {
        case TZVDrag::drgLine:
            // Only the two end marks are dragged in this mode; a press on the line's body switches
            // DragMod to drgObject, so that drag goes to MoveSelected.
            if (auto* line = dynamic_cast<TZVLine*>(editor.GetSelected(1));
                line && (DragType == TZVDragType::dtPoint1 || DragType == TZVDragType::dtPoint2)) {
                MvPt = at;
                TZVIntRect& end = DragType == TZVDragType::dtPoint1 ? RP1 : RP2;
                ZVMoveRectTo(end, at.X, at.Y);
                // The middle of the end's mark.
                editor.MoveEndDragged(*line, DragType == TZVDragType::dtPoint1, {at.X + 3, at.Y + 3},
                                      {atPress.X + 3, atPress.Y + 3});
                editor.PaintSel = true;
                repaint();
            }
            break;
        case TZVDrag::drgObject:
        case TZVDrag::drgMulti: MoveSelected(at); break;
        case TZVDrag::drgSizes:
            // DragType tells divider, whole element and handle apart here. A divider takes the raw
            // pointer, so the grid does not hold it; the other two take the snapped target.
            if (DragType == TZVDragType::dtColumn || DragType == TZVDragType::dtRow)
                MoveDivider(aX, aY);
            else if (DragType == TZVDragType::dtMove)
                MoveSelected(at);
            else
                SizeSelected(at);
            break;
        default: break;
    }
}

void TZVBackLab::MoveSelected(TZVIntPoint aTo) {
    TZVEditor& editor = *fEditor;
    // Not null, since DragStep has returned on an empty selection. The press measured its offset
    // from this element's corner, so aTo is where that corner should go.
    TZVElement* first = editor.GetSelected(1);
    editor.MoveDragged(aTo);
    // Lined up as the element is drawn now, where the label's edge may have
    // held it back: its border is drawn first.
    editor.PaintSel = true;
    editor.RebuildLayers();
    BuildMoveRefLines(first->Border());
    repaint();
    if (editor.SelectedCount() == 1) editor.ShowFrameOf(first);
}

void TZVBackLab::SizeSelected(TZVIntPoint aTo) {
    TZVEditor& editor = *fEditor;
    TZVElement& element = *editor.GetSelected(1);
    const bool aspect = editor.ResizeAspect;
    const bool inside = editor.Zorvek()->CheckBounds;
    const int32_t width = editor.SurfaceWidth(), height = editor.SurfaceHeight();
    // A handle stops at the label's edge; the sides it does not drag stay.
    if (inside) aTo = {ZVClamp(aTo.X, 0, width), ZVClamp(aTo.Y, 0, height)};
    // DragRect carries over from step to step, so this is the rectangle of the previous step, from
    // which the edge stop below interpolates.
    const TZVIntRect was = DragRect;
    switch (DragType) {
        case TZVDragType::dtTop: ZVSetRectTop(DragRect, aTo.Y); break;
        case TZVDragType::dtLeft: ZVSetRectLeft(DragRect, aTo.X); break;
        case TZVDragType::dtBottom: ZVSetRectBottom(DragRect, aTo.Y); break;
        case TZVDragType::dtRight: ZVSetRectRight(DragRect, aTo.X); break;
        case TZVDragType::dtLeftTop: ZVSetRectTopLeft(DragRect, aTo.X, aTo.Y, aspect); break;
        case TZVDragType::dtRightTop: ZVSetRectTopRight(DragRect, aTo.X, aTo.Y, aspect); break;
        case TZVDragType::dtLeftBottom: ZVSetRectBottomLeft(DragRect, aTo.X, aTo.Y, aspect); break;
        case TZVDragType::dtRightBottom: ZVSetRectBottomRight(DragRect, aTo.X, aTo.Y, aspect); break;
        default: return;
    }
    // Limiting aTo is not enough for a corner that keeps the aspect, because its horizontal side
    // is derived from x and can still leave the label.
    if (inside && aspect && CornerDrag(DragType)) StopFollowingSideAtEdge(DragRect, was, DragType, height);
    // The editor gets an ordered copy. DragRect keeps its sides as dragged, so a handle pulled
    // past the opposite side goes on moving the same edge.
    TZVIntRect border = DragRect;
    ZVOrderRect(border);
    editor.SizeDragged(element, border);
    editor.PaintSel = true;
    BuildMoveRefLines(DragRect);
    repaint();
    editor.ShowFrameOf(&element);
}

void TZVBackLab::MoveDivider(int32_t aX, int32_t aY) {
    const int32_t at = iscolumn ? aX : aY;
    // A position on or past a neighbour is ignored, not clamped: between 100 and 200 only 101 to
    // 199 count, and the divider stays at its last accepted place.
    if (at <= minpos || at >= maxpos) return;
    (iscolumn ? MvPt.X : MvPt.Y) = at;
    // Back on its pixel from the press, the layout is as it was.
    if (at == (iscolumn ? Org.X : Org.Y))
        fEditor->RestoreDragged();
    else
        SetDividerSpan(at);
    fEditor->PaintSel = true;
    repaint();
}

void TZVBackLab::SetDividerSpan(int32_t aPosition) {
    TZVEditor& editor = *fEditor;
    TZVLayout* layout = editor.SelectLayout();
    if (!layout) return;
    // colrow counts from 0 and the getters from 1, so this is the column or row whose far edge is
    // the divider.
    TZVColRowBase* divider = iscolumn ? static_cast<TZVColRowBase*>(layout->GetColumn(colrow + 1))
                                      : static_cast<TZVColRowBase*>(layout->GetRow(colrow + 1));
    if (!divider) return;
    const int32_t gap = iscolumn ? editor.ScreenToHundredthsX(static_cast<TZVColLayout*>(divider)->PosX - aPosition)
                                 : editor.ScreenToHundredthsY(static_cast<TZVRowLayout*>(divider)->PosY - aPosition);
    // The gap is measured from the edge's present position. With the edge at pixel 200 and the
    // pointer at 220 it is negative, so subtracting it widens the span.
    const int32_t span = ZVClamp32(int64_t{divider->Span()} - gap);
    // Unrecorded: the release records the whole drag as one step, with the
    // members the span moves.
    TZVUndoGroup unrecorded(*editor.Zorvek(), 0);
    std::vector<uint32_t> serials;
    ZVAddSerials(*layout, serials);
    const TZVClaimedChanges held(*editor.Zorvek(), std::move(serials));
    if (iscolumn)
        layout->SetColWidth(span, uint16_t(colrow));
    else
        layout->SetRowHeight(span, uint16_t(colrow));
}

void TZVBackLab::Feedback(TZVIntPoint aP) {
    TZVEditor& editor = *fEditor;
    const auto cursor = [this](int32_t aNumber) { SetCursorNumber(aNumber); };
    switch (DragMod) {
        case TZVDrag::drgNone:
            // Emptied first, so the old tooltip goes away when hints are switched off.
            HintData.clear();
            if (editor.ShowHint) editor.FieldNameAt(aP, HintData);
            setToolTip(HintData);
            break;
        case TZVDrag::drgLine:
            if (ZVPointIn(RP1, aP) || ZVPointIn(RP2, aP))
                cursor(ZVCursors::Move);
            else
                cursor(editor.PointInSelection(aP) ? ZVCursors::crHandPoint : ZVCursors::crDefault);
            break;
        case TZVDrag::drgObject: cursor(ZVPointIn(DragRect, aP) ? ZVCursors::crHandPoint : ZVCursors::crDefault); break;
        case TZVDrag::drgSizes: {
            bool isColumn = false;
            int32_t index = 0;
            if (editor.SelectLayout() && editor.LayoutDividerAt(aP, isColumn, index))
                cursor(isColumn ? ZVCursors::crHSplit : ZVCursors::crVSplit);
            else if (ZVPointIn(R[0], aP) || ZVPointIn(R[1], aP))
                cursor(ZVCursors::crSizeWE);
            else if (ZVPointIn(R[2], aP) || ZVPointIn(R[3], aP))
                cursor(ZVCursors::crSizeNS);
            else if (ZVPointIn(R[4], aP) || ZVPointIn(R[7], aP))
                cursor(ZVCursors::crSizeNWSE);
            else if (ZVPointIn(R[5], aP) || ZVPointIn(R[6], aP))
                cursor(ZVCursors::crSizeNESW);
            else
                cursor(ZVPointIn(DragRect, aP) ? ZVCursors::crHandPoint : ZVCursors::crDefault);
            break;
        }
        default: break;
    }
}
