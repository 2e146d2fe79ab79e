/*
 * Draws a label's background, frame, elements, guides and title on the canvas chosen by the draw
 * type or target number. Backgrounds for the editor surface and the thumbnail are painted in
 * pixels inside the given rectangle, while other targets use the label's size in hundredths. Frame
 * and elements work in hundredths, so GetMetafile paints the background first and sets up the
 * scaling afterwards. The editor's background is repainted only while its NeedPaint flag is set.
 */
#include "legacy/zvbaselab.h"
#include "legacy/zvlayout.h"
#include "legacy/zvlayout_colrow.h"
#include "platform/canvas.h"
#include "platform/canvas_colors.h"
#include "platform/canvas_recording.h"

#include <algorithm>

namespace {

constexpr TColor kButtonFace = 0x8000000F;
constexpr TColor kHoleColor = 0xFFFFFF;
// In pixels; GetMetafile derives the height from the label's proportions.
constexpr int32_t kThumbnailWidth = 260;

TCanvasRect CanvasRect(const TZVIntRect& aR) { return {aR.Left, aR.Top, aR.Right, aR.Bottom}; }

// Moves each side inwards by aBy, so a box from 0 to 100 shrunk by 10 runs from 10 to 90. The sums
// are 64-bit and clamped, so extreme coordinates cannot wrap round.
TCanvasRect ShrunkBox(const TCanvasRect& aR, int64_t aBy) {
    return {ZVClamp32(aR.Left + aBy), ZVClamp32(aR.Top + aBy), ZVClamp32(aR.Right - aBy), ZVClamp32(aR.Bottom - aBy)};
}

// The ellipse inscribed in aArea in two colours: halves split at the middle
// (across with aAcross, else down) or quarters.
void FillEllipseParts(TCanvas& aCanvas, const TCanvasRect& aArea, TZVBackStyle aStyle, TCanvasColor aColor,
                      TCanvasColor aToColor) {
    // The difference is taken in 64 bits, as right minus left may not fit in 32.
    const int32_t mX = ZVClamp32(aArea.Left + (int64_t{aArea.Right} - aArea.Left) / 2);
    const int32_t mY = ZVClamp32(aArea.Top + (int64_t{aArea.Bottom} - aArea.Top) / 2);
    const TCanvasPoint left{aArea.Left, mY}, right{aArea.Right, mY}, top{mX, aArea.Top}, bottom{mX, aArea.Bottom};
    auto pie = [&](TCanvasPoint aFrom, TCanvasPoint aTo, TCanvasColor aFill) {
        aCanvas.SetBrush({TCanvasBrushStyle::bsSolid, aFill});
        aCanvas.Pie(aArea, aFrom, aTo);
    };
    // The order of the two end points selects the sector, and swapping them selects the rest of
    // the ellipse. With a counterclockwise sweep, right to top is the upper right quarter and left
    // to right is the lower half.
    switch (aStyle) {
        case TZVBackStyle::biHalf1:
            pie(left, right, aToColor);
            pie(right, left, aColor);
            break;
        case TZVBackStyle::biHalf2:
            pie(bottom, top, aToColor);
            pie(top, bottom, aColor);
            break;
        // Reached for biQuarter: opposite quarters share a colour, aToColor at upper right and
        // lower left.
        default:
            pie(right, top, aToColor);
            pie(left, bottom, aToColor);
            pie(top, left, aColor);
            pie(bottom, right, aColor);
            break;
    }
}

}  // namespace

