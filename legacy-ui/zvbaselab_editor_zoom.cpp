/*
 * Turns the zoom setting into a factor and a pixel size for the drawing surface, and converts
 * between label hundredths, pixels and the label's units. ZoomIn and ZoomOut pick a step and hand
 * it to SetZoom, which runs ApplyZoom and then rebuilds the reference lines and refreshes the
 * editor. ApplyZoom works out the size, shrinks it to the buffer's bounds and resizes the surface.
 * The conversions read the surface's actual size, so they hold only once that resize is done.
 */
#include "legacy-ui/zvbaselab_backlab.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy-ui/zvbaselab_scroll.h"
#include "legacy-ui/zvrulers_ruler.h"
#include "legacy/zvbaselab.h"

#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {

// The box less the surface's offset and filler on both sides; with a
// vertical scroll bar, its width as well.
constexpr int32_t kFitMargin = 28;
constexpr int32_t kFitMarginWithBar = 46;
// Height of the scroll box that a surface fitted by width must leave free.
constexpr int32_t kBarRoom = 16;
// Without a document the surface shows a label this size at 100 %.
constexpr double kBlankWidth = 300;
constexpr double kBlankHeight = 200;
// The surface's back buffer stays within these, whatever the label's size.
constexpr int64_t kMaxSide = 16384;
// 33,554,432 pixels, reached for instance by 8192 x 4096, so two sides within kMaxSide can still
// be too large together.
constexpr int64_t kMaxArea = int64_t{1} << 25;

// Zoom out from a fitted factor: the step below the one the factor reached.
struct TZoomOutRow {
    // Rows are tried from the top and the first match wins, so From must not rise down the table.
    double From;
    bool Above;  // the factor must exceed From, else reach it
    TZVZoom Step;
};

// clang-format off
constexpr TZoomOutRow kZoomOut[] = {
    {5, true, TZVZoom::zm500},    {4.5, true, TZVZoom::zm450},   {4.5, false, TZVZoom::zm400},
    {4, false, TZVZoom::zm350},   {3.5, false, TZVZoom::zm300},  {3, false, TZVZoom::zm250},
    {2.5, false, TZVZoom::zm200}, {2, false, TZVZoom::zm175},    {1.75, false, TZVZoom::zm150},
    {1.5, false, TZVZoom::zm125}, {1.25, false, TZVZoom::zm100}, {1, false, TZVZoom::zm75},
    {0.5, false, TZVZoom::zm50},
};
// clang-format on

bool Fixed(TZVZoom aZoom) { return aZoom <= TZVZoom::zm500; }

// The factor that brings a surface of aW x aH within the bounds; 1 or more when it is.
long double Shrink(int64_t aW, int64_t aH) {
    // The area needs a square root because the factor acts on both sides. For 20000 x 1000 the
    // width decides: 16384 / 20000 = 0.8192.
    return std::min(
        {(long double)kMaxSide / aW, (long double)kMaxSide / aH, std::sqrt((long double)kMaxArea / (aW * aH))});
}

// At least one pixel, so that later divisions by a side are defined. The upper bound of 2^28 keeps
// the product of two sides in Shrink within 64 bits.
int64_t Nearest(long double aX) { return std::clamp<int64_t>(ZVRoundEven(aX), 1, kMaxSide * kMaxSide); }

}  // namespace

int32_t TZVEditor::LabelWidth() const { return fLab ? fLab->Measure().WidthHundredths() : 0; }
int32_t TZVEditor::LabelHeight() const { return fLab ? fLab->Measure().HeightHundredths() : 0; }

void TZVEditor::SizeSurface(int32_t aWidth, int32_t aHeight) {
    fBackLab->SetBufferSize(0, 0);
    fBackLab->SetBufferSize(aWidth, aHeight);
    fBackLab->resize(aWidth, aHeight);
    // The far edges of the surface within the client. The right strip stops at bottom and the
    // lower strip runs the full width, so the corner belongs to the lower one.
    const int32_t right = ZVSurfaceOffset + aWidth, bottom = ZVSurfaceOffset + aHeight;
    fClient->resize(right + ZVSurfaceOffset, bottom + ZVSurfaceOffset);
    fRightMargin->setGeometry(right, 0, ZVSurfaceOffset, bottom);
    fBotMargin->setGeometry(0, bottom, right + ZVSurfaceOffset, ZVSurfaceOffset);
}

