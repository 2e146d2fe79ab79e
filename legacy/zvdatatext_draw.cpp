/*
 * Measures a text, draws it with border and shadow, and finds the caret under the pointer.
 * CalcTextBox lays the unturned box around the anchor P1, and DrawText derives the text and shadow
 * origins from it, turns them about P1 and paints. In a design pass MarkOnSurface then stores the
 * turned box as Frame, from which CaretFromPointer later measures, so a click needs an earlier
 * design pass. Measuring and drawing share the font and the spacing TextD, and must keep doing so
 * for carets and boxes to fit the glyphs.
 */
#include "legacy/zvbaselab.h"
#include "legacy/zvdatatext.h"
#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/text_measurer.h"

#include <cmath>

namespace {

constexpr int32_t kBoldWeight = 700;
constexpr int32_t kNormalWeight = 400;
// Hundredths of a millimetre, so the cross at P1 spans 1 mm each way.
constexpr int32_t kMarkArm = 50;

int32_t Add(int32_t aA, int64_t aB) { return ZVClamp32(aA + aB); }

TCanvasPoint At(TZVIntPoint aPos, TZVIntPoint aP) { return {Add(aPos.X, aP.X), Add(aPos.Y, aP.Y)}; }

// Turning can swap the corners, so they are put in order.
TZVIntRect Spanned(TZVIntPoint aA, TZVIntPoint aB) {
    TZVIntRect r{aA.X, aA.Y, aB.X, aB.Y};
    ZVOrderRect(r);
    return r;
}

}  // namespace

TCanvasFont TZVDataText::Font(bool aTurned) const {
    TCanvasFont font;
    font.Face = AnsiToString(FontName());
    font.Height = FontHeightHundredths();
    font.Weight = fBold ? kBoldWeight : kNormalWeight;
    font.Italic = fItalic;
    font.Underline = fUnderline;
    font.Charset = 1;
    // In tenths of a degree: 90 becomes 900. Measuring asks for the unturned font, so extents run
    // along the line of text.
    font.Escapement = aTurned ? ZVClamp32(int64_t{Angle()} * 10) : 0;
    font.Color = Color();
    return font;
}

void TZVDataText::PrepareCanvas(TCanvas& aCanvas) const {
    aCanvas.SetFont(Font(true));
    aCanvas.SetTextAlign(TCanvasTextAlign::taLeftTop);
    aCanvas.SetBrush({Transparent() ? TCanvasBrushStyle::bsClear : TCanvasBrushStyle::bsSolid, BackColor()});
    aCanvas.SetCharacterExtra(TextD);
}

// A text of 1000 by 400 with a shadow gap of 50 and an inset of 100 gives a Size of 1250 by 650.
// Centred both ways on P1 (2000, 1000), TL is (1375, 675) and P2 (2625, 1325).
void TZVDataText::CalcTextBox(TTextMeasurer& aMeasurer, const QString& aText, bool aDesign) {
    SizeTxt = aMeasurer.Extent(Font(false), aText, TextD);
    if (aDesign) {
        // Taken before DesignWidth replaces the extent, so the limit is the text's natural width.
        MaxDesignWidth = SizeTxt.Cx;
        const QString fixed = FixedText();
        if (!fixed.isEmpty()) MinDesignWidth = aMeasurer.Extent(Font(false), fixed, TextD).Cx;
        if (DesignWidth > 0) SizeTxt.Cx = DesignWidth;
    }
    int64_t cx = SizeTxt.Cx, cy = SizeTxt.Cy;
    if (fShadow) {
        cx += fShadowGap.X;
        cy += fShadowGap.Y;
    }
    cx += 2 * int64_t{Inset().X};
    cy += 2 * int64_t{Inset().Y};
    Size = {ZVClamp32(cx), ZVClamp32(cy)};
    // Relies on TTextAlign running left, centre, right within each row; the row itself is tested
    // by name.
    const int32_t column = int32_t(TextAlign()) % 3;  // left, centre, right
    const TTextAlign align = TextAlign();
    const bool bottom = align == TTextAlign::taLeBo || align == TTextAlign::taCeBo || align == TTextAlign::taRiBo;
    const bool middle = align == TTextAlign::taLeCe || align == TTextAlign::taCeCe || align == TTextAlign::taRiCe;
    const int64_t dx = column == 0 ? 0 : column == 1 ? Size.Cx / 2 : Size.Cx;
    const int64_t dy = bottom ? Size.Cy : middle ? Size.Cy / 2 : 0;
    TL = ZVShifted(P1, -dx, -dy);
    P2 = ZVShifted(TL, Size.Cx, Size.Cy);
}