void TZVCustomLab::DrawBackground(int32_t aX, int32_t aY, TZVDrawType aDrawType, const TZVIntRect& aRect) {
    const bool design = aDrawType == TZVDrawType::tdLab || aDrawType == TZVDrawType::tdOpenDialog;
    TCanvas* canvas = nullptr;
    if (aDrawType == TZVDrawType::tdLab) {
        if (!fEditor || !fBackSurf->NeedPaint) return;
        // The request is used up here, so a second tdLab call paints nothing until the flag is set
        // again.
        fBackSurf->NeedPaint = false;
        canvas = fEditor->BackgroundCanvas();
    } else {
        canvas = DrawTarget(aDrawType);
    }
    // The Print setting holds back the background on real output only; the editor and the
    // thumbnail show it regardless.
    if (!canvas || (!design && !fBackSurf->Print())) return;
    const TZVMeasure& m = *fMeasure;
    const TCanvasRect label{aX, aY, ZVClamp32(int64_t{aX} + m.WidthHundredths()),
                            ZVClamp32(int64_t{aY} + m.HeightHundredths())};
    const TCanvasRect area = design ? CanvasRect(aRect) : label;
    const TCanvasColor color = ResolveCanvasColor(fBackSurf->Color());
    const TCanvasColor toColor = ResolveCanvasColor(fBackSurf->ToColor());
    const bool onSurface = aDrawType == TZVDrawType::tdLab;
    // Hundredths as surface pixels, measured from the surface's origin.
    auto s = [&](int32_t aHundredths) { return int64_t{fEditor->HundredthsToScreenX(aHundredths)}; };
    // An ellipse leaves the corners of its box uncovered, so the design views fill the whole area
    // first. Other targets keep whatever is already there.
    auto fillSurface = [&] {
        if (!design) return;
        canvas->SetBrush({TCanvasBrushStyle::bsSolid, ResolveCanvasColor(onSurface ? fEditor->Color : kButtonFace)});
        canvas->FillRect(area);
    };
    const int64_t width = int64_t{area.Right} - area.Left;
    switch (fBackSurf->Style()) {
        case TZVBackStyle::biNone:
            canvas->SetBrush({TCanvasBrushStyle::bsSolid, color});
            canvas->FillRect(area);
            break;
        case TZVBackStyle::biImage:
            if (!fBackSurf->Image().Image().isNull()) canvas->DrawPicture(fBackSurf->Image().Image(), area);
            break;
        case TZVBackStyle::biGradHor:
        case TZVBackStyle::biGradVer: {
            const bool across = fBackSurf->Style() == TZVBackStyle::biGradHor;
            // One line is drawn per step: a pixel on the thumbnail, a hundredth on output, and on
            // the editor the full surface size. For a 6000 by 3500 label, biGradHor takes 3500
            // lines on output but 151 on the thumbnail.
            int64_t n = across ? int64_t{area.Bottom} - area.Top : width;
            if (!design) n = across ? m.HeightHundredths() : m.WidthHundredths();
            if (onSurface) n = across ? fEditor->SurfaceHeight() : fEditor->SurfaceWidth();
            for (int64_t i = 0; i < n; ++i) {
                canvas->SetPen({TCanvasPenStyle::psSolid, 0, ZVRampColor(color, toColor, i, n)});
                if (across) {
                    const int32_t y = ZVClamp32(area.Top + i);
                    canvas->Line({area.Left, y}, {area.Right, y});
                } else {
                    const int32_t x = ZVClamp32(area.Left + i);
                    canvas->Line({x, area.Top}, {x, area.Bottom});
                }
            }
            break;
        }
        case TZVBackStyle::biGraCircle: {
            fillSurface();
            int64_t h = 0;
            if (onSurface && m.InnerCircleHundredths() > 0)
                h = (s(m.WidthHundredths()) + s(0) - 2 * s(m.InnerCircleHundredths())) / 2;
            const int64_t n = (width - h) / 2;
            canvas->SetPen({TCanvasPenStyle::psClear, 0, color});
            // Ellipses are painted from the outside in, each covering the middle of the one
            // before, so only a thin rim of each colour stays visible. On a thumbnail 260 pixels
            // wide, h is 0 and there are 130 of them.
            for (int64_t i = 0; i < n; ++i) {
                canvas->SetBrush({TCanvasBrushStyle::bsSolid, ZVRampColor(color, toColor, i, n)});
                canvas->Ellipse(ShrunkBox(area, i));
            }
            break;
        }
        case TZVBackStyle::biHalf1:
        case TZVBackStyle::biHalf2:
        case TZVBackStyle::biQuarter:
            fillSurface();
            canvas->SetPen({TCanvasPenStyle::psClear, 0, color});
            FillEllipseParts(*canvas, area, fBackSurf->Style(), color, toColor);
            break;
    }
    // The outline and the hole below belong to circles only and must follow the fill, which would
    // otherwise cover them.
    if (m.LabelType() != TZorvekType::ltCircle) return;
    const TCanvasColor contrast = ResolveCanvasColor(ZVContrastColor(fBackSurf->Color()));
    if (onSurface) {
        canvas->SetPen({TCanvasPenStyle::psDot, 1, contrast});
        canvas->SetBrush({TCanvasBrushStyle::bsClear, 0});
        canvas->Ellipse(area);
    }
    if (m.InnerCircleHundredths() <= 0) return;
    // The inner circle is a radius, and p is the distance from the label's edge to the hole. Width
    // 6000 and radius 1000 give 2000, so the hole spans 2000 to 4000; on a 260 pixel thumbnail
    // this scales to 86.
    int64_t p = (int64_t{m.WidthHundredths()} - 2 * int64_t{m.InnerCircleHundredths()}) / 2;
    // Surface positions include the origin's offset, so s(0) is subtracted to leave pure lengths.
    if (onSurface)
        p = (s(m.WidthHundredths()) - s(0) - 2 * (s(m.InnerCircleHundredths()) - s(0))) / 2;
    else if (design && m.WidthHundredths() > 0)
        p = p * width / m.WidthHundredths();  // the thumbnail's pixels
    canvas->SetPen(onSurface ? TCanvasPen{TCanvasPenStyle::psDot, 0, contrast} : TCanvasPen{TCanvasPenStyle::psClear});
    canvas->SetBrush({TCanvasBrushStyle::bsSolid, kHoleColor});
    canvas->Ellipse(ShrunkBox(area, p));
}