void TZVEditor::ApplyZoom(bool aResetScroll) {
    // Drawing is off while surface, factor and rulers are changed one after the other, and on
    // again at the end.
    Draw = false;
    ZoomChanged = true;
    fFactor = 0;
    LayoutChildren();  // a hidden editor hears of its new size only once shown
    const long double lw = LabelWidth(), lh = LabelHeight();
    const long double blankW = fLab ? lw : kBlankWidth, blankH = fLab ? lh : kBlankHeight;
    // Pixels of the label at factor aF.
    const auto sizeAt = [&](long double aF, int64_t& aW, int64_t& aH) {
        if (fLab) {
            // An inch has 2540 hundredths: a label 10000 wide at 96 pixels per inch and factor 1
            // gives 377.95, so 378 pixels.
            aW = Nearest(aF * lw * fDPIX / 2540);
            aH = Nearest(aF * lh * fDPIY / 2540);
        } else {
            aW = std::clamp<int64_t>(int64_t(aF * kBlankWidth), 1, kMaxSide);
            aH = std::clamp<int64_t>(int64_t(aF * kBlankHeight), 1, kMaxSide);
        }
    };
    long double f = ZVZoomFactor(fZoom);
    int64_t w = 1, h = 1;
    if (Fixed(fZoom)) {
        sizeAt(f, w, h);
    } else {
        const QSize box = ScrollBoxSize();
        const auto heightFor = [&](int64_t aW) { return Nearest(aW / blankW * blankH); };
        // Width is fitted first. With the blank 300 x 200 label and a 628 x 300 box, w is 600 and
        // h 400, over the 284 allowed. zmWidth then makes room for the vertical bar, giving 582 x
        // 388; another fitted zoom goes by height, giving 408 x 272.
        w = std::max<int64_t>(box.width() - kFitMargin, 1);
        h = heightFor(w);
        if (h > box.height() - kBarRoom) {
            if (fZoom == TZVZoom::zmWidth) {
                w = std::max<int64_t>(box.width() - kFitMarginWithBar, 1);
                h = heightFor(w);
            } else {
                h = std::max<int64_t>(box.height() - kFitMargin, 1);
                w = Nearest(h / blankH * blankW);
            }
        }
        // The factor is taken back from the width, 408 / 300 = 1.36 in that example.
        f = fLab ? w * 2540.0L / (lw * fDPIX) : w / kBlankWidth;
    }
    // Rounding to whole pixels may leave a size just over: shrink again a little.
    for (long double over = Shrink(w, h); over < 1; over = Shrink(w, h)) {
        // At least 0.1 % goes each turn; an excess due to rounding alone could give a factor so
        // near 1 that the size stayed the same.
        f *= std::min(over, 0.999L);
        sizeAt(f, w, h);
    }
    fFactor = double(f);
    SizeSurface(int32_t(w), int32_t(h));
    // The stored positions go to 0 before the bars do, so when the bars return to 0 below
    // TZVBaseScroll sees no change and raises no scroll event.
    fScroll->SetHPos(0);
    fScroll->SetVPos(0);
    TZVDataRuler& data = fRulers.DataRuler();
    data.PutFacUnits(fLab ? fLab->Units() : data.Units(), fFactor);
    for (TZVCustomRuler* ruler : {static_cast<TZVCustomRuler*>(fTopRuler), static_cast<TZVCustomRuler*>(fLeftRuler)}) {
        ruler->SetPosT(-1);
        ruler->SetFirstVal(0);
    }
    if (aResetScroll) {
        fScroll->horizontalScrollBar()->setValue(0);
        fScroll->verticalScrollBar()->setValue(0);
        fTopRuler->Resize();
        fLeftRuler->Resize();
    }
    if (fLab) fLab->BackSurf().NeedPaint = true;
    PaintEle = true;
    PaintSel = true;
    // Emptied because the surface has a new size; SetZoom has them built again after ApplyZoom.
    fBackLab->RefLinesArray.clear();
    fBackLab->RefLinesMove.clear();
    Draw = true;
}