// Uses the stored text and the font's height, not the last drawn value, and leaves the box fields
// alone; DesignWidth plays no part.
TZVPoint2D TZVDataText::GetTextSize() const {
    int64_t cx = Owner().TextMeasurer().Width(Font(false), fText);
    int64_t cy = FontHeightHundredths();
    if (fShadow) {
        cx += fShadowGap.X;
        cy += fShadowGap.Y;
    }
    cx += 2 * int64_t{Inset().X};
    cy += 2 * int64_t{Inset().Y};
    return {ToUnits(ZVClamp32(cx)), ToUnits(ZVClamp32(cy))};
}

void TZVDataText::DrawText(TCanvas& aCanvas, TZVIntPoint aPos, bool aOpenDialog, bool aDesign, const QString& aText) {
    // A pass draws the value it shows; the file keeps its own extent.
    const TZVIntPoint stored = P2;
    PrepareCanvas(aCanvas);
    CalcTextBox(aCanvas.Measurer(), aText, aDesign);
    const TZVIntPoint inset = Inset();
    FP = ZVShifted(TL, inset.X, inset.Y);
    SP = ZVShifted(FP, fShadowGap.X, fShadowGap.Y);
    // Must follow the computation of FP and SP, which are offsets in the unturned box. P1 is the
    // pivot and stays put.
    if (Angle() > 0)
        for (TZVIntPoint* p : {&P2, &TL, &FP, &SP, &TS, &TE}) ZVRotatePoint(*p, P1, Angle());
    const TZVIntRect box = Spanned(TL, P2);
    if (ShowBorder()) {
        const int32_t width = std::max(PenWidthHundredths(), 0);
        aCanvas.SetPen(
            {width == 0 ? TCanvasPenStyle::psClear : TCanvasPenStyle::psInsideFrame, width, BorderColor(), false});
        const TCanvasPoint a = At(aPos, {box.Left, box.Top}), b = At(aPos, {box.Right, box.Bottom});
        const TCanvasRect frame{a.X, a.Y, Add(b.X, 1), Add(b.Y, 1)};
        if (FrameRadio() != 0)
            aCanvas.RoundRect(frame, FrameRadio(), FrameRadio());
        else
            aCanvas.Rectangle(frame);
    }
    std::optional<TCanvasRect> clip;
    // Other passes draw the text at full length.
    if ((aDesign || aOpenDialog) && DesignWidth > 0) {
        // The box DesignWidth along the writing direction, turned with the text.
        TZVIntRect r{FP.X, FP.Y, Add(FP.X, DesignWidth), Add(FP.Y, FontHeightHundredths())};
        // FP is already turned, so the box turns about it. With FP (100, 200), width 2000 and
        // height 400, 180 degrees gives (-1900, -200) to (100, 200).
        ZVRotateRect(r, FP, Angle());
        ZVOrderRect(r);
        const TCanvasPoint a = At(aPos, {r.Left, r.Top}), b = At(aPos, {r.Right, r.Bottom});
        clip = TCanvasRect{a.X, a.Y, b.X, b.Y};
    }
    // Drawn first so that the text lies over it; the text's own font and colour are then set
    // again.
    if (fShadow) {
        TCanvasFont shadow = aCanvas.State().Font;
        shadow.Color = fShadowColor;
        aCanvas.SetFont(shadow);
        aCanvas.TextOut(At(aPos, SP), aText, clip);
        aCanvas.SetFont(Font(true));
    }
    aCanvas.TextOut(At(aPos, FP), aText, clip);
    // Keeps the corner of what was just drawn before P2 gets its stored value back.
    if (aDesign) MeasuredCorner = P2;
    P2 = stored;
    if (!aDesign) return;
    MarkOnSurface(box);
    const TZVCustomEditor* editor = Owner().Editor();
    if (!editor || !editor->ShowMarks) return;
    aCanvas.SetPen({TCanvasPenStyle::psSolid, 0, editor->MarkColor, false});
    const TCanvasPoint c = At(aPos, P1);
    aCanvas.Line({Add(c.X, -kMarkArm), c.Y}, {Add(c.X, kMarkArm), c.Y});
    aCanvas.Line({c.X, Add(c.Y, -kMarkArm)}, {c.X, Add(c.Y, kMarkArm)});
}

