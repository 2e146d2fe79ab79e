/*
 * Changes and reports the state of a grade mark: its letter, lengths, angle, data binding and the
 * property groups offered for it. Setters limit or convert a value where needed and hand it to
 * Change together with the kind of notification. Letters set by hand and letters from data both
 * pass through KZVNutriGrade, which keeps them within A to E. UpdateData then stores into fValue
 * directly, without Change.
 */
#include "items/kzv_base_nutri.h"

#include "core/kzv_base_measure.h"
#include "core/kzv_itemhost.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_json.h"

#include <algorithm>

// Small letters count as other characters, so b gives A; UpdateData turns its text to capitals
// first.
QChar KZVNutriGrade(QChar aValue) { return aValue >= u'A' && aValue <= u'E' ? aValue : QChar(u'A'); }

TKZVBaseNutri::TKZVBaseNutri(TKZVItemHost& aOwner, bool aPreview)
    : TKZV2DItem(aOwner, TKZVItemType::itNutriScore, aPreview) {}

TKZVBaseNutri::TKZVBaseNutri(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview)
    : TKZV2DItem(aOwner, TKZVItemType::itNutriScore, aLayer, aPreview) {}

// Grade

void TKZVBaseNutri::SetValue(QChar aValue) { Change(fValue, KZVNutriGrade(aValue), 0, TKZVNotify::ntRepaint); }

void TKZVBaseNutri::SetValChar(int32_t aValue) {
    // 0 needs no test of its own, since the fallback is A as well: 3 gives D, 0 and 7 give A.
    SetValue(aValue >= 1 && aValue <= 4 ? QChar(u'A' + aValue) : QChar(u'A'));
}

// The inverse of SetValChar: D gives 3. B is not tested for; it comes out as the final 1.
int32_t TKZVBaseNutri::ValChar() const {
    if (fValue == u'A') return 0;
    return fValue >= u'C' && fValue <= u'E' ? fValue.unicode() - u'A' : 1;
}

// Lengths

void TKZVBaseNutri::SetGap(float aValue) { Change(fGap, KZVMMToBase32(aValue), 0, TKZVNotify::ntRepaint); }
void TKZVBaseNutri::SetGapValue(float aValue) { Change(fGapValue, KZVMMToBase32(aValue), 0, TKZVNotify::ntRepaint); }
void TKZVBaseNutri::SetMargin(float aValue) { Change(fMargin, KZVMMToBase32(aValue), 0, TKZVNotify::ntRepaint); }

float TKZVBaseNutri::Radio() const { return fOwner.GetVal(fRadio, false); }
// The limit applies in the display unit, before the conversion for storage: at height 20 a radius
// of 15 becomes 10. SetBaseRadio itself sets no limit.
void TKZVBaseNutri::SetRadio(float aValue) { SetBaseRadio(fOwner.SetVal(std::min(aValue, Height() / 2), false)); }
float TKZVBaseNutri::InnerRadio() const { return fOwner.GetVal(fInnerRadio, false); }
void TKZVBaseNutri::SetInnerRadio(float aValue) {
    Change(fInnerRadio, fOwner.SetVal(std::min(aValue, Width() / 12), false), 0, TKZVNotify::ntRepaint);
}

void TKZVBaseNutri::SetAngle(TKZVAngle aValue) {
    Change(fAngle, aValue, 0, TKZVNotify::ntNone, [this] { CalcBounds(); });
}

TKZVBase TKZVBaseNutri::CenterPoint() { return BoundsCenter(); }

// Data binding

TKZVFillType TKZVBaseNutri::FillType() { return KZVLinkedFill(fOwner, fFillType); }

void TKZVBaseNutri::SetData(TKZVFillType aType, const QString& aName, const QString& aFormat) {
    SetBinding(KZVParseBinding(aType, aName, false), aFormat);
}

void TKZVBaseNutri::SetBinding(const TKZVBinding& aBinding, const QString& /*aFormat*/) {
    ChangeWhole(!Binds(aBinding), TKZVNotify::ntRepaint, [&] {
        // Stored before Bound is asked, so that the flag reflects the new binding.
        StoreField(aBinding);
        aIsData = Bound();
    });
}

bool TKZVBaseNutri::IsData() { return aIsData && KZVHasData(fOwner, fFillType, fField); }

void TKZVBaseNutri::UpdateData(bool /*aFlag*/) {
    const TKZVFillType fill = FillType();
    // Without a source or data the last grade stays. An empty value is different: it yields a null
    // character and thus A, while bio gives B.
    if (fill == TKZVFillType::ftNone || !KZVHasData(fOwner, fill, fField)) return;
    const QString value = fOwner.DataValue(fField, QString(), fill).toUpper();
    fValue = KZVNutriGrade(value.isEmpty() ? QChar() : value.front());
}

void TKZVBaseNutri::ReadDone() { aIsData = Bound(); }

// Inspector

void TKZVBaseNutri::CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) {
    using enum TKZVInsTypeBase;
    // Both sets are intersected, so a group the caller did not pass in is not added here.
    aPropsBase = aPropsBase & TKZVInpectorBaseTypes{iyID,     iyLayer, iy2D,   iyBack,       iyTwoPoint,
                                                    iyBorder, iyAngle, iyData, iyWidthHeight};
    aProps = aProps & TKZVInpectorTypes{TKZVInsType::iyNutriScore};
}

void TKZVBaseNutri::JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) {
    using enum TKZVInsTypeBase;
    TKZV2DItem::JsonInspector(aPropsBase, aProps, jA);
    // Keeps a group from being entered twice when the base call has already put it into jA. Base
    // groups are looked up with 1, the item's own group further down with 2.
    const auto missing = [&](TKZVInsTypeBase aGroup) {
        return aPropsBase.Contains(aGroup) && TJSONUtils::NotPropExists(jA, 1, static_cast<int32_t>(aGroup));
    };
    if (missing(iyWidthHeight))
        TJSONUtils::AddPropWidthHeight(jA, Width(), Height(), DrawScale(), 0, 0, LabelWidth(), LabelHeight(), Unit());
    if (aPropsBase.Contains(iyBorder)) {
        const TKZVMeasure& measure = fOwner.Measure();
        const int64_t larger = std::max(measure.GetSize(TKZVMeasureType::mtLabelWidth, false),
                                        measure.GetSize(TKZVMeasureType::mtLabelHeight, false));
        // The upper limit offered is half the larger label side, not the half height that SetRadio
        // applies: 100000 by 60000 gives 50000.
        TJSONUtils::AddPropRadio(jA, 0, larger / 2, Radio(), 3, DrawScale(), iyBorder, Unit());
    }
    if (aProps.Contains(TKZVInsType::iyNutriScore) &&
        TJSONUtils::NotPropExists(jA, 2, static_cast<int32_t>(TKZVInsType::iyNutriScore)))
        TJSONUtils::AddPropNutri(jA, fTitle, Margin(), Gap(), GapValue(), InnerRadio(), fValueColor, fTitleColor,
                                 fCharColor, fGradeColors[0], fGradeColors[1], fGradeColors[2], fGradeColors[3],
                                 fGradeColors[4], fShowTitle, fBlackWhite);
    if (missing(iyData)) TJSONUtils::AddPropDataNutri(jA, fField, 1, 2, ValChar());
    if (missing(iyAngle)) TJSONUtils::AddPropAngle(jA, fAngle, QString(), false, true, fNutriType);
}
