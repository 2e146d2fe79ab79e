/*
 * Draws the editor's picture as recorded layers: background, elements with the grid, and
 * selection. RebuildLayers records again only the layers whose flag is set, and RecordLayer points
 * a canvas member at the recording just while its callback runs. The outline and mark methods draw
 * through that member, so outside a recording there is nothing to draw on. The element and
 * selection layers are drawn in hundredths mapped onto the surface, while marks and handles are
 * placed from an element's border in pixels.
 */
#include "legacy-ui/zvbaselab_backlab.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy/zvbaselab.h"
#include "platform/canvas_colors.h"

#include <algorithm>

namespace {

// The grid draws at most this many points; a denser grid keeps every second
// (fourth, …) one.
constexpr int64_t kMaxGridPoints = int64_t{1} << 18;

// The diagonals of a crossed element.
constexpr TCanvasColor kCrossColor = 0x0000FF;

// The first hundredth that the mapping of aHundredths onto aPixels puts on
// pixel aPixel or further (the mapping rounds halves up).
int32_t FirstHundredthAt(int64_t aPixel, int64_t aPixels, int64_t aHundredths) {
    // Pixel p starts where h * aPixels / aHundredths reaches p - 1/2, so this is (2p - 1) *
    // aHundredths / (2 * aPixels), rounded up. With 1000 hundredths on 100 pixels, pixel 3 starts
    // at 5 * 1000 / 200 = 25. The products are taken in 128 bits so that they cannot overflow.
    const __int128 num = __int128(2 * aPixel - 1) * aHundredths, den = 2 * __int128(aPixels);
    // Division truncates towards zero, which already rounds a negative quotient up; only the
    // positive one needs den - 1 added.
    const __int128 q = num >= 0 ? (num + den - 1) / den : -((-num) / den);
    return ZVClamp32(int64_t(std::clamp<__int128>(q, INT32_MIN, INT32_MAX)));
}

// Grid lines or points every aStep hundredths, strided so that neighbours lie
// at least a pixel apart.
int64_t GridStride(int64_t aStep, int64_t aHundredths, int64_t aPixels) {
    return std::max<int64_t>(1, (aHundredths + aStep * aPixels - 1) / (aStep * aPixels));
}

}  // namespace

// Needs fLab. aTarget is the member itself, by reference, so that the drawing code finds the
// canvas there.
TRecordedPage TZVEditor::RecordLayer(TCanvas*& aTarget, bool aMapped, const std::function<void()>& aDraw) {
    TRecordingCanvas canvas(fLab->TextMeasurer(), {SurfaceWidth(), SurfaceHeight()});
    if (aMapped) {
        canvas.SetWindowExt({LabelWidth(), LabelHeight()});
        canvas.SetViewportExt({SurfaceWidth(), SurfaceHeight()});
    }
    // Clears the member even when aDraw throws; it would otherwise point at a canvas that is gone.
    struct Target {
        TCanvas*& Slot;
        ~Target() { Slot = nullptr; }
    } target{aTarget};
    aTarget = &canvas;
    aDraw();
    return canvas.TakePage();
}

// Each layer is dropped before it is recorded, so a drawing that throws leaves no outdated layer
// behind.
void TZVEditor::RebuildLayers() {
    if (!Draw || !fLab) return;
    TZVCustomLab& lab = *fLab;
    if (lab.BackSurf().NeedPaint) {
        fBackLayer.reset();
        fBackLayer = RecordLayer(fBackCanvas, false, [&] {
            lab.DrawBackground(0, 0, TZVDrawType::tdLab, {0, 0, SurfaceWidth() + 1, SurfaceHeight() + 1});
        });
    }
    if (PaintEle) {
        lab.ClearMarkers();
        fEleLayer.reset();
        // Cleared before the drawing, so that a repaint requested during it stays set for the next
        // call.
        PaintEle = false;
        fEleLayer = RecordLayer(fLabCanvas, true, [&] {
            lab.ResetTransform();
            DrawGrid(*fLabCanvas);
            lab.DrawFrame(0, 0, TZVDrawType::tdLab);
            lab.DrawAlignGuides(lab.BackSurf().DrawAlign());
            lab.DrawElements({}, TZVDrawType::tdLab, TZVFillType::ftNone);
        });
    }
    if (PaintSel) {
        // The resize handles come again from the drawing, as the marks do.
        lab.ClearSelectMarks();
        // DrawHandles fills only the entries it needs, so handles of the previous selection would
        // otherwise remain.
        fBackLab->R = {};
        fSelLayer.reset();
        PaintSel = false;
        fSelLayer = RecordLayer(fLabCanvas, true, [&] {
            lab.ResetTransform();
            lab.DrawSelection({}, TZVDrawType::tdLab, TZVFillType::ftNone);
            // The flag is the reverse of the one the element layer passes.
            lab.DrawAlignGuides(!lab.BackSurf().DrawAlign());
        });
    }
}

