/*
 * Holds the steps that code elements share around their own drawing: fetching a bound value,
 * filling turned boxes and the background, marking an invalid code, and finishing a drawn one.
 * Painting works from an origin the caller has already offset, while the recorded frame is based
 * on P1. Both endings store the frame through SetDrawnFrame before the editor draws selection
 * marks, because those marks read Frame and fBorder.
 */
#include "legacy/zvbaselab.h"
#include "legacy/zvelement.h"
#include "platform/canvas.h"

namespace {

constexpr int32_t kInvalidMarkWidth = 2000;
constexpr TColor kInvalidMarkColor = 0x0000FF;
constexpr int32_t kCrossArm = 50;

TCanvasPoint ToCanvas(TZVIntPoint aP) { return {aP.X, aP.Y}; }

}  // namespace

// Returns false, leaving aValue untouched, when no binding applies: no data bound, drawing for
// tdLab, or a fill kind that does not match the binding. The caller then has to use its own value.
bool TZVData::BoundValue(TZVDrawType aDrawType, TZVFillType aFill, QString& aValue) const {
    if (!fBinding.Data || aDrawType == TZVDrawType::tdLab) return false;
    const bool counters = aFill == TZVFillType::ftCounter || aFill == TZVFillType::ftFieldCounter;
    if (fBinding.IsCounter && counters) {
        const TZVCounter* counter = Owner().FindCounter(fBinding.FieldName);
        // A counter that cannot be found still counts as bound: the value becomes empty and the
        // result is true.
        aValue = counter ? counter->Value() : QString();
        return true;
    }
    if (aFill != TZVFillType::ftField) return false;
    Owner().GetFieldText(fBinding.FieldName, {}, aValue, false);
    return true;
}

void TZVElement::FillTurned(TCanvas& aCanvas, TZVIntPoint aOrigin, TZVIntRect aBox) const {
    // aBox is a by-value copy, so turning it leaves the caller's box alone.
    if (fAngle > 0) ZVRotateRect(aBox, aOrigin, fAngle);
    aCanvas.FillRect({aBox.Left, aBox.Top, aBox.Right, aBox.Bottom});
}

// The extent at the drawing's origin, so that a print fills where the code lands.
void TZVElement::FillCodeBackground(TCanvas& aCanvas, TZVIntPoint aOrigin, int64_t aWidth, int64_t aHeight) const {
    // A transparent element leaves pen and brush as they were; otherwise both are replaced, so
    // callers must set their own before drawing on.
    if (fTransparent) return;
    const TZVIntPoint end = ZVShifted(aOrigin, aWidth, aHeight);
    TZVIntRect box{aOrigin.X, aOrigin.Y, end.X, end.Y};
    ZVPositionRotatedRect(box, fAngle, aOrigin.X, aOrigin.Y, ZVClamp32(aWidth), ZVClamp32(aHeight));
    aCanvas.SetPen({TCanvasPenStyle::psClear, 0, fBackColor, false});
    aCanvas.SetBrush({TCanvasBrushStyle::bsSolid, fBackColor});
    aCanvas.FillRect({box.Left, box.Top, box.Right, box.Bottom});
}

void TZVElement::DrawInvalidCode(TCanvas& aCanvas, TZVIntPoint aPos, TZVDrawType aDrawType, int32_t aHeight,
                                 int32_t aPenWidth) {
    const TZVIntPoint a = Offset(aPos, P1);
    const TZVIntPoint b = ZVShifted(a, kInvalidMarkWidth, aHeight);
    // A positive pen width gives a dotted cross, zero or less a solid one. The mark ignores
    // fAngle, hence the unturned frame and zero angle below.
    aCanvas.SetPen(
        {aPenWidth > 0 ? TCanvasPenStyle::psDot : TCanvasPenStyle::psSolid, aPenWidth, kInvalidMarkColor, false});
    aCanvas.SetBrush({TCanvasBrushStyle::bsSolid, 0xFFFFFF});
    aCanvas.FillRect({a.X, a.Y, b.X, b.Y});
    aCanvas.Line({a.X, a.Y}, {b.X, b.Y});
    aCanvas.Line({a.X, b.Y}, {b.X, a.Y});
    if (aDrawType != TZVDrawType::tdLab) return;
    const TZVIntPoint end = ZVShifted(P1, kInvalidMarkWidth, aHeight);
    SetDrawnFrame({P1.X, P1.Y, end.X, end.Y}, false);
    if (TZVCustomEditor* editor = fOwner->Editor())
        editor->DrawSelectionMarks(fIsSelected, false, fSelType, 0, Frame, fBorder, false);
}

void TZVElement::FinishCode(TCanvas& aCanvas, int64_t aWidth, int64_t aHeight, bool aShowMark, TZVIntPoint aMargins,
                            bool aMarginMarksWhenSelected) {
    // Keeps the unturned corner; only the local frame is then adjusted for the angle.
    MeasuredCorner = ZVShifted(P1, aWidth, aHeight);
    TZVIntRect frame{P1.X, P1.Y, MeasuredCorner->X, MeasuredCorner->Y};
    ZVPositionRotatedRect(frame, fAngle, P1.X, P1.Y, ZVClamp32(aWidth), ZVClamp32(aHeight));
    SetDrawnFrame(frame);
    TZVCustomEditor* editor = fOwner->Editor();
    if (!editor) return;
    editor->DrawSelectionMarks(fIsSelected, aShowMark, fSelType, uint16_t(fAngle), Frame, fBorder, false);
    // A selected element skips the margin marks unless the caller asks for them; ZVDrawBarPattern
    // passes false.
    if (!editor->ShowMarks || (fIsSelected && !aMarginMarksWhenSelected)) return;
    const TZVIntPoint o = P1;
    auto edge = [&](TZVIntPoint aFrom, TZVIntPoint aTo) {
        if (fAngle > 0) {
            ZVRotatePoint(aFrom, o, fAngle);
            ZVRotatePoint(aTo, o, fAngle);
        }
        aCanvas.Line(ToCanvas(aFrom), ToCanvas(aTo));
    };
    const TZVIntPoint bottomRight = ZVShifted(o, aWidth, aHeight);
    const TZVIntPoint topRight{bottomRight.X, o.Y}, bottomLeft{o.X, bottomRight.Y};
    // With no margins, a cross marks P1 instead, each line reaching 50 units either way, 100 in
    // total.
    if (aMargins.X <= 0 && aMargins.Y <= 0) {
        aCanvas.SetPen({TCanvasPenStyle::psSolid, 0, editor->MarkColor, false});
        edge(ZVShifted(o, -kCrossArm, 0), ZVShifted(o, kCrossArm, 0));
        edge(ZVShifted(o, 0, -kCrossArm), ZVShifted(o, 0, kCrossArm));
        return;
    }
    aCanvas.SetPen({TCanvasPenStyle::psDot, 0, editor->MarkColor, false});
    // A horizontal margin dots the left and right edges of the extent, a vertical one the top and
    // bottom. Margins of {100, 0} therefore draw two lines.
    if (aMargins.X > 0) {
        edge(o, bottomLeft);
        edge(topRight, bottomRight);
    }
    if (aMargins.Y > 0) {
        edge(o, topRight);
        edge(bottomLeft, bottomRight);
    }
}
