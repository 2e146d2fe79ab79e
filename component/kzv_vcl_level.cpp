#include "component/kzv_vcl_level.h"

#include "component/kzv_vcl_types_calc.h"
#include "core/kzv_base_label.h"

TKZVLevel::TKZVLevel(TKZVBaseLabel& aOwner, bool aPreview) : TKZVBaseLevel(aOwner, aPreview) {}

void TKZVLevel::CalcSize(int16_t aKind) {
    TKZVBaseLevel::CalcSize(aKind);
    int32_t underline = 0, line = 0;
    TKZVCalc::FontSettings(fFont.Name, fFont.Height, fFont.Bold, fFont.Italic, fAscent, fDescent, underline, line,
                           fRatio);
}
