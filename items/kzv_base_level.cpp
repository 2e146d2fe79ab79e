/*
 * Implements a level gauge: its value and caption, font, circle geometry, data binding, undo
 * values and inspector entries. Setters limit their argument and pass it to a Change helper, whose
 * callback refreshes what depends on the field, such as the display text. The circle is held as
 * points 1 and 2 of a square, and CalcBounds caches it in fDisc, which hit tests, snapping and the
 * centre and radius setters rely on. Recorded properties are told apart by a command kind and an
 * index, which must agree between setter, CaptureUndo and ApplyUndo.
 */
#include "items/kzv_base_level.h"

#include "core/kzv_base_cmd.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_itemhost.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_json.h"
#include "items/kzv_base_circle.h"
#include "platform/format.h"

#include <algorithm>
#include <cmath>

TKZVBaseLevel::TKZVBaseLevel(TKZVItemHost& aOwner, bool aPreview)
    : TKZV2DItem(aOwner, TKZVItemType::itLevel, aPreview) {
    // In micrometres, so 5 mm.
    fFont.Height = 5000;
    // The caption is still empty, so the text comes from the default value, 50 of 100, and is not
    // left blank until the first setter call.
    UpdateDisplayText();
}

TKZVBaseLevel::TKZVBaseLevel(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview)
    : TKZV2DItem(aOwner, TKZVItemType::itLevel, aLayer, aPreview) {
    fFont.Height = 5000;
    UpdateDisplayText();
}

namespace {

constexpr float kLevelMin = -1000;
constexpr float kLevelMax = 1000;
constexpr float kLevelMaxGap = 270;

// Not a number counts as the lower bound.
float LevelClamp(float aValue, float aLow, float aHigh) {
    // The test comes first because std::clamp would hand a NaN straight back, every comparison
    // with it being false.
    return std::isnan(aValue) ? aLow : std::clamp(aValue, aLow, aHigh);
}

// The value in percent of the maximum (the value itself without a maximum) by the format.
QString LevelText(const QString& aFormat, float aValue, float aMaximum) {
    // 50 of 200 gives 25. A maximum of 0 would divide by zero, so the value is then shown
    // unscaled.
    const double q = aMaximum > 0 ? static_cast<double>(aValue) * 100 / aMaximum : aValue;
    return FormatFloat(aFormat, q);
}

}  // namespace

// The gauge

void TKZVBaseLevel::SetValue(float aValue) {
    // std::clamp needs its lower bound not above the upper one; SetMaximum keeps the maximum at 0
    // or more, well over kLevelMin.
    Change(fValue, LevelClamp(aValue, kLevelMin, fMaximum), 0, TKZVNotify::ntNone, [this] { UpdateDisplayText(); });
}

void TKZVBaseLevel::SetMaximum(float aValue) {
    Change(fMaximum, LevelClamp(aValue, 0, kLevelMax), 0, TKZVNotify::ntNone, [this] {
        // Keeps the value within the new maximum before the text is made: with a value of 80,
        // lowering the maximum from 100 to 60 gives 60 and a text of 100 percent. Raising the
        // maximum again does not bring the 80 back.
        fValue = std::min(fValue, fMaximum);
        UpdateDisplayText();
    });
}

void TKZVBaseLevel::SetAngleGap(float aValue) {
    Change(fAngleGap, LevelClamp(aValue, 0, kLevelMaxGap), 0, TKZVNotify::ntRepaint);
}

void TKZVBaseLevel::SetValueColor(TAlphaColor aValue) {
    // Index 5 marks the gauge's colour among the colour commands; the font colour uses 3.
    Change<TKZVColorCmd>(fValueColor, aValue, 5, TKZVNotify::ntNone);
}

void TKZVBaseLevel::SetText(const QString& aValue) {
    Change<TKZVTxtCmd>(fText, aValue, 3, TKZVNotify::ntNone, [this] { UpdateDisplayText(); });
}

// A caption hides the value completely. Whatever changes the caption, format, value or maximum has
// to call this, since DisplayText only returns the stored result.
void TKZVBaseLevel::UpdateDisplayText() { fDText = fText.isEmpty() ? LevelText(fFormat, fValue, fMaximum) : fText; }

// Caption font

