#include "component/kzv_vcl_polytext.h"

#include "component/kzv_vcl_types_calc.h"
#include "core/kzv_base_label.h"
#include "items/kzv_data_poly.h"

TKZVPolyText::TKZVPolyText(TKZVBaseLabel& aOwner, bool aPreview) : TKZVBasePoly(aOwner, aPreview) {}

// Text: every run measured in its own font, side by side. Barcode: the
// caption's font is the first run's (Arial 3 mm without runs).
void TKZVPolyText::CalcSize(int16_t aKind) {
    TKZVBasePoly::CalcSize(aKind);
    int32_t ascent = 0, descent = 0, underline = 0, line = 0;
    double ratio = 1.0;
    if (fType == TKZVPolyType::poText) {
        for (int32_t i = 1; i <= ItemCount(); ++i) {
            TKZVDataPoly& run = *GetItem(i);
            TKZVCalc::FontSettings(run.FontName(), run.GetBaseFontHeight(), run.Bold(), run.Italic(), ascent, descent,
                                   underline, line, ratio);
            run.SetBaseSize(TKZVCalc::CalcTxtSize(run.ResText()), ascent, descent, ratio);
        }
    } else if (fType == TKZVPolyType::poBarcode) {
        const TKZVDataPoly* first = ItemCount() > 0 ? GetItem(1) : nullptr;
        TKZVCalc::FontSettings(first ? first->FontName() : QStringLiteral("Arial"),
                               first ? first->GetBaseFontHeight() : 3000, first && first->Bold(),
                               first && first->Italic(), ascent, descent, underline, line, fRatio);
    }
    CalcCode();
}