void TZVEditor::DrawGrid(TCanvas& aCanvas) {
    if (!Grid.Show || !fLab) return;
    const int64_t lw = LabelWidth(), lh = LabelHeight(), sw = SurfaceWidth(), sh = SurfaceHeight();
    int64_t stepX = ZVGridStep(Grid.IncX, int32_t(lw)), stepY = ZVGridStep(Grid.IncY, int32_t(lh));
    stepX *= GridStride(stepX, lw, sw);
    stepY *= GridStride(stepY, lh, sh);
    const TCanvasColor color = ResolveCanvasColor(Grid.Color);
    if (fGridSettings.Style() == TZVGridDraw::gdLines) {
        aCanvas.SetPen({TCanvasPenStyle::psSolid, 0, color});
        // Starts one step in and stops short of the far edge: no line falls on the label's border.
        for (int64_t x = stepX; x < lw; x += stepX) aCanvas.Line({int32_t(x), 0}, {int32_t(x), int32_t(lh)});
        for (int64_t y = stepY; y < lh; y += stepY) aCanvas.Line({0, int32_t(y)}, {int32_t(lw), int32_t(y)});
        return;
    }
    // Doubling both steps quarters the count: 1000 by 1000 points become 500 by 500, which is
    // under the limit of 262144.
    while ((lw / stepX) * (lh / stepY) > kMaxGridPoints) {
        stepX *= 2;
        stepY *= 2;
    }
    // A point is the one pixel its position maps to.
    aCanvas.SetBrush({TCanvasBrushStyle::bsSolid, color});
    for (int64_t y = stepY; y < lh; y += stepY) {
        // The rectangle ends where the next pixel begins. With 1000 hundredths on 100 pixels, a
        // point at 20 lies on pixel 2 and is filled up to 25, where pixel 3 starts.
        const int32_t bottom = FirstHundredthAt(HundredthsToScreenY(int32_t(y)) + 1, sh, lh);
        for (int64_t x = stepX; x < lw; x += stepX) {
            const int32_t right = FirstHundredthAt(HundredthsToScreenX(int32_t(x)) + 1, sw, lw);
            aCanvas.FillRect({int32_t(x), int32_t(y), right, bottom});
        }
    }
}

// aRect is in the canvas's hundredths, aBorder in pixels. The marker needs no canvas and is added
// before that check.
void TZVEditor::DrawSelectionMarks(bool aSelected, bool aShowMark, TZVSelType aSelType, uint16_t aAngle,
                                   const TZVIntRect& aRect, const TZVIntRect& aBorder, bool aCrossed) {
    const TZVIntRect& b = aBorder;
    if (aShowMark && ShowMarks && fLab) {
        // The mark's corner turns with the angle: top left, bottom left, bottom right, top right.
        // The 8 leaves a mark 7 pixels wide one pixel short of the far side.
        TZVIntPoint at{b.Left + 1, b.Top + 1};
        if (aAngle == 90) at = {b.Left + 1, b.Bottom - 8};
        if (aAngle == 180) at = {b.Right - 8, b.Bottom - 8};
        if (aAngle == 270) at = {b.Right - 8, b.Top + 1};
        fLab->AddMarker(1, at, aSelected);
    }
    if (!fLabCanvas) return;
    TCanvas& canvas = *fLabCanvas;
    canvas.SetBrush({TCanvasBrushStyle::bsClear, 0});
    if (aSelected) DrawOutline(aSelType, aAngle, aRect, aBorder);
    if (!aCrossed) return;
    const TZVIntRect& o = aRect;
    canvas.SetPen({TCanvasPenStyle::psSolid, 0, kCrossColor});
    canvas.Line({o.Left, o.Top}, {o.Right, o.Bottom});
    canvas.Line({o.Right, o.Top}, {o.Left, o.Bottom});
}