void TKZVBaseLevel::SetFontName(const QString& aValue) {
    Change<TKZVTxtCmd>(fFont.Name, aValue, 1, TKZVNotify::ntNone, [this] { fChanged = true; });
}

// Converts millimetres to the base unit and leaves the limits to SetBaseFontHeight, so both
// entries obey the same ones.
void TKZVBaseLevel::SetFontHeight(float aValue) { SetBaseFontHeight(KZVMMToBase32(aValue)); }

void TKZVBaseLevel::SetBaseFontHeight(int32_t aValue) {
    Change(fFont.Height, KZVFontHeightIn(aValue), 0, TKZVNotify::ntNone);
}

void TKZVBaseLevel::SetFontColor(TAlphaColor aValue) {
    Change<TKZVColorCmd>(fFont.Color, aValue, 3, TKZVNotify::ntNone);
}

void TKZVBaseLevel::SetBold(bool aValue) {
    Change<TKZVBoolCmd>(fFont.Bold, aValue, 2, TKZVNotify::ntNone, [this] { fChanged = true; });
}

void TKZVBaseLevel::SetItalic(bool aValue) {
    Change<TKZVBoolCmd>(fFont.Italic, aValue, 3, TKZVNotify::ntNone, [this] { fChanged = true; });
}

void TKZVBaseLevel::SetUnderline(bool aValue) {
    Change<TKZVBoolCmd>(fFont.Underline, aValue, 4, TKZVNotify::ntNone, [this] { fChanged = true; });
}

void TKZVBaseLevel::SetStrikeout(bool aValue) {
    Change(fFont.Strikeout, aValue, 0, TKZVNotify::ntNone, [this] { fChanged = true; });
}

void TKZVBaseLevel::SetAngle(TKZVAngle aValue) { Change(fAngle, aValue, 0, TKZVNotify::ntNone); }

// Undo values

TKZVUndoValue TKZVBaseLevel::CaptureUndo(int32_t aKind, uint16_t aIndex) const {
    if (aKind == TKZVColorCmd::kKind && aIndex == 5) return fValueColor;
    if (aKind == TKZVTxtCmd::kKind && aIndex == 3) return fText;
    // An empty variant means that the font does not know this kind and index, and the base class
    // is asked next.
    TKZVUndoValue font = CaptureFontUndo(aKind, aIndex);
    return std::holds_alternative<std::monostate>(font) ? TKZV2DItem::CaptureUndo(aKind, aIndex) : font;
}

// Values go back through the setters, so the limits and the display text are handled as in an
// ordinary edit. The order of the tests mirrors CaptureUndo.
void TKZVBaseLevel::ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) {
    if (aKind == TKZVColorCmd::kKind && aIndex == 5)
        SetValueColor(KZVUndoAs<TAlphaColor>(aValue));
    else if (aKind == TKZVTxtCmd::kKind && aIndex == 3)
        SetText(KZVUndoAs<QString>(aValue));
    else if (!ApplyFontUndo(aKind, aIndex, aValue))
        TKZV2DItem::ApplyUndo(aKind, aIndex, aValue);
}

// Centre and radius

int64_t TKZVBaseLevel::CalcCenterX() { return TKZVDisc::OfSquare(GetPoint(1), GetPoint(2)).X; }
// Worked out from the points at each call, not taken from the cached fDisc.
int64_t TKZVBaseLevel::CalcCenterY() { return TKZVDisc::OfSquare(GetPoint(1), GetPoint(2)).Y; }
float TKZVBaseLevel::CenterX() const { return PointX(1) + (PointX(2) - PointX(1)) / 2; }
// Half the width serves for the height too, as the shape is a square: points (10, 20) and (30, 40)
// give 20 + 10 = 30.
float TKZVBaseLevel::CenterY() const { return PointY(1) + (PointX(2) - PointX(1)) / 2; }

void TKZVBaseLevel::SetCenterX(float aValue) {
    // The new centre is limited with the current radius and the label's width, so fDisc must be up
    // to date. The cached coordinate changes first, and the callback then moves the item to it.
    Change(fDisc.X, TKZVDisc::ClampCentre(fOwner.SetVal(aValue, false), fDisc.R, LabelWidth()), 0,
           TKZVNotify::ntRepaint, [this] { KZVMoveCentre(*this, TKZVPosType::ptX, fDisc.X, fDisc.R, LabelWidth()); });
}

