#include "component/kzv_vcl_arrowline.h"

#include "component/kzv_vcl_types_caption.h"
#include "core/kzv_base_label.h"

TKZVArrowLine::TKZVArrowLine(TKZVBaseLabel& aOwner, bool aPreview) : TKZVBaseArrowLine(aOwner, aPreview) {}

void TKZVArrowLine::CalcSize(int16_t aKind) {
    TKZVBaseArrowLine::CalcSize(aKind);
    if (fDText.isEmpty()) return;
    const TKZVCaption c = KZVPlaceCaption(fDText, fFont.Name, fFont.Bold, fFont.Italic, fFont.Height, DrawScale(),
                                          GetPoint(1), GetPoint(2), fTextPos);
    fTxtWidth = c.Width;
    fAscent = c.Ascent;
    fDescent = c.Descent;
    fTxtX = c.TxtX, fTxtY = c.TxtY, fPTxtX = c.PTxtX, fPTxtY = c.PTxtY;
    fAngleText = c.Angle;
    SetBase(3, c.Gap1.bX, c.Gap1.bY);
    SetBase(4, c.Gap2.bX, c.Gap2.bY);
}
