/*
 * Gives an item that shows a box its editing side: limited setters, hit testing, inspector groups,
 * and binary and JSON records. The setters here end in Change, with ntRepaint for the radius and
 * colours and ntChanged for the font heights. The record methods call TKZV2DItem first and then
 * mostly assign fields directly, past the setters; only the font heights are limited again on
 * loading. For the inspector, CheckProp narrows the sets of groups and JsonInspector adds the
 * wanted groups that are not there yet.
 */
#include "items/kzv_base_package.h"

#include "core/kzv_base_cmd.h"
#include "core/kzv_base_json.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_itemhost.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_json.h"
#include "items/kzv_item_font.h"
#include "platform/binary_stream.h"

#include <algorithm>
#include <cfloat>
#include <nlohmann/json.hpp>

// A new package is measured as it joins its label, whether or not a setter asks: its texts need their metrics.
TKZVBasePackage::TKZVBasePackage(TKZVItemHost& aOwner, bool aPreview)
    : TKZVLineTyped(aOwner, TKZVItemType::itPackage, aPreview) {
    NotifyChanged();
}

TKZVBasePackage::TKZVBasePackage(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview)
    : TKZVLineTyped(aOwner, TKZVItemType::itPackage, aLayer, aPreview) {
    NotifyChanged();
}

// Frame and texts

float TKZVBasePackage::Radio() const { return fOwner.GetVal(fRadio, false); }
// The limit is half the height at the moment of the call: with a height of 20, a value of 15
// becomes 10. SetBaseRadio, which takes the converted value, has no limit of its own.
void TKZVBasePackage::SetRadio(float aValue) { SetBaseRadio(fOwner.SetVal(std::min(aValue, Height() / 2), false)); }
float TKZVBasePackage::RadioMM() const { return fRadio == 0 ? 0 : BaseToMM(fRadio); }
void TKZVBasePackage::SetBaseRadio(int32_t aValue) { Change(fRadio, aValue, 0, TKZVNotify::ntRepaint); }

void TKZVBasePackage::SetBoxColor(TAlphaColor aValue) { Change(fBoxColor, aValue, 0, TKZVNotify::ntRepaint); }
void TKZVBasePackage::SetFontColor(TAlphaColor aValue) { Change(fFontColor, aValue, 0, TKZVNotify::ntRepaint); }

void TKZVBasePackage::SetFontHeightSize(float aValue) { SetBaseFontHeight(fFontHSizes, KZVMMToBase32(aValue)); }
void TKZVBasePackage::SetFontHeightBox(float aValue) { SetBaseFontHeight(fFontHBox, KZVMMToBase32(aValue)); }

// aField is one of the two height members, so both setters and ReadJson share one limit and one
// kind of notice.
void TKZVBasePackage::SetBaseFontHeight(int32_t& aField, int32_t aValue) {
    Change(aField, KZVFontHeightIn(aValue), 0, TKZVNotify::ntChanged);
}

// An unfilled package is hit on its frame only.
bool TKZVBasePackage::IsPointIn(int32_t aGap, int64_t X, int64_t Y) {
    if (!TKZV2DItem::IsPointIn(aGap, X, Y)) return false;
    if (fFill) return true;
    // The band reaches inward by the tolerance plus the pen width, summed in 64 bits so that two
    // large values cannot overflow. On a large item with aGap 100 and a pen of 200, a point 250
    // inside the edge hits and one 400 inside misses.
    const int64_t band = int64_t{aGap} + fPenWidth;
    // A member used as scratch space: a call that gets this far overwrites it, while fBoundsRect
    // stays untouched.
    fCheckRect = fBoundsRect;
    fCheckRect.Inflate(-band, -band);
    return !fCheckRect.Contains(X, Y);
}

// Inspector

void TKZVBasePackage::CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) {
    using enum TKZVInsTypeBase;
    // Intersection can only remove, so a group the caller's set no longer has is not brought back
    // here.
    aPropsBase =
        aPropsBase & TKZVInpectorBaseTypes{iyID, iyLayer, iy2D, iyBack, iyTwoPoint, iyBorder, iyRadio, iyWidthHeight};
    aProps = aProps & TKZVInpectorTypes{TKZVInsType::iyLine, TKZVInsType::iyPackage};
}

void TKZVBasePackage::JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps,
                                    TJson& jA) {
    using enum TKZVInsTypeBase;
    TKZV2DItem::JsonInspector(aPropsBase, aProps, jA);
    // Keeps a group from appearing twice when jA already holds it, for instance from the
    // TKZV2DItem call above. The 1 goes with numbers from TKZVInsTypeBase, the 2 in the other
    // checks with numbers from TKZVInsType.
    const auto missing = [&](TKZVInsTypeBase aGroup) {
        return aPropsBase.Contains(aGroup) && TJSONUtils::NotPropExists(jA, 1, static_cast<int32_t>(aGroup));
    };
    if (aPropsBase.Contains(iyBorder) && aProps.Contains(TKZVInsType::iyLine) &&
        TJSONUtils::NotPropExists(jA, 2, static_cast<int32_t>(TKZVInsType::iyLine)))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
    if (missing(iyWidthHeight))
        TJSONUtils::AddPropWidthHeight(jA, Width(), Height(), DrawScale(), 0, 0, LabelWidth(), LabelHeight(), Unit());
    if (missing(iyRadio)) {
        const TKZVMeasure& measure = fOwner.Measure();
        // The range offered is half the longer label side, so sides of 100 and 60 give 50. It
        // ignores this item's height, which SetRadio applies itself when a value comes in.
        const int64_t larger = std::max(measure.GetSize(TKZVMeasureType::mtLabelWidth, false),
                                        measure.GetSize(TKZVMeasureType::mtLabelHeight, false));
        TJSONUtils::AddPropRadio(jA, 0, larger / 2, Radio(), 1, DrawScale(), iyRadio, Unit());
    }
    if (aProps.Contains(TKZVInsType::iyPackage) &&
        TJSONUtils::NotPropExists(jA, 2, static_cast<int32_t>(TKZVInsType::iyPackage))) {
        TJSONUtils::AddPropSizePackage(jA, fWidth, fLength, fHeight, fNameWidth, fNameLength, fNameHeight);
        TJSONUtils::AddPropColsPackage(jA, fFontColor, fBoxColor, fStyle, fFormat);
        TJSONUtils::AddPropFontsPackage(jA, FontHeightSize(), FontHeightBox());
    }
}

