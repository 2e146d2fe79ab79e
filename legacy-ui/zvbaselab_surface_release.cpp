/*
 * Ends the mouse gestures of the design surface. A release either closes a drag, whose result is
 * lined up and recorded as an edit, or closes a drawn band, which selects elements or becomes a
 * new one. Band corners are surface pixels and turn into hundredths of the label when an element
 * is built. A new element joins the label first, and is then selected and recorded for undo. Host
 * handlers run in between and may delete it, so it is found again by its serial. Drag and Drawing
 * say which gesture is open and are cleared before its result is worked out.
 */
#include "legacy-ui/zvbaselab_backlab.h"
#include "legacy-ui/zvbaselab_commands.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy-ui/zvbaselab_screen.h"
#include "legacy/zvbaselab.h"
#include "legacy/zvimage.h"
#include "legacy/zvlayout.h"
#include "legacy/zvline.h"
#include "legacy/zvparagraph.h"
#include "legacy/zvrank.h"
#include "legacy/zvrect.h"
#include "legacy/zvtable.h"
#include "platform/ui_services.h"

#include <cstdlib>

namespace {

// Boxes drawn smaller grow to this, hundredths.
constexpr int32_t kMinBoxSize = 150;

}  // namespace

void TZVBackLab::MouseUp(Qt::MouseButton aButton, Qt::KeyboardModifiers, int32_t aX, int32_t aY) {
    if (!fEditor || !fEditor->AllowEdit()) return;
    TZVEditor& editor = *fEditor;
    // Host code hears of the release of whichever button, and before the gesture ends. It gets
    // surface, screen and world coordinates.
    if (editor.OnLabelMouseUp) {
        const QPoint onScreen = mapToGlobal(QPoint(aX, aY));
        PressPt = {onScreen.x(), onScreen.y()};
        editor.OnLabelMouseUp(editor, aX, aY, PressPt.X, PressPt.Y, editor.WorldX(aX), editor.WorldY(aY));
    }
    // Only the left button's release ends a gesture.
    if (aButton != Qt::LeftButton) return;
    if (Drag) {
        EndDrag(TZVGestureEnd::geReleased);
    } else if (Drawing) {
        EndBand(aX, aY);
    }
}

// Any end that is not a release still records the steps already made, but skips the line-up and
// the full refresh below. Only CancelGesture, or an exception here, puts the elements back.
void TZVBackLab::EndDrag(TZVGestureEnd aEnd) {
    if (!fEditor || !Drag) return;
    TZVEditor& editor = *fEditor;
    // Cleared before anything can throw or call out, so the same drag cannot be ended twice.
    Drag = false;
    const bool released = aEnd == TZVGestureEnd::geReleased;
    try {
        if (!DragMoved) {
            // A press released without a move is no edit: what changed
            // meanwhile (an undo, a delete, host code) is not the drag's to record.
            editor.ForgetDragged();
        } else {
            // Each step has written the points, or put the elements back.
            TZVElement* single = editor.SelectedCount() == 1 ? editor.GetSelected(1) : nullptr;
            const bool moved = ZVMoveDrag(DragType);
            // A coordinate of -1 in ChkPts means that no reference line was met on that axis, so
            // one value of 0 or more is enough to count as snapped.
            const bool snapped = ChkPts.P1.X >= 0 || ChkPts.P1.Y >= 0 || ChkPts.P2.X >= 0 || ChkPts.P2.Y >= 0;
            if (released && moved && editor.ShowLines && single && snapped && editor.ChangedSincePress(*single))
                LineUp(*single);
            // Comes after LineUp, so the recorded step holds the lined-up position.
            editor.RecordDragged();
        }
    } catch (...) {
        // What the release had not recorded yet goes back.
        DropDrag();
        throw;
    }
    // The drag's reference lines and snap marks go however it ended; BuildRefLines makes the
    // resting set only after a release.
    RefLinesMove.clear();
    ChkPts = {{-1, -1}, {-1, -1}};
    if (!released) {
        editor.PaintSel = true;
        update();
        return;
    }
    if (editor.SelectedCount() == 0) {
        ClearHandles();
        editor.ClearRulerFrame();
    }
    BuildRefLines();
    editor.UpdateEditor(true);
    if (editor.SelectedCount() == 1) editor.ShowFrameOf(editor.GetSelected(1));
}

