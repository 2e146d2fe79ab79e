/*
 * Holds the state of a rating: how many symbols it has, how many are filled, which way they run
 * and which data field drives the count. The setters keep the position within the maximum, while
 * bound data writes the position directly. The layout, the drawing and the records build on these
 * fields.
 */
#include "items/kzv_base_rank.h"

#include "core/kzv_itemhost.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_json.h"

#include <algorithm>

TKZVBaseRank::TKZVBaseRank(TKZVItemHost& aOwner, bool aPreview) : TKZV2DItem(aOwner, TKZVItemType::itRank, aPreview) {}

TKZVBaseRank::TKZVBaseRank(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview)
    : TKZV2DItem(aOwner, TKZVItemType::itRank, aLayer, aPreview) {}

// Properties

float TKZVBaseRank::Gap() const { return KZVBaseToMM(fGap); }
void TKZVBaseRank::SetGap(float aValue) { Change(fGap, KZVMMToBase32(aValue), 0, TKZVNotify::ntRepaint); }

void TKZVBaseRank::SetPosition(uint16_t aValue) {
    Change(fPosition, std::min(aValue, fMaximum), 0, TKZVNotify::ntRepaint);
}

void TKZVBaseRank::SetMaximum(uint16_t aValue) {
    // The lower limit of 1 matters to KZVRankCells, which divides by the count. The follow-up step
    // pulls the position down: with 5 symbols filled, a new maximum of 3 leaves min(5, 3) = 3
    // filled.
    Change(fMaximum, std::clamp<uint16_t>(aValue, 1, KZVRankMaxSymbols), 0, TKZVNotify::ntRepaint,
           [this] { fPosition = std::min(fPosition, fMaximum); });
}

void TKZVBaseRank::SetAngle(TKZVAngle aValue) {
    Change(fAngle, aValue, 0, TKZVNotify::ntNone, [this] { CalcBounds(); });
}

// The symbols turn with the item and keep the end they fill from.
void TKZVBaseRank::RotateLeft() {
    using enum TKZVRankPos;
    // Indexed by the enum's ordinal, so the entries must stay in its declaration order.
    // KZVRankCells walks rpVertLeft from the bottom up, which is what a row filled from the left
    // becomes after a left turn.
    static constexpr TKZVRankPos kLeft[] = {rpVertLeft, rpVertRight, rpHorzRight, rpHorzLeft};
    fRankPos = kLeft[static_cast<int>(fRankPos)];
    TKZV2DItem::RotateLeft();
}

void TKZVBaseRank::RotateRight() {
    using enum TKZVRankPos;
    static constexpr TKZVRankPos kRight[] = {rpVertRight, rpVertLeft, rpHorzLeft, rpHorzRight};
    fRankPos = kRight[static_cast<int>(fRankPos)];
    TKZV2DItem::RotateRight();
}

TKZVBase TKZVBaseRank::CenterPoint() { return BoundsCenter(); }

// Data binding

TKZVFillType TKZVBaseRank::FillType() { return KZVLinkedFill(fOwner, fFillType); }

void TKZVBaseRank::SetData(TKZVFillType aType, const QString& aName, const QString& aFormat) {
    SetBinding(KZVParseBinding(aType, aName, false), aFormat);
}

void TKZVBaseRank::SetBinding(const TKZVBinding& aBinding, const QString& /*aFormat*/) {
    // Storing the binding already held counts as no change.
    ChangeWhole(!Binds(aBinding), TKZVNotify::ntRepaint, [&] {
        StoreField(aBinding);
        // aIsData mirrors Bound() and has to be refreshed wherever the binding is replaced, here
        // and after a read.
        aIsData = Bound();
    });
}

bool TKZVBaseRank::IsData() { return aIsData && KZVHasData(fOwner, fFillType, fField); }

// The bound count may exceed Maximum; a negative one shows no symbol filled.
void TKZVBaseRank::UpdateData(bool /*aFlag*/) {
    if (!KZVHasData(fOwner, fFillType, fField)) return;
    // The clamp comes before the cast, which would otherwise wrap: 70000 becomes 65535 rather than
    // 4464, and -3 becomes 0. SetPosition is bypassed, so the maximum does not cut the count; the
    // drawing loop ends at fMaximum anyway.
    fPosition = static_cast<uint16_t>(std::clamp<int32_t>(fOwner.DataIntValue(fField, FillType()), 0, UINT16_MAX));
}

void TKZVBaseRank::ReadDone() { aIsData = Bound(); }

// Inspector

void TKZVBaseRank::CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) {
    using enum TKZVInsTypeBase;
    aPropsBase = aPropsBase & TKZVInpectorBaseTypes{iyID, iyLayer, iy2D, iyBack, iyTwoPoint, iyBorder, iyWidthHeight};
    aProps = aProps & TKZVInpectorTypes{TKZVInsType::iyRank};
}

void TKZVBaseRank::JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) {
    using enum TKZVInsTypeBase;
    TKZV2DItem::JsonInspector(aPropsBase, aProps, jA);
    // A row already in the list is not added twice.
    if (aPropsBase.Contains(iyWidthHeight) && TJSONUtils::NotPropExists(jA, 1, static_cast<int32_t>(iyWidthHeight)))
        TJSONUtils::AddPropWidthHeight(jA, Width(), Height(), DrawScale(), 0, 0, LabelWidth(), LabelHeight(), Unit());
    if (aProps.Contains(TKZVInsType::iyRank) &&
        TJSONUtils::NotPropExists(jA, 2, static_cast<int32_t>(TKZVInsType::iyRank)))
        TJSONUtils::AddPropRank(jA, fEmptyColor, fDrawEmpty, fMaximum, fPosition, fRankType, fRankPos, fField,
                                aPropsBase.Contains(iyBorder), Gap());
}
