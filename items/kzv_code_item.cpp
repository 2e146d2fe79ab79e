/*
 * Places a code symbol and keeps its data binding. Point 1 is the anchor; UpdateSize derives point
 * 2 from it and the computed symbol size, and CalcBounds turns the two points into the aligned,
 * rotated box that the other geometry methods read. Bound data takes another path: UpdateData
 * fetches the value, and the subclass stores it and recalculates the size.
 */
#include "items/kzv_code_item.h"

#include "core/kzv_itemhost.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_layout.h"

#include <algorithm>

TKZVCodeItem::TKZVCodeItem(TKZVItemHost& aOwner, TKZVItemType aType, bool aPreview)
    : TKZV2DItem(aOwner, aType, aPreview) {
    fResize = false;
}

TKZVCodeItem::TKZVCodeItem(TKZVItemHost& aOwner, TKZVItemType aType, TKZVLayer& aLayer, bool aPreview)
    : TKZV2DItem(aOwner, aType, aLayer, aPreview) {
    fResize = false;
}

void TKZVCodeItem::SetAngle(TKZVAngle aValue) {
    Change(fAngle, aValue, 0, TKZVNotify::ntChanged, [this] { UpdateSize(); });
}

// The scale is widened to 64 bits so that the products cannot overflow before the clamp. With
// point 1 at 10000, a width of 21000 and scale 2, point 2 lies at 52000. CalcBounds comes last
// because it reads point 2.
void TKZVCodeItem::UpdateSize() {
    const TKZVPto p1 = GetPoint(1);
    const int64_t scale = DrawScale();
    SetBase(2, KZVClampCoord(p1.bX + scale * fBarCodeWidth), KZVClampCoord(p1.bY + scale * fBarCodeHeight));
    CalcBounds();
}

TKZVHorzAlign TKZVCodeItem::PlacedHorz() const {
    return fHorzAlign == TKZVHorzAlign::haJustify ? TKZVHorzAlign::haLeft : fHorzAlign;
}

// The limit is applied before the comparison, so -500 over a stored 0 counts as no change and
// aThen does not run.
void TKZVCodeItem::StorePadding(int32_t& aField, int32_t aValue, const std::function<void()>& aThen) {
    Change(aField, std::max(aValue, 0), 0, TKZVNotify::ntNone, aThen);
}

QRectF TKZVCodeItem::BoxMM() const {
    const TKZVRect& r = fBoundsRect;
    return {BaseToMM(r.Left), BaseToMM(r.Top), BaseToMM(r.GetWidth()), BaseToMM(r.GetHeight())};
}

void TKZVCodeItem::CalcBounds() {
    const TKZVPto p1 = GetPoint(1);
    const TKZVPto p2 = GetPoint(2);
    fBoundsRect = TKZVRect::Create(p1.bX, p1.bY, p2.bX, p2.bY);
    // Moves and turns the box in place; points 1 and 2 keep describing the symbol unturned.
    KZVAlignRect(fBoundsRect, PlacedHorz(), fVertAlign, fAngle);
}

float TKZVCodeItem::GetRefX() { return fOwner.GetRefX(fBoundsRect, fAngle, PlacedHorz(), fVertAlign); }
float TKZVCodeItem::GetRefY() { return fOwner.GetRefY(fBoundsRect, fAngle, PlacedHorz(), fVertAlign); }

void TKZVCodeItem::RotateLeft() {
    TKZV2DItem::RotateLeft();
    // Derives point 2 and the box again, replacing whatever the base rotation left there.
    UpdateSize();
}

void TKZVCodeItem::RotateRight() {
    TKZV2DItem::RotateRight();
    UpdateSize();
}

void TKZVCodeItem::CheckMove(int64_t& dX, int64_t& dY, TKZVMoveOpt /*aOpt*/) { ClampToLabel(dX, dY); }

TKZVBase TKZVCodeItem::CenterPoint() {
    return TKZVBase::Create(fBoundsRect.Left + fBoundsRect.GetWidth() / 2,
                            fBoundsRect.Top + fBoundsRect.GetHeight() / 2);
}

// Data binding

TKZVFillType TKZVCodeItem::FillType() { return KZVLinkedFill(fOwner, fFillType); }

void TKZVCodeItem::SetData(TKZVFillType aType, const QString& aName, const QString& aFormat) {
    SetBinding(KZVParseBinding(aType, aName), aFormat);
}

void TKZVCodeItem::SetBinding(const TKZVBinding& aBinding, const QString& aFormat) {
    // Binding and format change inside one step, and the data flag is renewed with them so that
    // IsData matches the new binding.
    ChangeWhole(!Binds(aBinding) || aFormat != fFormat, TKZVNotify::ntChanged, [&] {
        StoreBinding(aBinding, aFormat);
        aIsData = Bound();
    });
}

bool TKZVCodeItem::IsData() { return aIsData && KZVHasData(fOwner, fFillType, fField); }

void TKZVCodeItem::UpdateData(bool aFlag) {
    const TKZVFillType fill = FillType();
    if (!KZVHasData(fOwner, fill, fField)) return;
    // The value must be stored before the size is calculated from it. Without aFlag the item keeps
    // its old size.
    StoreData(fOwner.DataValue(fField, fFormat, fill));
    if (aFlag) CalcSize(DataCalcKind());
}
