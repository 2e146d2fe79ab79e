#include "component/kzv_vcl_flow.h"

#include "component/kzv_vcl_types_calc.h"
#include "core/kzv_base_label.h"

TKZVFlow::TKZVFlow(TKZVBaseLabel& aOwner, bool aPreview) : TKZVBaseFlow(aOwner, aPreview) {}

void TKZVFlow::CalcSize(int16_t aLevel) {
    TKZVBaseFlow::CalcSize(aLevel);
    TKZVCalc::FontSettings(fFont.Name, fFont.Height, fFont.Bold, fFont.Italic, fAscent, fDescent, fPosUnderline,
                           fLineSize, fRatio);
    const auto width = static_cast<int32_t>(WidthScaled() - 2 * int64_t{fPaddingX});
    const auto height = static_cast<int32_t>(HeightScaled() - 2 * int64_t{fPaddingY});
    TKZVCalc::CalcFlowTxtPoints(fText, aTxtPoints, width, height, fPaddingX, fPaddingY, fFlowType, fInterline);
}
