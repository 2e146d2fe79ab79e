/*
 * Measures text for the current thread and turns it into positioned lines. FontSettings selects a
 * font and caches its metrics in a thread-local state, which CalcTxtSize, CalcTxtPts and
 * CalcFlowTxtPoints then read, so a font must be selected first. The line-breaking routines
 * describe their box in a TKZVWrapBox, let KZVWrapText fill the lines and shift them vertically
 * afterwards. GdiTextExtent and CalcCanvasTxtPts bring their own font and leave the selected one
 * alone.
 */
#include "component/kzv_vcl_types_calc.h"

#include "component/kzv_vcl_types_draw.h"
#include "component/kzv_vcl_types_flowtext.h"
#include "component/kzv_vcl_types_wrap.h"
#include "core/kzv_round.h"
#include "platform/text_measurer_qt.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>

namespace {

struct TFontKey {
    QString Face;  // compared with case
    // Part of the key, so the same face at another height is measured anew.
    int32_t Height = 0;
    bool Bold = false;
    bool Italic = false;
    bool operator==(const TFontKey&) const = default;
};

struct TFontResults {
    // LineHeight repeats the height asked for; the other three are measured at that height.
    int32_t Ascent = 0, Descent = 0, Underline = 0, LineHeight = 0;
    double Ratio = 1;
};

// Set is borrowed and takes precedence; Qt is owned and made on demand. Results and Font belong to
// Key, and an empty Key means that no font is selected.
struct TCalcState {
    TTextMeasurer* Set = nullptr;
    std::unique_ptr<TQtTextMeasurer> Qt;
    std::optional<TFontKey> Key;
    TFontResults Results;
    TCanvasFont Font;
};

TCalcState& State() {
    thread_local TCalcState state;
    return state;
}

// The height comes from aHeight, not from the key, because callers need both signs: negative asks
// for a character height, positive for a cell height.
TCanvasFont FontOf(const TFontKey& aKey, int32_t aHeight) {
    TCanvasFont font;
    font.Face = aKey.Face;
    font.Height = aHeight;
    font.Weight = aKey.Bold ? 700 : 400;
    font.Italic = aKey.Italic;
    return font;
}

}  // namespace

TTextMeasurer& TKZVCalc::Measurer() {
    TCalcState& state = State();
    if (state.Set) return *state.Set;
    if (!state.Qt) state.Qt = std::make_unique<TQtTextMeasurer>();
    return *state.Qt;
}

// The selected font is dropped because its cached metrics came from the former measurer. Null
// returns the thread to its Qt measurer.
void TKZVCalc::SetMeasurer(TTextMeasurer* aMeasurer) {
    State().Set = aMeasurer;
    Reset();
}

void TKZVCalc::Reset() {
    State().Key.reset();
    State().Results = {};
}

// The font is measured at its character height, then at its cell height: the
// cell font is the one kept, and the ratio of the two heights says how much
// larger than its line a font must be asked for.
void TKZVCalc::FontSettings(const QString& aFont, int32_t fHeight, bool fB, bool fI, int32_t& oAsc, int32_t& oDes,
                            int32_t& oUnd, int32_t& oLh, double& oRatio) {
    TCalcState& state = State();
    const TFontKey key{aFont, fHeight, fB, fI};
    if (state.Key != key) {
        TTextMeasurer& measurer = Measurer();
        // The character height of the opposite sign; the lowest height has no opposite in 32 bits.
        const TTextMetrics character = measurer.Metrics(FontOf(key, -std::max(fHeight, -INT32_MAX)));
        state.Font = FontOf(key, fHeight);
        const TTextMetrics cell = measurer.Metrics(state.Font);
        // Example: ascent plus descent of 6000 at character height and 5000 at cell height give a
        // ratio of 5000 / 6000 = 0.83. A sum of zero gives 1 instead of a division by zero.
        const int64_t c1 = int64_t(character.Ascent) + character.Descent;
        state.Results = TFontResults{cell.Ascent, cell.Descent, cell.Underline, fHeight,
                                     c1 > 0 ? double(int64_t(cell.Ascent) + cell.Descent) / double(c1) : 1.0};
        state.Key = key;
    }
    oAsc = state.Results.Ascent;
    oDes = state.Results.Descent;
    oUnd = state.Results.Underline;
    oLh = state.Results.LineHeight;
    oRatio = state.Results.Ratio;
}

int32_t TKZVCalc::CalcTxtSize(const QString& txt) {
    TCalcState& state = State();
    // Reset leaves state.Font in place, so the key alone tells whether that font may be used.
    if (!state.Key) return 0;
    return Measurer().Width(state.Font, txt);
}