void TZVCustomLab::DrawFrame(int32_t aX, int32_t aY, TZVDrawType aDrawType) {
    TCanvas* canvas = DrawTarget(aDrawType);
    if (!canvas || fFrame->Style() == TZVFrameStyle::fsNone) return;
    // An inside-frame pen keeps a thick line within the box instead of letting half of it fall
    // outside.
    canvas->SetPen({TCanvasPenStyle::psInsideFrame, fFrame->PenWidthHundredths(), ResolveCanvasColor(fFrame->Color())});
    canvas->SetBrush({TCanvasBrushStyle::bsClear, 0});
    const int64_t d1 = fFrame->Dist1Hundredths();
    // With aX 0, width 6000 and a distance of 100, the box runs from 100 to 5901.
    const TCanvasRect r{ZVClamp32(aX + d1), ZVClamp32(aY + d1),
                        ZVClamp32(int64_t{aX} + fMeasure->WidthHundredths() - d1 + 1),
                        ZVClamp32(int64_t{aY} + fMeasure->HeightHundredths() - d1 + 1)};
    const bool circle = fMeasure->LabelType() == TZorvekType::ltCircle;
    const int32_t radio = fFrame->RadioHundredths();
    auto draw = [&](const TCanvasRect& aR) {
        if (circle)
            canvas->Ellipse(aR);
        else
            canvas->RoundRect(aR, radio, radio);
    };
    draw(r);
    // The second line is set in from the first, not from the label's edge: a further 100 gives 200
    // to 5801.
    if (fFrame->Style() == TZVFrameStyle::fsTwoLine) draw(ShrunkBox(r, fFrame->Dist2Hundredths()));
}

void TZVCustomLab::DrawElements(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) {
    // Relies on the order of the enumerators: draw types declared after tdOpenDialog draw no
    // elements here.
    if (aDrawType > TZVDrawType::tdOpenDialog) return;
    // Runs from the last element to the first, so element 1 is painted last and ends up on top.
    for (int32_t i = ElementCount(); i >= 1; --i) {
        TZVElement& element = *fElements[size_t(i - 1)];
        // An element that names an existing layout is passed over. If that layout cannot be found,
        // the element is drawn here like the others.
        if (element.IDLayout > 0 && FindLayout(element.IDLayout)) continue;
        // Selected elements are left out of the editor's normal pass; DrawSelection paints them.
        if (aDrawType == TZVDrawType::tdLab && element.IsSelected()) continue;
        element.Draw(aPos, aDrawType, aFill);
    }
}