void TKZVBaseLevel::SetCenterY(float aValue) {
    Change(fDisc.Y, TKZVDisc::ClampCentre(fOwner.SetVal(aValue, false), fDisc.R, LabelHeight()), 0,
           TKZVNotify::ntRepaint, [this] { KZVMoveCentre(*this, TKZVPosType::ptY, fDisc.Y, fDisc.R, LabelHeight()); });
}

float TKZVBaseLevel::Radio() const { return (PointX(2) - PointX(1)) / 2; }
int32_t TKZVBaseLevel::GetBaseRadio() { return static_cast<int32_t>(TKZVDisc::OfSquare(GetPoint(1), GetPoint(2)).R); }

void TKZVBaseLevel::PlaceSquare(int32_t aRadius) {
    // The radius is compared with the cached one, so an equal radius changes nothing. A centre of
    // (5000, 5000) and a radius of 2000 give the corners (3000, 3000) and (7000, 7000), each
    // coordinate being limited on its own. fDisc is not written here; CalcBounds derives it from
    // the points.
    ChangeWhole(aRadius != fDisc.R, TKZVNotify::ntRepaint, [&] {
        const TKZVPto corners[] = {{KZVClampCoord(fDisc.X - aRadius), KZVClampCoord(fDisc.Y - aRadius)},
                                   {KZVClampCoord(fDisc.X + aRadius), KZVClampCoord(fDisc.Y + aRadius)}};
        AssignPoints(corners);
    });
}

// A negative radius becomes 0, which keeps point 1 from passing point 2.
void TKZVBaseLevel::SetRadio(float aValue) { PlaceSquare(std::max(fOwner.SetVal(aValue, false), 0)); }
void TKZVBaseLevel::SetBaseRadio(int32_t aValue) { PlaceSquare(std::max(aValue, 0)); }

// Geometry, as the circle's

void TKZVBaseLevel::CalcBounds() {
    TKZVBaseItem::CalcBounds();
    // Must follow every change of the points, or hits, snapping and later moves would use the old
    // circle.
    fDisc = TKZVDisc::OfSquare(GetPoint(1), GetPoint(2));
}

bool TKZVBaseLevel::IsPointIn(int32_t aGap, int64_t X, int64_t Y) {
    if (!TKZVBaseItem::IsPointIn(aGap, X, Y)) return false;
    // A back colour that is fully transparent counts as no fill.
    return fDisc.Hit(fFill && GetBackAlpha() > 0, aGap, X, Y);
}

bool TKZVBaseLevel::IsInRect(const TKZVRect& aRect, bool aIntersect) {
    if (!TKZVBaseItem::IsInRect(aRect, aIntersect)) return false;
    // A rectangle that encloses the square also encloses the circle, so only the intersecting case
    // needs the finer test. With radius 10 round (0, 0), a rectangle from (9, 9) to (12, 12) meets
    // the square's corner but not the circle.
    return !aIntersect || fDisc.Meets(aRect);
}

bool TKZVBaseLevel::SnapPoint(int32_t aTol, TKZVSnap aSnap, int64_t X, int64_t Y, TKZVRef& aRef) {
    return fDisc.Snap(aTol, aSnap, X, Y, aRef);
}

void TKZVBaseLevel::SwapLevelType() {
    using enum TKZVLevelType;
    // Indexed by the ordinal of the level type, so it must follow the enumerator order. Each entry
    // swaps horizontal and vertical within the same kind; a quarter turn either way has the same
    // effect, which lets both rotations share the table.
    static constexpr TKZVLevelType kTurned[] = {ltFluidVert, ltFluidHorz, ltRadialVert, ltRadialHorz};
    fLevelType = kTurned[static_cast<int>(fLevelType)];
}

void TKZVBaseLevel::RotateLeft() {
    TKZV2DItem::RotateLeft();
    SwapLevelType();
}

void TKZVBaseLevel::RotateRight() {
    TKZV2DItem::RotateRight();
    SwapLevelType();
}

// Data binding

TKZVFillType TKZVBaseLevel::FillType() { return KZVLinkedFill(fOwner, fFillType); }