int32_t TKZVCalc::CalcTxtPts(const QString& txt, TxtLines& fTxt, int32_t mWidth, int32_t mHeight, int32_t aPadH,
                             int32_t aPadV, TKZVHorzAlign hAlign, TKZVVertAlign vAlign, float Inter) {
    fTxt.clear();
    // An empty text answers 0 even when the box has a fixed height.
    if (txt.isEmpty()) return 0;
    const int64_t lh = KZVRound(double(State().Results.LineHeight) * Inter);
    TKZVWrapBox box;
    box.Columns = mWidth;
    box.Limit = mHeight;
    box.FirstY = box.PadV = aPadV;
    box.LineHeight = lh;
    box.Width = [](const QString& aText) -> int64_t { return CalcTxtSize(aText); };
    box.Place = [&](int64_t, int64_t w) -> int64_t {
        switch (hAlign) {
            case TKZVHorzAlign::haLeft: return aPadH;
            case TKZVHorzAlign::haCenter: return (mWidth - w) / 2;
            case TKZVHorzAlign::haRight: return int64_t{mWidth} + aPadH - w;
            case TKZVHorzAlign::haJustify: break;
        }
        return 0;
    };
    const int64_t y = KZVWrapText(txt, fTxt, box);
    if (mHeight > 0) KZVAlignLines(fTxt, mHeight, lh, aPadV, vAlign);
    // y is taken as the top of the last row, so a free height adds that row and the bottom
    // padding.
    return int32_t(mHeight > 0 ? mHeight : y + lh + aPadV);
}

int32_t TKZVCalc::CalcFlowTxtPoints(const QString& txt, TxtLines& fTxt, int32_t mWidth, int32_t mHeight, int32_t,
                                    int32_t aPadV, TKZVFlowType aFlowType, float aInter) {
    fTxt.clear();
    if (txt.isEmpty()) return 0;
    const int64_t lh = KZVRound(double(State().Results.LineHeight) * aInter);
    // The width of one "c" serves as the side margin that several shapes subtract.
    const TKZVWrapBox box = KZVFlowWrapBox(aFlowType, mWidth, mHeight, lh, CalcTxtSize(QStringLiteral("c")), aPadV,
                                           [](const QString& aText) -> int64_t { return CalcTxtSize(aText); });
    const int64_t y = KZVWrapText(txt, fTxt, box);
    KZVCentreFlowLines(aFlowType, fTxt, box, CalcTxtSize(txt));
    // Limit can be lower than mHeight: a document shape 15000 wide and 10000 high ends its text at
    // 10000 - 15000 / 15 = 9000, and 9000 is the answer.
    return int32_t(box.Limit > 0 ? box.Limit : y + lh);
}

void GdiTextExtent(const QString& aText, const QString& aFontName, bool aBold, bool aItalic, int32_t aHeight,
                   int32_t& aWidth, int32_t& aAscent, int32_t& aDescent) {
    // The negated height selects the font by its character height.
    const TCanvasFont font = FontOf(TFontKey{aFontName, aHeight, aBold, aItalic}, -aHeight);
    TTextMeasurer& measurer = TKZVCalc::Measurer();
    const TTextMetrics metrics = measurer.Metrics(font);
    aWidth = measurer.Width(font, aText);
    aAscent = metrics.Ascent;
    aDescent = metrics.Descent;
}

int32_t TKZVCalc::CalcCanvasTxtPts(const QString& aText, TKZVDraw& aDrw, TxtLines& aLines, bool aDecHeight, bool,
                                   TKZVVertAlign vAlign, TKZVHorzAlign hAlign, float aLineHeight, int32_t aWidth,
                                   int32_t aHeight) {
    aLines.clear();
    if (aText.isEmpty()) return 0;
    TTextMeasurer& measurer = aDrw.aG->Measurer();
    // At least one pixel, so that a tiny line height cannot round to rows of no height.
    const int64_t lh = std::max<int64_t>(1, KZVRound(aLineHeight));
    TKZVWrapBox box;
    box.Columns = aWidth;
    box.Limit = aHeight;
    box.LineHeight = lh;
    box.Width = [&](const QString& t) -> int64_t { return KZVRound(DeviceTextWidth(measurer, aDrw.aF, t)); };
    box.Place = [&](int64_t, int64_t w) -> int64_t {
        if (hAlign == TKZVHorzAlign::haCenter) return (aWidth - w) / 2;
        if (hAlign == TKZVHorzAlign::haRight) return aWidth - w;
        return 0;
    };
    const int64_t y = KZVWrapText(aText, aLines, box);
    if (aLines.empty()) return 0;
    // Centres only when there is room to spare: with aHeight 200, y 60 and lh 20 every line drops
    // by 60, leaving 60 above and 60 below. Taller text stays at the top.
    if (!aDecHeight && vAlign == TKZVVertAlign::vaCenter && aHeight > y + lh)
        for (TKZVTxtInf& line : aLines) line.bY += (aHeight - y - lh) / 2;
    else if (!aDecHeight && vAlign == TKZVVertAlign::vaBottom)
        KZVAlignLines(aLines, aHeight, lh, 0, vAlign);
    // y predates the vertical shift, so this is the height of the text, not the position of its
    // lower edge.
    return int32_t(y + lh);
}
