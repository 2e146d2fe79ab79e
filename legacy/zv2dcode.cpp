/*
 * Holds the module size, margins and ratio of a two-dimensional code in hundredths and draws its
 * grid of modules. The size setters work out width and height together, leave early when neither
 * changes, and otherwise record the undo step, store, refresh the inspector and report the change.
 * A ratio above zero links the two sizes, so setting one moves the other. Drawing takes the grid
 * from fRows and fCols and asks a callback which modules are dark.
 */
#include "legacy/zv2dcode.h"

#include "legacy/zvbaselab.h"
#include "platform/binary_stream.h"
#include "platform/canvas.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kMinModuleWidth = 20;
constexpr int32_t kMinRowHeight = 26;

// The minimum is applied last, so zero and negative input end at aMin; 0.1 mm is 10 hundredths and
// becomes 20 as a module width.
int32_t Millimetres(float aValue, int32_t aMin) { return std::max(ZVClamp32(ZVToHundredths(aValue)), aMin); }

// The clamp comes first because converting a value beyond the int64_t range is undefined.
// Fractions are cut toward zero: 37.5 gives 37.
int32_t Truncated(long double aValue) { return ZVClamp32(int64_t(std::trunc(std::clamp(aValue, -1e18L, 1e18L)))); }

}  // namespace

template <class Base>
float TZV2DCode<Base>::BarWidth() const {
    return float(ZVFromHundredths(fBWidth));
}

template <class Base>
void TZV2DCode<Base>::SetBarWidth(float aValue) {
    const int32_t width = Millimetres(aValue, kMinModuleWidth);
    const bool tied = !SquareModules() && fRatio > 0;
    // Square modules copy the width, tied ones multiply it by fRatio / 100, others keep their
    // height. With fRatio at 250, a width of 30 gives a height of 75.
    const int32_t height = SquareModules() ? width : tied ? Truncated(fRatio / 100.0L * width) : fBHeight;
    if (width == fBWidth && height == fBHeight) return;
    // Recorded while the fields still hold the old sizes; step lives until the setter returns.
    const TZVHostCallsWait step = this->RecordUndo();
    fBWidth = width;
    fBHeight = height;
    if (tied) this->Owner().RefreshInspectorRow(QStringLiteral("BHeight"));
    this->Owner().RefreshInspectorRow(QStringLiteral("BarWidth"));
    this->Repaint(QStringLiteral("BarWidth"));
    this->Changed();
}

template <class Base>
float TZV2DCode<Base>::BHeight() const {
    return float(ZVFromHundredths(fBHeight));
}

template <class Base>
void TZV2DCode<Base>::SetBHeight(float aValue) {
    const int32_t height = Millimetres(aValue, kMinRowHeight);
    // The inverse of the tie in SetBarWidth: with fRatio at 250, a height of 75 gives a width of
    // 30.
    const int32_t width = fRatio > 0 ? Truncated(height / (fRatio / 100.0L)) : fBWidth;
    if (width == fBWidth && height == fBHeight) return;
    const TZVHostCallsWait step = this->RecordUndo();
    fBHeight = height;
    fBWidth = width;
    if (fRatio > 0) this->Owner().RefreshInspectorRow(QStringLiteral("BarWidth"));
    this->Owner().RefreshInspectorRow(QStringLiteral("BHeight"));
    this->Repaint(QStringLiteral("BHeight"));
    this->Changed();
}

template <class Base>
float TZV2DCode<Base>::Ratio() const {
    return float(fRatio) / 100.0f;
}

template <class Base>
void TZV2DCode<Base>::SetRatio(float aValue) {
    const bool tied = aValue > 0;
    // Zero and negative values are stored as 0, the untied state, and leave the height alone; 2.5
    // is stored as 250.
    const int32_t ratio = tied ? Truncated(aValue * 100.0L) : 0;
    // Uses aValue and not the truncated ratio, so further decimals count: 1.258 with a width of
    // 200 gives 251, while the stored 125 would give 250.
    const int32_t height = tied ? Truncated(static_cast<long double>(aValue) * fBWidth) : fBHeight;
    if (ratio == fRatio && height == fBHeight) return;
    const TZVHostCallsWait step = this->RecordUndo();
    fRatio = ratio;
    fBHeight = height;
    // Untying changes no size, so there is nothing to redraw.
    if (tied) {
        this->Owner().RefreshInspectorRow(QStringLiteral("BHeight"));
        this->Repaint(QStringLiteral("Ratio"));
    }
    this->Changed();
}

