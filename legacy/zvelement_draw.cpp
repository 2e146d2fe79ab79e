/*
 * Supplies the base drawing support for elements: choosing a canvas, offsetting points, recording
 * the drawn frame and adding editor marks. SetDrawnFrame feeds MarkBox, which reads Frame and
 * fBorder, so it has to run first. Without an editor the marks are skipped, but the frame is still
 * stored.
 */
#include "legacy/zvbaselab.h"
#include "legacy/zvelement.h"
#include "platform/canvas.h"

void TZVElement::Draw(TZVIntPoint, TZVDrawType, TZVFillType) {}

// An element with fPrint off is still drawn for tdLab; for other draw types it gets null, which
// callers must check.
TCanvas* TZVElement::DrawCanvas(TZVDrawType aDrawType) const {
    if (aDrawType != TZVDrawType::tdLab && !fPrint) return nullptr;
    return fOwner->DrawTarget(aDrawType);
}

// Adds in 64 bits, since the 32-bit sum could overflow before the clamp.
TZVIntPoint TZVElement::Offset(TZVIntPoint aPos, TZVIntPoint aPoint) {
    return {ZVClamp32(int64_t{aPos.X} + aPoint.X), ZVClamp32(int64_t{aPos.Y} + aPoint.Y)};
}

void TZVElement::SetDrawnFrame(const TZVIntRect& aFrame, bool aTurned) {
    Frame = aFrame;
    fFrameTurned = aTurned;
    const TZVCustomEditor* editor = fOwner->Editor();
    if (!editor) return;
    const TZVIntRect border{editor->HundredthsToScreenX(aFrame.Left), editor->HundredthsToScreenY(aFrame.Top),
                            editor->HundredthsToScreenX(aFrame.Right), editor->HundredthsToScreenY(aFrame.Bottom)};
    // fBorder holds screen coordinates and is replaced only when BorderDiffers reports a change.
    if (BorderDiffers(border)) fBorder = border;
}

void TZVElement::DrawLockMark(TCanvas& aCanvas, TZVIntPoint aAt) const {
    const TZVCustomEditor* editor = fOwner->Editor();
    if (!editor) return;
    const int32_t size = editor->ScreenToHundredthsX(ZVLockMarkPixels);
    // A size of 40 gives an inset of 10 and an inner square of 20. The brush is put back at the
    // end for the caller's later drawing.
    const int32_t inset = size / 4;
    const TCanvasBrush brush = aCanvas.State().Brush;
    aCanvas.SetBrush({TCanvasBrushStyle::bsSolid, 0x000080});
    aCanvas.FillRect({aAt.X, aAt.Y, ZVClamp32(int64_t{aAt.X} + size), ZVClamp32(int64_t{aAt.Y} + size)});
    aCanvas.SetBrush({TCanvasBrushStyle::bsSolid, 0x00FFFF});
    aCanvas.FillRect({ZVClamp32(int64_t{aAt.X} + inset), ZVClamp32(int64_t{aAt.Y} + inset),
                      ZVClamp32(int64_t{aAt.X} + size - inset), ZVClamp32(int64_t{aAt.Y} + size - inset)});
    aCanvas.SetBrush(brush);
}

void TZVElement::MarkBox(bool aShowMark) const {
    TZVCustomEditor* editor = fOwner->Editor();
    if (!editor) return;
    if (!fIsSelected || fSelType != TZVSelType::stRefRect) {
        editor->DrawSelectionMarks(fIsSelected, aShowMark, fSelType, 0, Frame, fBorder, false);
        return;
    }
    const TZVIntRect& b = fBorder;
    // Half the span is added to the left edge, then 3 taken off: edges 100 and 200 give 147.
    const int32_t x = ZVClamp32(int64_t{b.Left} + (int64_t{b.Right} - b.Left) / 2 - 3);
    const int32_t y = ZVClamp32(int64_t{b.Top} + (int64_t{b.Bottom} - b.Top) / 2 - 3);
    fOwner->AddRefMark(5, {b.Left, y}, {b.Right, y});
    fOwner->AddRefMark(5, {x, b.Top}, {x, b.Bottom});
}
