#include "component/kzv_vcl_dim.h"

#include "component/kzv_vcl_types_caption.h"
#include "core/kzv_base_dimstyle.h"
#include "core/kzv_base_label.h"

TKZVDim::TKZVDim(TKZVBaseLabel& aOwner, bool aPreview) : TKZVBaseDim(aOwner, TKZDimType::dmtHorz, aPreview) {}

TKZVDim::TKZVDim(TKZVBaseLabel& aOwner, TKZDimType aType, bool aPreview) : TKZVBaseDim(aOwner, aType, aPreview) {}

void TKZVDim::CalcSize(int16_t aKind) {
    if (aKind != 3) TKZVBaseDim::CalcSize(aKind);
    fLabel.AsignDimPosition(*this, false);
    TKZVBaseItem::CalcBounds();  // the lines moved; the dimension's own would ask to be measured again
    if (fDText.isEmpty()) return;
    const TKZVDimStyle& style = *fDimStyle;
    const TKZVCaption c =
        KZVPlaceCaption(fDText, style.FontName(), style.Bold(), style.Italic(), style.GetBaseFontHeight(), DrawScale(),
                        GetPoint(5), GetPoint(6), style.TextPos());
    fTxtWidth = c.Width;
    fTxtX = c.TxtX, fTxtY = c.TxtY, fPTxtX = c.PTxtX, fPTxtY = c.PTxtY;
    fAngleText = c.Angle;
    SetBase(9, c.Gap1.bX, c.Gap1.bY);
    SetBase(10, c.Gap2.bX, c.Gap2.bY);
}
