/*
 * Measures a caption at its unscaled font height, then passes the scaled sizes to KZVArrowTextPos,
 * which places it along the line.
 */
#include "component/kzv_vcl_types_caption.h"

#include "component/kzv_vcl_types_calc.h"
#include "core/kzv_utils_layout.h"

#include <algorithm>
#include <limits>

namespace {

// Multiplies in 64 bits and saturates: 2000000 * 2000 gives 2147483647 instead of overflowing.
int32_t ScaledCaption(int32_t aValue, int32_t aScale) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{aValue} * aScale, -kMax, kMax));
}

}  // namespace

TKZVCaption KZVPlaceCaption(const QString& aText, const QString& aFontName, bool aBold, bool aItalic, int32_t aHeight,
                            int32_t aScale, const TKZVPto& aA, const TKZVPto& aB, TKZVTextPos aTextPos) {
    TKZVCaption c;
    int32_t width = 0;
    GdiTextExtent(aText, aFontName, aBold, aItalic, aHeight, width, c.Ascent, c.Descent);
    c.Width = ScaledCaption(width, aScale);
    // Only the width is stored scaled; Ascent and Descent stay unscaled in the result and are
    // scaled just for this call.
    KZVArrowTextPos(ScaledCaption(aHeight, aScale), c.Width, ScaledCaption(c.Ascent, aScale), aA.bX, aA.bY, aB.bX,
                    aB.bY, ScaledCaption(c.Descent, aScale), aTextPos, c.Gap1.bX, c.Gap1.bY, c.Gap2.bX, c.Gap2.bY,
                    c.TxtX, c.TxtY, c.PTxtX, c.PTxtY, c.Angle);
    return c;
}