void TZVCustomLab::DrawSelection(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) {
    if (!fEditor) return;
    for (int32_t i = fEditor->SelectedCount(); i >= 1; --i) {
        TZVElement* element = fEditor->GetSelected(i);
        // A selected column or row divider stands for its layout, so the whole layout is drawn
        // instead, or nothing if it has none.
        if (auto* divider = dynamic_cast<TZVColRowBase*>(element)) element = divider->Layout();
        if (element) element->Draw(aPos, aDrawType, aFill);
    }
}

void TZVCustomLab::DrawAlignGuides(bool aSkip) {
    if (aSkip || !fBackSurf->ShowAlign() || !fEditor) return;
    TCanvas* canvas = fEditor->ElementCanvas();
    if (!canvas) return;
    canvas->SetPen({TCanvasPenStyle::psDot, 0, ResolveCanvasColor(fBackSurf->AlignColor())});
    const int32_t x = fBackSurf->AlignLeftHundredths();
    const int32_t y = fBackSurf->AlignTopHundredths();
    // The guides cross the whole label, one over its full height and one over its full width.
    canvas->Line({x, 0}, {x, fMeasure->HeightHundredths()});
    canvas->Line({0, y}, {fMeasure->WidthHundredths(), y});
}

void TZVCustomLab::DrawTitle(int32_t aTarget) { DrawTitleText(aTarget, fTitle->Text); }

void TZVCustomLab::DrawTitleText(int32_t aTarget, const QString& aText) {
    // Target 0 is the editor, 1 the printer and 2 the recording; other numbers, or a canvas that
    // does not exist, draw nothing.
    TCanvas* canvas = aTarget == 0   ? (fEditor ? fEditor->ElementCanvas() : nullptr)
                      : aTarget == 1 ? PrinterCanvas()
                      : aTarget == 2 ? fMetaCanvas.get()
                                     : nullptr;
    if (!canvas) return;
    TCanvasFont font;
    font.Face = fTitle->FontName;
    font.Height = fTitle->FontHeightHundredths();
    font.Color = ResolveCanvasColor(fTitle->FontColor);
    canvas->SetFont(font);
    canvas->SetCharacterExtra(0);
    canvas->TextOut({fTitle->Position().X, fTitle->Position().Y}, aText);
}

void TZVCustomLab::DrawPageTitle(int32_t aTarget) {
    // Without a handler nothing is drawn here, even when the title is set to print.
    if (!fTitle->Print || !OnPrintTitle) return;
    QString text = fTitle->Text;
    {
        // Lives only for the inner block, so it is gone again before the text is drawn.
        const TZVRunAnswer answer(*this, true);
        OnPrintTitle(*this, CurrentPage, text);
    }
    // The page's title only: a print leaves the label's own text as it is.
    if (!text.isEmpty()) DrawTitleText(aTarget, text);
}

TRecordedPage TZVCustomLab::GetMetafile() {
    const TZVRunOn run(*this);
    // At least 1, because the width is the divisor below.
    const int32_t width = std::max(fMeasure->WidthHundredths(), 1);
    const int32_t height = std::max(fMeasure->HeightHundredths(), 1);
    // A 6000 by 3500 label gives 151 pixels. A very flat one, such as 60000 by 200, rounds down to
    // 0, which is why the viewport below is held to at least 1.
    const int32_t pixels = ZVClamp32(int64_t{kThumbnailWidth} * height / width);
    TCanvas& canvas = OpenMetaCanvas(TextMeasurer(), {kThumbnailWidth, pixels});
    // Has to come before the window and viewport are set, since its rectangle is already in pixels
    // and would be scaled a second time.
    DrawBackground(0, 0, TZVDrawType::tdOpenDialog, {0, 0, kThumbnailWidth, pixels});
    // From here on hundredths map to pixels, with the label's full width falling on 260, so frame
    // and elements draw with their stored lengths.
    canvas.SetWindowExt({width, height});
    canvas.SetViewportExt({kThumbnailWidth, std::max(pixels, 1)});
    ResetTransform();
    DrawFrame(0, 0, TZVDrawType::tdOpenDialog);
    DrawElements({}, TZVDrawType::tdOpenDialog, TZVFillType::ftNone);
    return CloseMetaCanvas();
}