// Shifts the whole element so that one of its reference points lies on the line it snapped to.
// Each axis is worked out alone, so a shift refused across may still be made down.
void TZVBackLab::LineUp(TZVElement& aElement) {
    const TZVCustomLab& lab = *fEditor->Zorvek();
    const TRefPoints own = aElement.GetRefPoints();
    TZVIntRect frame = aElement.Frame;
    ZVOrderRect(frame);
    // The first point's line, else the second's; with CheckBounds a line that
    // would take the frame off the label is not followed.
    const auto along = [&](int32_t TZVIntPoint::*aAxis, int32_t aLow, int32_t aHigh, int32_t aLimit) {
        // The distance is taken in 64 bits, so extreme coordinates cannot overflow. With a line at
        // 500 and the first point at 480, d is 20; a frame from 480 to 1990 on a label 2000 wide
        // would then reach 2010, so with CheckBounds the shift becomes 0.
        const int64_t d = ChkPts.P1.*aAxis >= 0   ? int64_t{ChkPts.P1.*aAxis} - own.P1.*aAxis
                          : ChkPts.P2.*aAxis >= 0 ? int64_t{ChkPts.P2.*aAxis} - own.P2.*aAxis
                                                  : 0;
        return lab.CheckBounds && (aLow + d < 0 || aHigh + d > aLimit) ? 0 : d;
    };
    ZVMoveTo(aElement,
             ZVShifted(aElement.P1, along(&TZVIntPoint::X, frame.Left, frame.Right, lab.Measure().WidthHundredths()),
                       along(&TZVIntPoint::Y, frame.Top, frame.Bottom, lab.Measure().HeightHundredths())));
}

// Org is where the band began and aX, aY where it ended, in surface pixels. The selection tool
// picks elements with the band; other tools try to build one from it.
void TZVBackLab::EndBand(int32_t aX, int32_t aY) {
    TZVEditor& editor = *fEditor;
    Added = false;
    Drawing = false;
    TZVIntRect band{Org.X, Org.Y, aX, aY};
    bool invrect = false;
    ZVOrderRectChanged(band, invrect);
    update();
    if (editor.DrawTool() == TZVDrawTool::dwSelection) {
        // Drawn from the top left, what lies inside; the other way, what it touches.
        editor.RectSelect(band, !invrect);
    } else if (TZVElement* made = BuildElement(band, aX, aY)) {
        Added = true;
        CompleteInsertion(*made);
    }
    // CompleteInsertion has closed an update of its own, so the refresh here is for a selection or
    // for a tool that made nothing.
    if (!Added) editor.UpdateEditor(true);
    if (editor.SelectedCount() == 1) editor.ShowFrameOf(editor.GetSelected(1));
}

