/*
 * Implements an item that consists of the single point with index 1. Hit test, snapping, bounds
 * and linking each fetch that point anew and compare against a square around it, so nothing but
 * the bounds is stored here.
 */
#include "core/kzv_base_point.h"

#include "platform/binary_stream.h"

TKZVBasePoint::TKZVBasePoint(TKZVBaseLabel& aOwner, bool aPreview)
    : TKZVBaseItem(aOwner, TKZVItemType::itPoint, aPreview) {}

TKZVBasePoint::TKZVBasePoint(TKZVBaseLabel& aOwner, TKZVLayer& aLayer, bool aPreview)
    : TKZVBaseItem(aOwner, TKZVItemType::itPoint, aLayer, aPreview) {}

float TKZVBasePoint::GetRefX() { return PointX(1); }
float TKZVBasePoint::GetRefY() { return PointY(1); }

// The comparisons are strict, so a gap of 0 hits nothing, not even the point itself.
bool TKZVBasePoint::IsPointIn(int32_t aGap, int64_t X, int64_t Y) {
    const TKZVPto p = GetPoint(1);
    return p.bX - aGap < X && X < p.bX + aGap && p.bY - aGap < Y && Y < p.bY + aGap;
}

// The edges count as inside here. On success the reference takes the item's exact position, not
// the cursor's; on failure aRef stays untouched.
bool TKZVBasePoint::SnapPoint(int32_t aTol, TKZVSnap aSnap, int64_t X, int64_t Y, TKZVRef& aRef) {
    const TKZVPto p = GetPoint(1);
    if (aSnap != TKZVSnap::snPoint || X < p.bX - aTol || X > p.bX + aTol || Y < p.bY - aTol || Y > p.bY + aTol)
        return false;
    aRef.bX = p.bX;
    aRef.bY = p.bY;
    aRef.FindRef(TKZRefType::rtyCircle);
    return true;
}

void TKZVBasePoint::CalcBounds() {
    const TKZVPto p = GetPoint(1);
    fBoundsRect = TKZVRect::Create(p.bX - 500, p.bY - 500, p.bX + 500, p.bY + 500);
}

void TKZVBasePoint::WriteSVG(QStringList& /*svg*/, QStringList& /*defs*/, TKZVExportSVG /*ExportType*/,
                             float /*Factor*/, bool /*attrID*/) {}

TKZVBase TKZVBasePoint::CenterPoint() {
    const TKZVPto p = GetPoint(1);
    return TKZVBase::Create(p.bX, p.bY);
}

// Intersects with the incoming set, so properties can be removed but not added.
void TKZVBasePoint::CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& /*aProps*/) {
    aPropsBase =
        aPropsBase & TKZVInpectorBaseTypes{TKZVInsTypeBase::iyID, TKZVInsTypeBase::iyLayer, TKZVInsTypeBase::iy1D};
}

TKZVBase TKZVBasePoint::LinkPoint(uint16_t /*aPos*/) { return CenterPoint(); }

// Accepts 1000 to each side, twice the reach of the bounds. Position 0 suffices because LinkPoint
// ignores its argument.
bool TKZVBasePoint::CheckLink(int64_t bx, int64_t by, TKZLink& aLink) {
    const TKZVPto p = GetPoint(1);
    if (bx < p.bX - 1000 || bx > p.bX + 1000 || by < p.bY - 1000 || by > p.bY + 1000) return false;
    aLink.ID = InID();
    aLink.draw = true;
    aLink.SetPos(0);
    aLink.bX = static_cast<int32_t>(p.bX);
    aLink.bY = static_cast<int32_t>(p.bY);
    return true;
}