// Records

void TKZVBasePackage::WriteData(TBinaryWriter& bW) const {
    // Order and widths must match ReadData, which has no field names to go by.
    TKZV2DItem::WriteData(bW);
    bW.WriteInt32(static_cast<int32_t>(fLineType));
    bW.WriteInt32(fRadio);
    bW.WriteInt32(static_cast<int32_t>(fStyle));
    bW.WriteSingle(fWidth);
    bW.WriteSingle(fLength);
    bW.WriteSingle(fHeight);
    bW.WriteString(fFormat);
    bW.WriteString(fNameWidth);
    bW.WriteString(fNameLength);
    bW.WriteString(fNameHeight);
    bW.WriteUInt32(fBoxColor);
    bW.WriteInt32(fFontHSizes);
    bW.WriteInt32(fFontHBox);
    bW.WriteUInt32(fFontColor);
}

void TKZVBasePackage::ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) {
    TKZV2DItem::ReadData(aVersion, bR, aReadType);
    fLineType = KZVReadOrdinal(bR.ReadInt32(), TKZLineType::ii411);
    fRadio = bR.ReadInt32();
    fStyle = KZVReadOrdinal(bR.ReadInt32(), TKZVPackageStyle::poSolidDim);
    // Sizes are finite numbers.
    fWidth = bR.ReadSingleIn(-FLT_MAX, FLT_MAX);
    fLength = bR.ReadSingleIn(-FLT_MAX, FLT_MAX);
    fHeight = bR.ReadSingleIn(-FLT_MAX, FLT_MAX);
    fFormat = bR.ReadString();
    fNameWidth = bR.ReadString();
    fNameLength = bR.ReadString();
    fNameHeight = bR.ReadString();
    fBoxColor = bR.ReadUInt32();
    // Limited without Change, so unlike in ReadJson no notice goes out from here. A stored height
    // of 500 micrometres comes back as 1000.
    fFontHSizes = KZVFontHeightIn(bR.ReadInt32());
    fFontHBox = KZVFontHeightIn(bR.ReadInt32());
    fFontColor = bR.ReadUInt32();
}

void TKZVBasePackage::WriteJson(TJsonWriter& aWriter) const {
    TKZV2DItem::WriteJson(aWriter);
    aWriter.Put("LineType", static_cast<int>(fLineType));
    KZVPutLength(aWriter, "Radio", fRadio, Unit());
    aWriter.Put("Style", static_cast<int>(fStyle));
    KZVPutRounded(aWriter, "Width", fWidth);
    KZVPutRounded(aWriter, "Length", fLength);
    KZVPutRounded(aWriter, "Height", fHeight);
    aWriter.Put("Format", fFormat);
    aWriter.Put("NameWidth", fNameWidth);
    aWriter.Put("NameLength", fNameLength);
    aWriter.Put("NameHeight", fNameHeight);
    KZVPutAlphaColor(aWriter, "BoxColor", fBoxColor);
    // The scope object keeps "Font" open until the function ends, so the entries below land inside
    // it. An entry that belongs to the package itself must be written before this line.
    const TJsonScope font = aWriter.Obj("Font");
    KZVPutLength(aWriter, "FontHeightSize", fFontHSizes, TKZVUnits::unMM);
    KZVPutLength(aWriter, "FontHeightBox", fFontHBox, TKZVUnits::unMM);
    KZVPutAlphaColor(aWriter, "FontColor", fFontColor);
}

void TKZVBasePackage::ReadJson(int32_t aVersion, const TJson& aJson) {
    TKZV2DItem::ReadJson(aVersion, aJson);
    fLineType = KZVJsonOrdinal(aJson, "LineType", TKZLineType::ii411);
    fStyle = KZVJsonOrdinal(aJson, "Style", TKZVPackageStyle::poSolidDim);
    // Kept as stored in both forms: the setter's limit follows the size, which may have changed since.
    fRadio = KZVJsonLength(aJson, "Radio", Unit());
    fWidth = KZVJson::Single(aJson, "Width");
    fLength = KZVJson::Single(aJson, "Length");
    fHeight = KZVJson::Single(aJson, "Height");
    fFormat = KZVJson::Str(aJson, "Format");
    fNameWidth = KZVJson::Str(aJson, "NameWidth");
    fNameLength = KZVJson::Str(aJson, "NameLength");
    fNameHeight = KZVJson::Str(aJson, "NameHeight");
    fBoxColor = TJSONUtils::GetAlphaColor(KZVJson::Obj(aJson, "BoxColor"));
    // The font entries are looked up in this nested object, not in aJson, to match the scope
    // opened in WriteJson.
    const TJson& font = KZVJson::Obj(aJson, "Font");
    SetBaseFontHeight(fFontHSizes, KZVJsonLength(font, "FontHeightSize"));
    SetBaseFontHeight(fFontHBox, KZVJsonLength(font, "FontHeightBox"));
    fFontColor = TJSONUtils::GetAlphaColor(KZVJson::Obj(font, "FontColor"));
}