void TZVDataText::MarkOnSurface(const TZVIntRect& aFrame) {
    SetDrawnFrame(aFrame);
    if (TZVCustomEditor* editor = Owner().Editor())
        editor->DrawSelectionMarks(IsSelected(), Data(), SelType(), uint16_t(Angle()), Frame, Border(), false);
}

void TZVDataText::CaretFromPointer(TTextMeasurer& aMeasurer, int32_t aKind) {
    const TZVIntPoint at = aKind == 1   ? TZVIntPoint{ClickX, ClickY}
                           : aKind == 2 ? TZVIntPoint{MoveX, MoveY}
                                        : TZVIntPoint{DbClickX, DbClickY};
    // -1 means no such pointer position is waiting.
    if (at.X < 0) return;
    const int64_t a = Inset().X;
    // Distance from the start of the text along the writing direction. At 180 degrees, with
    // Frame.Right 3000, inset 100 and the pointer at 2500, it is 400.
    int64_t d = 0;
    switch (Angle()) {
        case 90: d = int64_t{Frame.Bottom} - a - at.Y; break;
        case 180: d = int64_t{Frame.Right} - a - at.X; break;
        case 270: d = int64_t{at.Y} - a - Frame.Top; break;
        default: d = int64_t{at.X} - a - Frame.Left; break;
    }
    // Used positions are cleared so the next call does not apply them again; a drag leaves the
    // click position alone.
    if (aKind != 2) ClickX = ClickY = -1;
    if (aKind == 3) DbClickX = DbClickY = -1;
    MoveX = MoveY = -1;
    // A pointer ahead of the text leaves caret and selection as they were.
    if (d < 0) return;
    const TCanvasFont font = Font(false);
    const auto width = [&](const QString& aPart) -> int64_t {
        const int64_t w = aMeasurer.Extent(font, aPart, TextD).Cx;
        return TrX == 1.0f ? w : std::llround(w * double(TrX));
    };
    int32_t index = 0;
    if (d > 0 && !fText.isEmpty()) {
        // The prefix of the text whose end lies nearest the pointer, after the prefix Before.
        const int64_t p = fBefore.isEmpty() ? 0 : width(fBefore);
        const int64_t first = width(fText.left(1));
        if (first <= 2 * d) {  // else the pointer lies in the first character's first half
            // With no prefix, widths 200, 380 and 600 and d = 350, the distances are 150, 30 and
            // 250, so the search stops at index 2. On a tie the shorter part wins.
            int64_t best = std::llabs(d - p - first);
            index = 1;
            while (index < fText.size()) {
                const int64_t distance = std::llabs(d - p - width(fText.left(index + 1)));
                if (distance >= best) break;
                best = distance;
                ++index;
            }
        }
    }
    if (aKind == 2) {
        // A drag moves just this end, which may come to lie before fSelStart.
        fSelEnd = index;
    } else {
        fCaretPos = fSelStart = fSelEnd = index;
    }
}

void TZVShadowDataText::Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) {
    TCanvas* canvas = DrawCanvas(aDrawType);
    if (!canvas) return;
    const QString text = DisplayText(aDrawType, aFill);
    // The tdLab pass is the design pass with marks; tdOpenDialog shares its clipping but draws no
    // marks.
    DrawText(*canvas, aPos, aDrawType == TZVDrawType::tdOpenDialog, aDrawType == TZVDrawType::tdLab, text);
}
