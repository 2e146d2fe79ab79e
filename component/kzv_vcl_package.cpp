#include "component/kzv_vcl_package.h"

#include "component/kzv_vcl_types_calc.h"
#include "core/kzv_base_label.h"

TKZVPackage::TKZVPackage(TKZVBaseLabel& aOwner, bool aPreview) : TKZVBasePackage(aOwner, aPreview) {}

// The list font only in the styles that show the list; the captions' font always.
void TKZVPackage::CalcSize(int16_t aKind) {
    TKZVBasePackage::CalcSize(aKind);
    const QString face = QStringLiteral("Arial");
    int32_t underline = 0, line = 0;
    if (fStyle == TKZVPackageStyle::psWireFrameDim || fStyle == TKZVPackageStyle::poSolidDim)
        TKZVCalc::FontSettings(face, fFontHSizes, false, false, fAscSizes, fDesSizes, underline, line, fRatioSizes);
    TKZVCalc::FontSettings(face, fFontHBox, false, false, fAscBox, fDesBox, underline, line, fRatioBox);
}