template <class Base>
float TZV2DCode<Base>::LeftMargin() const {
    return this->ToUnits(fLeftMargin);
}

template <class Base>
void TZV2DCode<Base>::SetLeftMargin(float aValue) {
    this->SetProperty(fLeftMargin, this->ToHundredths(aValue), "LeftMargin");
}

template <class Base>
float TZV2DCode<Base>::TopMargin() const {
    return this->ToUnits(fTopMargin);
}

template <class Base>
void TZV2DCode<Base>::SetTopMargin(float aValue) {
    this->SetProperty(fTopMargin, this->ToHundredths(aValue), "TopMargin");
}

template <class Base>
void TZV2DCode<Base>::ReadSizes(TBinaryReader& aReader) {
    // The record tells its fields apart by position alone, so this order must stay that of
    // WriteSizes.
    fBWidth = aReader.ReadInt32();
    fBHeight = aReader.ReadInt32();
    fLeftMargin = aReader.ReadInt32();
    fTopMargin = aReader.ReadInt32();
    fRatio = aReader.ReadInt32();
}

template <class Base>
void TZV2DCode<Base>::WriteSizes(TBinaryWriter& aWriter) const {
    aWriter.WriteInt32(fBWidth);
    aWriter.WriteInt32(fBHeight);
    aWriter.WriteInt32(fLeftMargin);
    aWriter.WriteInt32(fTopMargin);
    aWriter.WriteInt32(fRatio);
}

template <class Base>
void TZV2DCode<Base>::DrawModules(TCanvas& aCanvas, TZVIntPoint aPos, TZVDrawType aDrawType, bool aShowMark,
                                  const std::function<bool(int32_t, int32_t)>& aDark) {
    const TZVIntPoint o = this->Offset(aPos, this->P1);
    // Widened to 64 bits before multiplying, since columns times module width can pass 32 bits.
    // With 21 columns of 30 and a margin of 300 the width is 600 + 630 = 1230.
    const int64_t width = 2 * int64_t{fLeftMargin} + int64_t{fCols} * fBWidth;
    const int64_t height = 2 * int64_t{fTopMargin} + int64_t{fRows} * fBHeight;
    this->FillCodeBackground(aCanvas, o, width, height);
    aCanvas.SetBrush({TCanvasBrushStyle::bsSolid, this->Color()});
    // No outline, which would spill over into neighbouring modules.
    aCanvas.SetPen({TCanvasPenStyle::psClear, 0, this->Color(), false});
    int64_t y = int64_t{o.Y} + fTopMargin;
    for (int32_t r = 0; r < fRows; ++r, y += fBHeight) {
        int64_t x = int64_t{o.X} + fLeftMargin;
        for (int32_t c = 0; c < fCols; ++c, x += fBWidth)
            if (aDark(r, c))
                this->FillTurned(aCanvas, o,
                                 {ZVClamp32(x), ZVClamp32(y), ZVClamp32(x + fBWidth), ZVClamp32(y + fBHeight)});
    }
    if (aDrawType == TZVDrawType::tdLab)
        this->FinishCode(aCanvas, width, height, aShowMark, {fLeftMargin, fTopMargin}, true);
}

template <class Base>
void TZV2DCode<Base>::DrawNoSymbol(TCanvas& aCanvas, TZVIntPoint aPos, TZVDrawType aDrawType) {
    this->DrawInvalidCode(aCanvas, aPos, aDrawType, fBHeight, 10);
}

// The member bodies are not in the header, so a further Base needs its own line here or its users
// will not link.
template class TZV2DCode<TZVData>;
template class TZV2DCode<TZVBaseEx1D>;