void TZVEditor::SetZoom(TZVZoom aValue) {
    fZoom = aValue;
    ApplyZoom(true);
    fTopRuler->ResetFirstPos();
    fLeftRuler->ResetFirstPos();
    fBackLab->BuildRefLines();
    UpdateEditor(false);
    // ApplyZoom raised this flag; it stays up through UpdateEditor and is lowered last.
    ZoomChanged = false;
}

void TZVEditor::ZoomIn() {
    if (fFactor > 5) return;
    if (Fixed(fZoom)) {
        SetZoom(std::min(TZVZoom(int(fZoom) + 1), TZVZoom::zm500));
        return;
    }
    // Going down from the largest step and overwriting, the loop ends on the lowest step above the
    // fitted factor. If none is above it, zm500 stands.
    TZVZoom step = TZVZoom::zm500;
    for (int i = int(TZVZoom::zm500); i >= 0; --i)
        if (ZVZoomFactor(TZVZoom(i)) > fFactor) step = TZVZoom(i);
    SetZoom(step);
}

void TZVEditor::ZoomOut() {
    if (fFactor < 0.5) return;
    if (Fixed(fZoom)) {
        SetZoom(fZoom == TZVZoom::zm50 ? TZVZoom::zm50 : TZVZoom(int(fZoom) - 1));
        return;
    }
    // A fitted 1.36 passes the 1.5 row and meets 1.25, giving zm100. Exactly 4.5 fails the row
    // that must be exceeded and takes zm400 from the next.
    for (const TZoomOutRow& row : kZoomOut) {
        if (row.Above ? fFactor > row.From : fFactor >= row.From) {
            SetZoom(row.Step);
            return;
        }
    }
}

int32_t TZVEditor::SurfaceWidth() const { return fBackLab->width(); }
int32_t TZVEditor::SurfaceHeight() const { return fBackLab->height(); }

// Uses the surface's real width instead of the factor, so rounding to whole pixels is included: on
// a 10000 wide label shown at 378 pixels, 5000 lands on 189. Without a label the result is 0.
int32_t TZVEditor::HundredthsToScreenX(int32_t aX) const {
    return fLab ? ZVMulDiv(aX, SurfaceWidth(), LabelWidth()) : 0;
}

int32_t TZVEditor::HundredthsToScreenY(int32_t aY) const {
    return fLab ? ZVMulDiv(aY, SurfaceHeight(), LabelHeight()) : 0;
}

int32_t TZVEditor::ScreenToHundredthsX(int32_t aX) const {
    return fLab ? ZVMulDiv(aX, LabelWidth(), SurfaceWidth()) : 0;
}

int32_t TZVEditor::ScreenToHundredthsY(int32_t aY) const {
    return fLab ? ZVMulDiv(aY, LabelHeight(), SurfaceHeight()) : 0;
}

// Multiplying by the factor gives the length these pixels have at factor 1, whatever the zoom. Ten
// pixels on a 10000 wide label shown at 756 pixels and factor 2 give 265, where
// ScreenToHundredthsX gives 132.
int32_t TZVEditor::PixelsToHundredthsX(int32_t aX) const {
    if (!fLab) return 0;
    return ZVClamp32(ZVRoundEven((long double)aX * LabelWidth() * fFactor / SurfaceWidth()));
}

int32_t TZVEditor::PixelsToHundredthsY(int32_t aY) const {
    if (!fLab) return 0;
    return ZVClamp32(ZVRoundEven((long double)aY * LabelHeight() * fFactor / SurfaceHeight()));
}

float TZVEditor::WorldX(int32_t aX) const { return fLab ? float(fLab->HundredthsToUnits(ScreenToHundredthsX(aX))) : 0; }
float TZVEditor::WorldY(int32_t aY) const { return fLab ? float(fLab->HundredthsToUnits(ScreenToHundredthsY(aY))) : 0; }

// Pulls points in the right and lower halves back by one pixel. On a surface 400 wide, 400 becomes
// 399, the last column, while 199 stays.
void TZVEditor::AdjustEdgePoint(TZVIntPoint& aPoint) {
    if (aPoint.X >= SurfaceWidth() / 2) --aPoint.X;
    if (aPoint.Y >= SurfaceHeight() / 2) --aPoint.Y;
}
