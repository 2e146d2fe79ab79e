#include "component/kzv_vcl_arrowline.h"

#include "component/kzv_vcl_types_caption.h"
#include "core/kzv_base_label.h"
#include "items/kzv_item_chain.h"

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

void TKZVArrowLine::UnionBounds(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) {
    using enum TKZVTextPos;
    const bool gap = !fDText.isEmpty() && (fTextPos == tpMiddleRemove || fTextPos == tpHorz || fTextPos == tpVert);
    const int64_t h = BasePenWidth() / 2;
    for (int32_t i = 1; i <= (gap ? 4 : 2); ++i) {
        const TKZVPto p = GetPoint(i);
        KZVUnionPoint({p.bX - h, p.bY - h}, aMinX, aMaxX, aMinY, aMaxY);
        KZVUnionPoint({p.bX + h, p.bY + h}, aMinX, aMaxX, aMinY, aMaxY);
    }
}