void TKZVBaseLevel::SetData(TKZVFillType aType, const QString& aName, const QString& aFormat) {
    SetBinding(KZVParseBinding(aType, aName, false), aFormat);
}

void TKZVBaseLevel::SetBinding(const TKZVBinding& aBinding, const QString& aFormat) {
    // A new format alone is a change too, because the display text is built with it.
    ChangeWhole(!Binds(aBinding) || aFormat != fFormat, TKZVNotify::ntRepaint, [&] {
        StoreField(aBinding);
        fFormat = aFormat;
        UpdateDisplayText();
        aIsData = Bound();
    });
}

bool TKZVBaseLevel::IsData() { return aIsData && KZVHasData(fOwner, fFillType, fField); }

void TKZVBaseLevel::UpdateData(bool /*aFlag*/) {
    const TKZVFillType fill = FillType();
    const TKZVData* data = fOwner.Data();
    // Without a binding or data the earlier print text stays as it was.
    if (fill == TKZVFillType::ftNone || !data || !data->HasData()) return;
    // The bound number goes only into the print text and leaves fValue and the display text alone.
    // It is not limited to the maximum: 150 of 100 prints as 150 percent.
    fPText = LevelText(fFormat, fOwner.DataNumValue(fField, fill), fMaximum);
}

void TKZVBaseLevel::ReadDone() {
    // Both are derived from the loaded fields, so they are rebuilt once reading is done.
    aIsData = Bound();
    UpdateDisplayText();
}

// Inspector

void TKZVBaseLevel::CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) {
    using enum TKZVInsTypeBase;
    // The sets are only intersected, never extended, so calling this for several items in turn
    // leaves the groups they all offer.
    aPropsBase =
        aPropsBase & TKZVInpectorBaseTypes{iyID, iyLayer, iyFont, iy2D, iyBack, iyBorder, iyAngle, iyData, iyCenter};
    aProps = aProps & TKZVInpectorTypes{TKZVInsType::iyLevel};
}

void TKZVBaseLevel::JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) {
    using enum TKZVInsTypeBase;
    // The base class adds its groups first, and the missing test then keeps the gauge from adding
    // a group that is already in the array.
    TKZV2DItem::JsonInspector(aPropsBase, aProps, jA);
    const auto missing = [&](TKZVInsTypeBase aGroup) {
        return aPropsBase.Contains(aGroup) && TJSONUtils::NotPropExists(jA, 1, static_cast<int32_t>(aGroup));
    };
    const TKZVMeasure& measure = fOwner.Measure();
    const int64_t w = measure.GetSize(TKZVMeasureType::mtLabelWidth, false);
    const int64_t h = measure.GetSize(TKZVMeasureType::mtLabelHeight, false);
    // The radius may reach half the longer side of the label: 100 by 60 gives a limit of 50.
    if (aPropsBase.Contains(iyBorder))
        TJSONUtils::AddPropRadio(jA, 0, std::max(w / 2, h / 2), Radio(), 3, DrawScale(), iyBorder, Unit());
    if (missing(iyCenter)) TJSONUtils::AddPropCenter(jA, CenterX(), CenterY(), w, h, 1, 2, DrawScale(), Unit());
    if (missing(iyFont))
        TJSONUtils::AddPropFont(jA, fFont.Name, FontHeight(), 0, fFont.Color, fFont.Bold, fFont.Italic, fFont.Underline,
                                1, 1, 0, 2, 4, 5, 6);
    if (missing(iyAngle)) TJSONUtils::AddPropAngle(jA, fAngle, fText, true, false, TKZVNutriType::ntStyle1);
    if (missing(iyData)) TJSONUtils::AddPropData(jA, fField, fFormat, TKZListProp::lpFieldNum, 1, 2);
    // The gauge's own group is looked up under 2 and the base groups under 1, as their ordinals
    // come from different enumerations and could coincide.
    if (aProps.Contains(TKZVInsType::iyLevel) &&
        TJSONUtils::NotPropExists(jA, 2, static_cast<int32_t>(TKZVInsType::iyLevel)))
        TJSONUtils::AddPropLevel(jA, fValueColor, fAngleGap, fMaximum, fValue, fLevelType);
}
