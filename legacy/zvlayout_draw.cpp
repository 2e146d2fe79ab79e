/*
 * Paints a layout and tests whether a point hits its frame. Draw goes from back to front:
 * background, row dividers, column dividers, frame, then the members. On the design surface it
 * also stores screen positions in the dividers and records the drawn frame.
 */
#include "legacy/zvbaselab.h"
#include "legacy/zvlayout.h"
#include "platform/canvas.h"
#include "platform/canvas_colors.h"

#include <algorithm>

// Hits a ring along the border, at least 2 wide. With a border from 0 to 100 and a band of 5, the
// points 3 and 95 hit, while 5 to 94 belong to the inside. Without a pen the whole area hits.
bool TZVLayout::PointInObject(TZVIntPoint aPoint) const {
    if (!TZVBaseEx2D::PointInObject(aPoint)) return false;
    const int32_t pen = PenWidthHundredths();
    if (pen <= 0) return true;
    const TZVCustomEditor* editor = Owner().Editor();
    const int64_t band = std::max(2, editor ? editor->HundredthsToScreenX(pen) : 0);
    const TZVIntRect& b = Border();
    const bool inside = aPoint.X >= b.Left + band && aPoint.X < b.Right - band && aPoint.Y >= b.Top + band &&
                        aPoint.Y < b.Bottom - band;
    return !inside;
}

void TZVLayout::DrawDividers(TCanvas& aCanvas, TZVIntPoint aPos, TZVDrawType aDrawType, bool aCols) {
    const bool printing = aDrawType == TZVDrawType::tdPrint || aDrawType == TZVDrawType::tdPreview;
    const TZVIntPoint a = Offset(aPos, P1), b = Offset(aPos, P2);
    const int64_t pen = PenWidthHundredths();
    TZVCustomEditor* editor = aDrawType == TZVDrawType::tdLab ? Owner().Editor() : nullptr;
    int64_t at = aCols ? a.X : a.Y;
    for (auto& divider : AxisOf(aCols).Dividers) {
        // Added up even for a divider that is not drawn, or the later ones would shift.
        at += divider->Span();
        const int32_t pos = ZVClamp32(at);
        // A divider at or past the far border is skipped, and one with Print() off is left out of
        // print and preview.
        if (pos < (aCols ? b.X : b.Y) && (!printing || divider->Print())) {
            aCanvas.SetPen({TCanvasPenStyle::psSolid, std::max(divider->PenWidthHundredths(), 0),
                            ResolveCanvasColor(divider->Color()), true});
            if (aCols)
                aCanvas.Line({pos, ZVClamp32(a.Y + pen)}, {pos, ZVClamp32(b.Y - pen)});
            else
                aCanvas.Line({ZVClamp32(a.X + pen), pos}, {ZVClamp32(b.X - pen), pos});
        }
        if (!editor) continue;
        if (aCols)
            static_cast<TZVColLayout&>(*divider).PosX = editor->HundredthsToScreenX(pos);
        else
            static_cast<TZVRowLayout&>(*divider).PosY = editor->HundredthsToScreenY(pos);
    }
}

void TZVLayout::Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) {
    if (TCanvas* canvas = Owner().DrawTarget(aDrawType)) {
        const bool printing = aDrawType == TZVDrawType::tdPrint || aDrawType == TZVDrawType::tdPreview;
        const TZVIntPoint a = Offset(aPos, P1), b = Offset(aPos, P2);
        if (!Transparent() && !printing) {
            canvas->SetBrush({TCanvasBrushStyle::bsSolid, BackColor()});
            canvas->FillRect({a.X, a.Y, b.X, b.Y});
        }
        // The frame is drawn last with this clear brush; a solid one would cover the dividers.
        canvas->SetBrush({TCanvasBrushStyle::bsClear, BackColor()});
        DrawDividers(*canvas, aPos, aDrawType, false);
        DrawDividers(*canvas, aPos, aDrawType, true);
        const int32_t pen = std::max(PenWidthHundredths(), 0);
        canvas->SetPen({pen == 0 ? TCanvasPenStyle::psClear : TCanvasPenStyle::psInsideFrame, pen, Color(), false});
        canvas->Rectangle({a.X, a.Y, ZVClamp32(int64_t{b.X} + 1), ZVClamp32(int64_t{b.Y} + 1)});
        if (aDrawType == TZVDrawType::tdLab) {
            if (Locked()) DrawLockMark(*canvas, a);
            SetDrawnFrame({P1.X, P1.Y, P2.X, P2.Y});
            MarkBox(false);
        }
    }
    // A selected member is left to the surface's selection pass.
    const std::vector<TZVElement*> elements = Elements();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (aDrawType != TZVDrawType::tdLab || !(*it)->IsSelected()) (*it)->Draw(aPos, aDrawType, aFill);
}