// The caller has checked fLabCanvas.
void TZVEditor::DrawOutline(TZVSelType aSelType, uint16_t aAngle, const TZVIntRect& aRect, const TZVIntRect& aBorder) {
    TCanvas& canvas = *fLabCanvas;
    const bool dotted = SelectStyle == TZVSelectStyle::ssDotRect || SelectStyle == TZVSelectStyle::ssDotLines;
    const TColor color = SelectedCount() < 2 ? SelColor : SelMultiColor;
    canvas.SetPen({dotted ? TCanvasPenStyle::psDot : TCanvasPenStyle::psSolid, 0, ResolveCanvasColor(color)});
    const int32_t l = aRect.Left, t = aRect.Top, r = aRect.Right, bo = aRect.Bottom;
    if (SelectStyle == TZVSelectStyle::ssRect || SelectStyle == TZVSelectStyle::ssDotRect) {
        canvas.Polyline({{l, t}, {r, t}, {r, bo}, {l, bo}, {l, t}});
    } else {
        // The lines overshoot the corners by a fifth of the shorter side: 1000 by 500 gives 100.
        const int32_t e = std::min(ZVRectWidth(aRect), ZVRectHeight(aRect)) / 5;
        const int32_t l0 = ZVClamp32(int64_t{l} - e), r0 = ZVClamp32(int64_t{r} + e);
        const int32_t t0 = ZVClamp32(int64_t{t} - e), b0 = ZVClamp32(int64_t{bo} + e);
        canvas.Line({l0, t}, {r0, t});
        canvas.Line({l0, bo}, {r0, bo});
        canvas.Line({l, t0}, {l, b0});
        canvas.Line({r, t0}, {r, b0});
    }
    DrawHandles(aSelType, aAngle, aBorder);
}

void TZVEditor::DrawHandles(TZVSelType aSelType, uint16_t aAngle, const TZVIntRect& aFrame) {
    if (!fLab) return;
    const int32_t l = aFrame.Left, t = aFrame.Top, r = aFrame.Right, b = aFrame.Bottom;
    const int32_t cx = ZVClamp32(l + (int64_t{r} - l) / 2), cy = ZVClamp32(t + (int64_t{b} - t) / 2);
    const auto corner = [](TZVIntPoint aP) { return TZVIntPoint{aP.X - 3, aP.Y - 3}; };
    // Seven pixels square around the point, right and bottom exclusive: 10 gives 7 to 14.
    const auto handle = [](TZVIntPoint aP) { return TZVIntRect{aP.X - 3, aP.Y - 3, aP.X + 4, aP.Y + 4}; };
    const auto pair = [&](uint16_t aKind, TZVIntPoint aA, TZVIntPoint aB) {
        fLab->AddSelectMark(aKind, corner(aA), corner(aB));
    };
    const bool several = SelectedCount() > 1;
    if (aSelType != TZVSelType::stRect && aSelType != TZVSelType::stRectText) return;
    // Several selected elements get marks at their side centres but no entries in R.
    if (several) {
        pair(3, {l, cy}, {r, cy});
        pair(3, {cx, t}, {cx, b});
        return;
    }
    std::array<TZVIntRect, 8>& R = fBackLab->R;
    if (aSelType == TZVSelType::stRect) {
        // The order fixes what each index of R means: left, right, top, bottom, then the corners.
        // The pairs below rely on it too.
        const TZVIntPoint points[8] = {{l, cy}, {r, cy}, {cx, t}, {cx, b}, {l, t}, {r, t}, {l, b}, {r, b}};
        for (size_t i = 0; i < 8; ++i) R[i] = handle(points[i]);
        pair(2, points[0], points[1]);
        pair(2, points[2], points[3]);
        pair(2, points[4], points[5]);
        pair(2, points[6], points[7]);
        return;
    }
    // A text's width handle on the side it runs to: R2, R3, R1 or R4.
    size_t index = 0;
    TZVIntPoint at;
    switch (aAngle) {
        case 0:
            index = 1;
            at = {r, cy};
            break;
        case 90:
            index = 2;
            at = {cx, t};
            break;
        case 180:
            index = 0;
            at = {l, cy};
            break;
        case 270:
            index = 3;
            at = {cx, b};
            break;
        default: return;
    }
    R[index] = handle(at);
    // One handle, passed as both ends of the pair.
    pair(4, at, at);
}
