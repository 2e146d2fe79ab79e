/*
 * Fits text into flowchart shapes. KZVFlowWrapBox turns the geometry of a TFlowShape into the
 * limits and callbacks of a wrap box; once the text is wrapped with it, KZVCentreFlowLines moves
 * the rows to the middle of the height.
 */
#include "component/kzv_vcl_types_flowtext.h"

#include "core/kzv_round.h"

#include <algorithm>
#include <cmath>

namespace {

using enum TKZVFlowType;

// A flowchart shape W wide and H high as its text sees it: where rows start
// and end, how wide each row may be and where it stands.
class TFlowShape {
public:
    // t, a fifteenth of the width, is the inset of the document and predefined shapes; m is the
    // side margin of one letter.
    TFlowShape(TKZVFlowType aType, int64_t aW, int64_t aH, int64_t aLineHeight, int64_t aLetter)
        : fType(aType), W(aW), H(aH), lh(aLineHeight), m(aLetter), t(aW / 15) {}

    int64_t FirstY() const {
        switch (fType) {
            case ftMultiDocument: return t;
            case ftDatabase: return H / 20;
            case ftManualInput: return Whole(double(H) / 8);
            default: return 0;
        }
    }
    int64_t Bottom() const { return fType == ftDocument || fType == ftMultiDocument ? H - t : H; }
    // Exactly the shapes whose Usable width depends on y.
    bool PerRow() const {
        return fType == ftTerminator || fType == ftDecision || fType == ftPreparation || fType == ftEllipse ||
               fType == ftStart;
    }

    int64_t Usable(int64_t y) const {
        const double half = double(H) / 2;
        // Measured at the row's outer edge, where these shapes are narrower, so the whole row
        // fits. Example: a decision with W 8000, H 4000, lh 500 and m 100 has u = 1000 at y 1000
        // and allows 4000 - 100 = 3900.
        const double u = double(Edge(y));
        switch (fType) {
            case ftTerminator: {
                // Chord of the round ends, of radius H / 2; the max keeps a row outside the shape
                // from taking the root of a negative number.
                const double chord = half * half - (half - u) * (half - u);
                return W - H + Whole(2 * std::sqrt(std::max(0.0, chord)));
            }
            case ftDecision: return Whole(2 * u * (double(W) / 2) / half) - m;
            // Grows from half the width at the top or bottom edge to the full width at mid-height,
            // less m.
            case ftPreparation: return Whole(2 * u * (double(W) / 4) / half) + W / 2 - m;
            case ftEllipse: {
                const double s = std::clamp((half - u) / half, -1.0, 1.0);
                return Whole(2 * std::cos(std::asin(s)) * double(W) / 2) - m;
            }
            case ftStart: return Whole(2 * u * (double(W) / 8) / half) + W - W / 4 - m;
            case ftMultiDocument: return W - t;
            case ftData: return W - W / 8 - m;
            case ftPredefined: return W - 2 * t;
            case ftManualOperation: return W - W / 4;
            case ftStep:
            case ftEnd: return W - W / 8 - 2 * m;
            default: return W;
        }
    }

    int64_t Place(int64_t y, int64_t w) const {
        const double eighth = double(W) / 8;
        switch (fType) {
            // The slanted left side starts at W / 8 and reaches 0 at the bottom: W 8000, H 4000
            // and y 1000 give 750.
            case ftData: return KZVRound(InRange(eighth - double(y) * eighth / double(H))) + (Usable(y) - w) / 2;
            case ftStep:
            case ftEnd: {
                // The left side cuts in deepest, by W / 8, at mid-height, so the row edge nearer
                // the middle decides.
                const double s = Upper(y) ? double(y + lh) : double(std::abs(H - y));
                return KZVRound(InRange(s * eighth / (double(H) / 2))) + (Usable(y) - w) / 2;
            }
            default: return (W - w) / 2;
        }
    }

private:
    // A shape without height divides by zero: its rows get no room (or all of it), never beyond 32 bits.
    static double InRange(double v) { return std::clamp(v, double(INT32_MIN), double(INT32_MAX)); }
    // NaN is caught first because converting it to an integer is undefined.
    static int64_t Whole(double v) { return std::isnan(v) ? 0 : int64_t(std::trunc(InRange(v))); }
    bool Upper(int64_t y) const { return 2 * y + lh <= H; }
    // From the row's outer edge to the nearer horizontal edge of the shape.
    int64_t Edge(int64_t y) const { return Upper(y) ? y : H - (y + lh); }

    TKZVFlowType fType;
    int64_t W, H, lh, m, t;
};

}  // namespace

TKZVWrapBox KZVFlowWrapBox(TKZVFlowType aType, int64_t aW, int64_t aH, int64_t aLineHeight, int64_t aLetter,
                           int64_t aPadV, std::function<int64_t(const QString&)> aWidth) {
    const TFlowShape shape(aType, aW, aH, aLineHeight, aLetter);
    TKZVWrapBox box;
    box.Columns = shape.Usable(0);
    box.Limit = shape.Bottom();
    box.FirstY = shape.FirstY();
    box.LineHeight = aLineHeight;
    box.PadV = aPadV;
    box.Width = std::move(aWidth);
    // The callbacks copy the shape, since the box outlives this function.
    if (shape.PerRow()) box.RowWidth = [shape](int64_t y) { return shape.Usable(y); };
    box.Place = [shape](int64_t y, int64_t w) { return shape.Place(y, w); };
    return box;
}

void KZVCentreFlowLines(TKZVFlowType aType, TxtLines& aLines, const TKZVWrapBox& aBox, int64_t aTextWidth) {
    const auto rows = static_cast<int64_t>(aLines.size());
    if (rows == 0 || aBox.Limit <= 0) return;
    if (rows == 1) {
        TKZVTxtInf& row = aLines.front();
        row.bY = aBox.Limit / 2 - aBox.LineHeight / 2;
        // The row has moved vertically, and in these shapes its left position depends on y.
        if (aType == ftData || aType == ftStep || aType == ftEnd) row.bX = aBox.Place(row.bY, aTextWidth);
        return;
    }
    if (aType == ftTerminator || aType == ftDecision) return;
    // Spare height is split evenly: limit 4000, three rows of 500 and padding 100 leave 2300, so
    // rows drop by 1150. Overfull text stays put.
    if (const int64_t d = aBox.Limit - rows * aBox.LineHeight - 2 * aBox.PadV; d > 0)
        for (TKZVTxtInf& row : aLines) row.bY += KZVRound(double(d) / 2);
}