// Returns an element the label already owns, or null when the tool builds nothing from a band or
// no picture was chosen. aRect is the ordered band; aX and aY keep the true end point, which a
// line needs for its direction.
TZVElement* TZVBackLab::BuildElement(const TZVIntRect& aRect, int32_t aX, int32_t aY) {
    TZVEditor& editor = *fEditor;
    TZVCustomLab& lab = *editor.Zorvek();
    const auto hundredths = [&editor](TZVIntPoint aP) {
        return TZVIntPoint{editor.ScreenToHundredthsX(aP.X), editor.ScreenToHundredthsY(aP.Y)};
    };
    const TZVIntPoint topLeft = hundredths({aRect.Left, aRect.Top});
    const TZVIntPoint bottomRight = hundredths({aRect.Right, aRect.Bottom});
    // A box from the band's corners, at least aMin each way.
    const auto box = [&](std::unique_ptr<TZVElement> aElement, int32_t aMin) {
        aElement->SetPoint1(topLeft.X, topLeft.Y);
        // Read back from the element, so the least size counts from the point it really holds.
        // With P1.X at 1000, a right edge at 1080 and aMin 150, the second point goes to 1150.
        // With aMin 0 it still never falls left of or above the first.
        const TZVIntPoint p1 = aElement->P1;
        aElement->SetPoint2(std::max(bottomRight.X, ZVClamp32(int64_t{p1.X} + aMin)),
                            std::max(bottomRight.Y, ZVClamp32(int64_t{p1.Y} + aMin)));
        return aElement;
    };
    std::unique_ptr<TZVElement> made;
    switch (editor.DrawTool()) {
        case TZVDrawTool::dwLine: {
            auto line = std::make_unique<TZVLine>(lab);
            const TZVIntPoint start = hundredths(Org);
            line->MovePoint1(start.X, start.Y);
            TZVIntPoint end{aX, aY};
            // The longer side of the movement wins, measured in pixels: 40 across and 10 up gives
            // a horizontal line at Org.Y. Equal sides give a vertical one.
            if (editor.LineMove == TZVLineMove::lmOrto)
                end = std::abs(aX - Org.X) > std::abs(aY - Org.Y) ? TZVIntPoint{aX, Org.Y} : TZVIntPoint{Org.X, aY};
            end = hundredths(end);
            line->SetPoint2(end.X, end.Y);
            made = std::move(line);
            break;
        }
        case TZVDrawTool::dwRect:
        case TZVDrawTool::dwCircle:
        case TZVDrawTool::dwTriangle: {
            auto rect = std::make_unique<TZVRect>(lab);
            if (editor.DrawTool() == TZVDrawTool::dwCircle) {
                rect->SetEllipse(true);
                rect->SetFigure(1);
            } else if (editor.DrawTool() == TZVDrawTool::dwTriangle) {
                rect->SetFigure(2);
            }
            made = box(std::move(rect), 0);
            break;
        }
        case TZVDrawTool::dwTable: {
            made = box(std::make_unique<TZVTable>(lab), kMinBoxSize);
            // Needs both corners set, so it follows box.
            static_cast<TZVTable&>(*made).CalcRows();
            break;
        }
        case TZVDrawTool::dwLayout: made = box(std::make_unique<TZVLayout>(lab), kMinBoxSize); break;
        case TZVDrawTool::dwRank: made = box(std::make_unique<TZVRank>(lab), 0); break;
        case TZVDrawTool::dwParagraph: made = box(std::make_unique<TZVParagraph>(lab), 0); break;
        // Leaves at once because InsertImageElement adds its element to the label itself, while
        // the other tools share the AddElement below.
        case TZVDrawTool::dwImage: return InsertImageElement(aRect);
        default: return nullptr;
    }
    return &lab.AddElement(std::move(made), false);
}

// Asks for the file before anything is made, so a cancelled dialog leaves the label untouched.
// With FixedSize the band gives only the top left corner.
TZVImage* TZVBackLab::InsertImageElement(const TZVIntRect& aRect) {
    TZVEditor& editor = *fEditor;
    TZVCustomLab* lab = editor.Zorvek();
    if (!lab) return nullptr;
    const QString file = UIServices().OpenPictureFile(lab->ImagesDir, lab->PictureFilter());
    if (file.isEmpty()) return nullptr;
    auto image = std::make_unique<TZVImage>(*lab);
    image->P1 = {editor.ScreenToHundredthsX(aRect.Left), editor.ScreenToHundredthsY(aRect.Top)};
    const TZVInsertImage& fixed = editor.InsertImage();
    image->P2 = fixed.FixedSize
                    ? ZVShifted(image->P1, fixed.WidthHundredths(), fixed.HeightHundredths())
                    : TZVIntPoint{editor.ScreenToHundredthsX(aRect.Right), editor.ScreenToHundredthsY(aRect.Bottom)};
    TZVImage& added = lab->Add(std::move(image));
    const uint32_t serial = added.Serial;
    {
        // The insertion's step that CompleteInsertion records holds the
        // image; host code hears of the selection once the picture is in.
        const TZVClaimedChanges held(*lab, {serial});
        lab->ElementChanged(added);
        try {
            editor.BeginUpdate();
            if (editor.OnBeforeInsert) editor.OnBeforeInsert(editor, added);
            // Host code may have freed it.
            if (auto* inserted = dynamic_cast<TZVImage*>(lab->ElementBySerial(serial))) {
                editor.Select(inserted);
                inserted->SetFileImage(file);
            }
            editor.EndUpdate(true);
        } catch (...) {
            // The image goes again before the update closes; the exception then travels on to the
            // caller.
            lab->RemoveElement(lab->ElementBySerial(serial), false, false);
            editor.EndUpdate(true);
            throw;
        }
    }
    // Looked up once more after held has ended, since host code may have run by then. Null tells
    // EndBand that nothing was inserted.
    return dynamic_cast<TZVImage*>(lab->ElementBySerial(serial));
}

// Selects the new element, records its creation and then applies the editor's after-insert
// options. Expects the element to be in the label already.
void TZVBackLab::CompleteInsertion(TZVElement& aElement) {
    TZVEditor& editor = *fEditor;
    TZVCustomLab& lab = *editor.Zorvek();
    const uint32_t serial = aElement.Serial;
    {
        // The element added is a change that its step will hold; host code
        // hears of the selection and the step once both are made.
        const TZVClaimedChanges held(lab, {serial});
        lab.ElementChanged(aElement);
        try {
            editor.BeginUpdate();
            if (editor.OnBeforeInsert) editor.OnBeforeInsert(editor, aElement);
            // Host code may have freed the element.
            TZVElement* element = lab.ElementBySerial(serial);
            if (element) editor.Select(element);
            editor.EndUpdate(true);
            if (element) lab.RecordUndo(TZVURAction::urCreate, *element);
        } catch (...) {
            // Nothing half-made: the element goes again.
            lab.RemoveElement(lab.ElementBySerial(serial), false, false);
            editor.EndUpdate(true);
            throw;
        }
    }
    editor.ShowFrameOf(lab.ElementBySerial(serial));
    if (editor.SelectionAfterInsert) editor.SelectionToolAfterInsert();
    // A fresh lookup, as the calls since the last one may have removed the element. Images open no
    // property editor here; their file was already asked for.
    const TZVElement* element = lab.ElementBySerial(serial);
    if (element && editor.ShowEditorAfterInsert && !dynamic_cast<const TZVImage*>(element)) editor.ShowElementProp();
}

void TZVBackLab::SurfaceDblClick() {
    if (!fEditor || fEditor->SelectedCount() == 0) return;
    TZVEditor& editor = *fEditor;
    SetCursorNumber(ZVCursors::crDefault);
    if (editor.ShowEditorDblClick) editor.ShowElementProp();
    if (editor.OnSelectDblClick) editor.OnSelectDblClick(editor);
    // With both flags down, the release that follows the double click finds no gesture to end in
    // MouseUp.
    Drag = false;
    Drawing = false;
    DragMod = TZVDrag::drgNone;
}

// Gives the gesture up: a band is forgotten without selecting or building, and a drag's elements
// go back with nothing recorded.
void TZVBackLab::CancelGesture() {
    if (!fEditor || !(Drag || Drawing)) return;
    Drawing = false;
    if (Drag) {
        Drag = false;
        DropDrag();
    }
    RefLinesMove.clear();
    ChkPts = {{-1, -1}, {-1, -1}};
    if (TZVCustomLab* lab = fEditor->Zorvek()) lab->SetUnReIni(1);
    BuildRefLines();
    fEditor->UpdateEditor(true);
    update();
}

void TZVBackLab::DropDrag() {
    // Without a move there is nothing to put back. Restoring has to come before the editor forgets
    // the drag.
    if (DragMoved) fEditor->RestoreDragged();
    fEditor->ForgetDragged();
}
