/*
 * Holds the look of dimensions: colours, line types, font, text format and lengths. Create and the
 * two CreateFrom methods build a style through New, fill it and then hand it to the owner. Lengths
 * are stored as whole micrometres, while the float setters and getters work in millimetres. A
 * setter given a new value ends in MarkChanged, which raises fChanged and, where a ranged value
 * moved, has the owner lay out its dimensions. WriteData with ReadData, and WriteJson with
 * ReadJson, are pairs that must stay in step.
 */
#include "core/kzv_base_dimstyle.h"

#include "core/kzv_base_json.h"
#include "core/kzv_labelowner.h"
#include "core/kzv_msg.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_json.h"
#include "platform/binary_stream.h"
#include "platform/ordinal.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

namespace {

// The ranges the setters keep, micrometres (the arrow's opening in degrees).
struct TDimRange {
    int32_t Min;
    int32_t Max;
    // std::clamp is undefined when its upper bound lies below the lower one, so the upper bound is
    // raised to Min first. A range of {0, -400} thus yields 0 for whatever is asked.
    int32_t Of(int32_t aValue) const { return std::clamp(aValue, Min, std::max(Min, Max)); }
};
constexpr TDimRange kHeadSize{500, 10000};
constexpr TDimRange kPenWidth{100, 2000};
constexpr TDimRange kFontHeight{800, 15000};
constexpr TDimRange kDimBreak{0, 10000};
constexpr TDimRange kExtSize{2000, 25000};
constexpr TDimRange kArrowOpen{4, 22};
// Spans the whole int32_t range, so a length without limits can take the same path as the others
// and come out unaltered.
constexpr TDimRange kAnyLength{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
constexpr int32_t kExtGapMax = 15000;
constexpr int32_t kExtGapBelowSize = 1000;  // the gap stays this far inside the extension line

// The upper bound follows the extension line until the fixed maximum takes over: a size of 5000
// allows gaps of 0 to 4000, a size of 20000 allows 0 to 15000 rather than 19000.
TDimRange ExtGapRange(int32_t aExtSize) { return {0, std::min(aExtSize - kExtGapBelowSize, kExtGapMax)}; }

// Stores a length within its range: whether the value asked for differs from the stored
// one, even where the range brings it back, and whether the stored one moved.
struct TDimStored {
    bool Asked = false;
    bool Moved = false;
};
// The test for equality uses the raw value, before the range is applied. With 10000 stored and a
// maximum of 10000, asking for 12000 gives Asked without Moved; asking for 8000 gives both; asking
// for 10000 gives neither.
TDimStored StoreLength(int32_t& aField, int32_t aValue, TDimRange aRange) {
    if (aValue == aField) return {};
    const int32_t was = aField;
    aField = aRange.Of(aValue);
    return {true, aField != was};
}

}  // namespace

// A new style starts with the units its owner has at that moment; later changes to the owner's
// units do not reach it through this copy.
TKZVDimStyle::TKZVDimStyle(TKZVLabelOwner& aOwner, const QString& aName)
    : fOwner(aOwner), fName(aName), fUnits(aOwner.Units()) {}

TKZVDimStyle& TKZVDimStyle::Create(TKZVLabelOwner& aOwner, bool addID) {
    return Create(aOwner, TKZVMsg::GetPropValue(QStringLiteral("Default")), 0xFF808080, 0xFF808080, addID, false);
}

TKZVDimStyle& TKZVDimStyle::Create(TKZVLabelOwner& aOwner, const QString& aName, TAlphaColor aColor, TAlphaColor bColor,
                                   bool addID, bool setActive) {
    std::unique_ptr<TKZVDimStyle> style = New(aOwner, aName, aColor, bColor);
    // Without addID the style keeps the ID it was constructed with.
    if (addID) style->NewID();
    TKZVDimStyle& added = aOwner.AdoptDimStyle(std::move(style));
    // Takes the last index for the new style, so it counts on AdoptDimStyle appending at the end
    // of the owner's list.
    if (setActive) aOwner.SetActiveDimStyle(aOwner.DimStylesCount() - 1);
    return added;
}

// The first colour goes to both the dimension line and the extension lines, the second to the
// fill. The style belongs to the caller until it is adopted, so it does not yet count among the
// owner's styles.
std::unique_ptr<TKZVDimStyle> TKZVDimStyle::New(TKZVLabelOwner& aOwner, const QString& aName, TAlphaColor aColor,
                                                TAlphaColor bColor) {
    std::unique_ptr<TKZVDimStyle> style(new TKZVDimStyle(aOwner, aName));
    style->fDimColor = aColor;
    style->fExtColor = aColor;
    style->fFillColor = bColor;
    return style;
}

TKZVDimStyle& TKZVDimStyle::CreateFromData(TKZVLabelOwner& aOwner, int32_t aVersion, TBinaryReader& aReader) {
    std::unique_ptr<TKZVDimStyle> style =
        New(aOwner, TKZVMsg::GetPropValue(QStringLiteral("Default")), 0xFF808080, 0xFF808080);
    // Reading comes before adoption: if it throws, the unique_ptr frees the style and the owner's
    // list never holds a half-read one. The name and colours given to New are overwritten here.
    style->ReadData(aVersion, aReader);
    return aOwner.AdoptDimStyle(std::move(style));
}

TKZVDimStyle& TKZVDimStyle::CreateFromJson(TKZVLabelOwner& aOwner, int32_t aVersion, const TJson& aObject) {
    std::unique_ptr<TKZVDimStyle> style =
        New(aOwner, TKZVMsg::GetPropValue(QStringLiteral("Default")), 0xFF808080, 0xFF808080);
    style->ReadJson(aVersion, aObject);
    return aOwner.AdoptDimStyle(std::move(style));
}

// Takes one more than the highest ID among the owner's other styles, so gaps are not filled: 1, 2
// and 7 give 8. Starting from 0 makes the first ID 1. The style skips itself, so the method works
// both before and after adoption.
void TKZVDimStyle::NewID() {
    int highest = 0;
    for (int i = 0; i < fOwner.DimStylesCount(); ++i) {
        const TKZVDimStyle& other = fOwner.DimStyleAt(i);
        if (&other != this) highest = std::max<int>(highest, other.fID);
    }
    fID = static_cast<int16_t>(highest + 1);
}

// Writes the fields directly, so neither fChanged nor the layout is touched, and no range is
// applied. The ID stays the target's own, which keeps the two styles distinct in the owner's list.
void TKZVDimStyle::Assign(const TKZVDimStyle& aSource) {
    fName = aSource.fName;
    fDimColor = aSource.fDimColor;
    fFillColor = aSource.fFillColor;
    fExtColor = aSource.fExtColor;
    fDimLineType = aSource.fDimLineType;
    fExtLineType = aSource.fExtLineType;
    fHeadType = aSource.fHeadType;
    fDimPenWidth = aSource.fDimPenWidth;
    fExtPenWidth = aSource.fExtPenWidth;
    // The font is copied as a whole, so the target's own strikeout has to be saved before and put
    // back after.
    const bool strikeout = fFont.Strikeout;  // not copied
    fFont = aSource.fFont;
    fFont.Strikeout = strikeout;
    fTextPos = aSource.fTextPos;
    fRadialStyle = aSource.fRadialStyle;
    fDimBreak = aSource.fDimBreak;
    fDimSpace = aSource.fDimSpace;
    fExtGap = aSource.fExtGap;
    fFormat = aSource.fFormat;
    fSuffix = aSource.fSuffix;
    fUnits = aSource.fUnits;
}

// The style counts as changed when asked for another value, even one its range brings back; where
// a value it stores moved, its dimensions are laid out again at once, as a read of the file lays them out.
void TKZVDimStyle::MarkChanged(bool aMoved) {
    fChanged = true;
    if (aMoved) fOwner.LayOutAgain(TKZVLayOut::lyDimensions);
}

// The range type is a template parameter because TDimRange sits in this file's unnamed namespace,
// where a class declaration in a header cannot name it.
template <typename R>
void TKZVDimStyle::SetLength(int32_t& aField, int32_t aValue, R aRange) {
    const TDimStored stored = StoreLength(aField, aValue, aRange);
    if (stored.Asked) MarkChanged(stored.Moved);
}

// Serves the values that have no range. Setting the value already held does nothing, so it does
// not mark the style as changed.
template <typename T>
void TKZVDimStyle::Change(T& aField, const T& aValue) {
    if (aField == aValue) return;
    aField = aValue;
    MarkChanged();
}

void TKZVDimStyle::SetDimColor(TAlphaColor aValue) { Change(fDimColor, aValue); }
void TKZVDimStyle::SetFillColor(TAlphaColor aValue) { Change(fFillColor, aValue); }
void TKZVDimStyle::SetExtColor(TAlphaColor aValue) { Change(fExtColor, aValue); }
void TKZVDimStyle::SetHeadColor(TAlphaColor aValue) { Change(fHeadColor, aValue); }
void TKZVDimStyle::SetDimLineType(TKZLineType aValue) { Change(fDimLineType, aValue); }
void TKZVDimStyle::SetExtLineType(TKZLineType aValue) { Change(fExtLineType, aValue); }
void TKZVDimStyle::SetHeadType(TKZVTermType aValue) { Change(fHeadType, aValue); }
void TKZVDimStyle::SetBold(bool aValue) { Change(fFont.Bold, aValue); }
void TKZVDimStyle::SetItalic(bool aValue) { Change(fFont.Italic, aValue); }
void TKZVDimStyle::SetUnderline(bool aValue) { Change(fFont.Underline, aValue); }
void TKZVDimStyle::SetStrikeout(bool aValue) { Change(fFont.Strikeout, aValue); }
void TKZVDimStyle::SetTextPos(TKZVTextPos aValue) { Change(fTextPos, aValue); }
void TKZVDimStyle::SetRadialStyle(TKZVRadialStyle aValue) { Change(fRadialStyle, aValue); }
void TKZVDimStyle::SetFontName(const QString& aValue) { Change(fFont.Name, aValue); }
void TKZVDimStyle::SetFontColor(TAlphaColor aValue) { Change(fFont.Color, aValue); }
void TKZVDimStyle::SetFormat(const QString& aValue) { Change(fFormat, aValue); }
void TKZVDimStyle::SetPrefix(const QString& aValue) { Change(fPrefix, aValue); }
void TKZVDimStyle::SetSuffix(const QString& aValue) { Change(fSuffix, aValue); }
void TKZVDimStyle::SetUnits(TKZVUnits aValue) { Change(fUnits, aValue); }

// Does the work of StoreLength by hand, since that takes an int32_t reference and this field is an
// int16_t. The range of 4 to 22 fits the narrower type, so the cast loses nothing. With 22 stored,
// asking for 30 marks the style changed but moves nothing.
void TKZVDimStyle::SetArrowOpen(int16_t aValue) {
    if (aValue == fArrowOpen) return;
    const int16_t was = fArrowOpen;
    fArrowOpen = static_cast<int16_t>(kArrowOpen.Of(aValue));
    MarkChanged(fArrowOpen != was);
}

// The getters turn stored micrometres into millimetres: 2500 is given as 2.5.
float TKZVDimStyle::HeadSize() const { return KZVBaseToMM(fHeadSize); }
float TKZVDimStyle::DimPenWidth() const { return KZVBaseToMM(fDimPenWidth); }
float TKZVDimStyle::ExtPenWidth() const { return KZVBaseToMM(fExtPenWidth); }
float TKZVDimStyle::FontHeight() const { return KZVBaseToMM(fFont.Height); }
float TKZVDimStyle::DimBreak() const { return KZVBaseToMM(fDimBreak); }
float TKZVDimStyle::DimSpace() const { return KZVBaseToMM(fDimSpace); }
float TKZVDimStyle::ExtGap() const { return KZVBaseToMM(fExtGap); }
float TKZVDimStyle::ExtSize() const { return KZVBaseToMM(fExtSize); }

// The value becomes micrometres before it is compared, so two floats that convert to the same
// integer count as no change. Asking for 0.2 mm means 200, which the range lifts to 500.
void TKZVDimStyle::SetHeadSize(float aValue) { SetLength(fHeadSize, KZVMMToBase32(aValue), kHeadSize); }
void TKZVDimStyle::SetDimPenWidth(float aValue) { SetLength(fDimPenWidth, KZVMMToBase32(aValue), kPenWidth); }
void TKZVDimStyle::SetExtPenWidth(float aValue) { SetLength(fExtPenWidth, KZVMMToBase32(aValue), kPenWidth); }
void TKZVDimStyle::SetFontHeight(float aValue) { SetLength(fFont.Height, KZVMMToBase32(aValue), kFontHeight); }
void TKZVDimStyle::SetDimBreak(float aValue) { SetLength(fDimBreak, KZVMMToBase32(aValue), kDimBreak); }
void TKZVDimStyle::SetDimSpace(float aValue) { SetLength(fDimSpace, KZVMMToBase32(aValue), kAnyLength); }
void TKZVDimStyle::SetExtGap(float aValue) { SetBaseExtGap(KZVMMToBase32(aValue)); }
void TKZVDimStyle::SetExtSize(float aValue) { SetBaseExtSize(KZVMMToBase32(aValue)); }

// The range is worked out from the extension size held now, so whoever sets both must set the size
// first.
void TKZVDimStyle::SetBaseExtGap(int32_t aValue) { SetLength(fExtGap, aValue, ExtGapRange(fExtSize)); }

// Shrinking the extension line pulls the gap along: with size 10000 and gap 8000, a new size of
// 5000 leaves a gap of 4000. Growing it again does not bring the old gap back. SetLength is not
// used because it would mark the change, and perhaps start a layout, before the gap is corrected.
void TKZVDimStyle::SetBaseExtSize(int32_t aValue) {
    const int32_t gap = fExtGap;
    const TDimStored size = StoreLength(fExtSize, aValue, kExtSize);
    if (!size.Asked) return;
    // Needs no lower bound: the size has just been kept at 2000 or more, so the gap is cut to 1000
    // at the least.
    if (fExtGap > fExtSize - kExtGapBelowSize) fExtGap = fExtSize - kExtGapBelowSize;
    // One call covers both fields, and a moved gap counts as much as a moved size.
    MarkChanged(size.Moved || fExtGap != gap);
}

// The values are written without names, so their order and widths are the format: ReadData must
// take them in exactly this sequence. Lengths go out as raw micrometres and lose nothing to
// conversion. fChanged is not saved.
void TKZVDimStyle::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteInt16(fID);
    aWriter.WriteString(fName);
    aWriter.WriteUInt32(fDimColor);
    aWriter.WriteUInt32(fFillColor);
    aWriter.WriteUInt32(fExtColor);
    aWriter.WriteUInt32(fHeadColor);
    aWriter.WriteInt16(static_cast<int16_t>(fDimLineType));
    aWriter.WriteInt16(static_cast<int16_t>(fExtLineType));
    aWriter.WriteInt16(static_cast<int16_t>(fHeadType));
    aWriter.WriteInt32(fHeadSize);
    aWriter.WriteInt16(fArrowOpen);
    aWriter.WriteInt32(fDimPenWidth);
    aWriter.WriteInt32(fExtPenWidth);
    // The flag passed here must match the one ReadData gives to ReadRun.
    fFont.WriteRun(aWriter, true);
    aWriter.WriteInt16(static_cast<int16_t>(fTextPos));
    aWriter.WriteInt16(static_cast<int16_t>(fRadialStyle));
    aWriter.WriteInt32(fDimBreak);
    aWriter.WriteInt32(fDimSpace);
    aWriter.WriteInt32(fExtSize);
    aWriter.WriteInt32(fExtGap);
    aWriter.WriteString(fFormat);
    aWriter.WriteString(fPrefix);
    aWriter.WriteString(fSuffix);
    aWriter.WriteInt16(static_cast<int16_t>(fUnits));
}

// Fills the fields without the setters, so reading asks the owner for no layout and raises no
// change flag. The ranges are therefore applied here by hand; a new ranged field needs the same
// care.
void TKZVDimStyle::ReadData(int32_t /*aVersion*/, TBinaryReader& aReader) {
    fID = aReader.ReadInt16();
    fName = aReader.ReadString();
    fDimColor = aReader.ReadUInt32();
    fFillColor = aReader.ReadUInt32();
    fExtColor = aReader.ReadUInt32();
    fHeadColor = aReader.ReadUInt32();
    fDimLineType = KZVReadOrdinal(aReader.ReadInt16(), TKZLineType::ii411);
    fExtLineType = KZVReadOrdinal(aReader.ReadInt16(), TKZLineType::ii411);
    fHeadType = KZVReadOrdinal(aReader.ReadInt16(), TKZVTermType::ttCross);
    // Values are kept inside the setters' ranges.
    fHeadSize = kHeadSize.Of(aReader.ReadInt32());
    fArrowOpen = static_cast<int16_t>(kArrowOpen.Of(aReader.ReadInt16()));
    fDimPenWidth = kPenWidth.Of(aReader.ReadInt32());
    fExtPenWidth = kPenWidth.Of(aReader.ReadInt32());
    fFont.ReadRun(aReader, true);
    // ReadRun fills the font itself, so its height can be brought into range only afterwards.
    fFont.Height = kFontHeight.Of(fFont.Height);
    fTextPos = KZVReadOrdinal(aReader.ReadInt16(), TKZVTextPos::tpVert);
    fRadialStyle = KZVReadOrdinal(aReader.ReadInt16(), TKZVRadialStyle::rs04);
    fDimBreak = kDimBreak.Of(aReader.ReadInt32());
    // Taken as it stands, matching the setter, which puts no limit on this length.
    fDimSpace = aReader.ReadInt32();
    fExtSize = kExtSize.Of(aReader.ReadInt32());
    // Relies on the size read just before: with a size of 3000, a stored gap of 2500 becomes 2000.
    fExtGap = ExtGapRange(fExtSize).Of(aReader.ReadInt32());
    fFormat = aReader.ReadString();
    fPrefix = aReader.ReadString();
    fSuffix = aReader.ReadString();
    fUnits = KZVReadOrdinal(aReader.ReadInt16(), TKZVUnits::unYd);
    // A style fresh from the file counts as unchanged, even where a range altered what was read.
    fChanged = false;
}

// The keys must match those in ReadJson. Lengths are put with unMM whatever fUnits holds; the
// style's own unit is saved separately under "Unit".
void TKZVDimStyle::WriteJson(TJsonWriter& aWriter) const {
    const TJsonScope object = aWriter.Obj();
    aWriter.Put("ID", static_cast<int>(fID));
    aWriter.Put("Name", fName);
    KZVPutAlphaColor(aWriter, "DimColor", fDimColor);
    KZVPutAlphaColor(aWriter, "FillColor", fFillColor);
    KZVPutAlphaColor(aWriter, "ExtColor", fExtColor);
    KZVPutAlphaColor(aWriter, "HeadColor", fHeadColor);
    aWriter.Put("DimLineType", static_cast<int>(fDimLineType));
    KZVPutLength(aWriter, "DimPenWidth", fDimPenWidth, TKZVUnits::unMM);
    aWriter.Put("ExtLineType", static_cast<int>(fExtLineType));
    KZVPutLength(aWriter, "ExtPenWidth", fExtPenWidth, TKZVUnits::unMM);
    aWriter.Put("HeadType", static_cast<int>(fHeadType));
    KZVPutLength(aWriter, "HeadSize", fHeadSize, TKZVUnits::unMM);
    aWriter.Put("ArrowOpen", static_cast<int>(fArrowOpen));
    fFont.WriteJson(aWriter);
    aWriter.Put("TextPos", static_cast<int>(fTextPos));
    aWriter.Put("RadialStyle", static_cast<int>(fRadialStyle));
    KZVPutLength(aWriter, "DimBreak", fDimBreak, TKZVUnits::unMM);
    KZVPutLength(aWriter, "DimSpace", fDimSpace, TKZVUnits::unMM);
    KZVPutLength(aWriter, "ExtSize", fExtSize, TKZVUnits::unMM);
    KZVPutLength(aWriter, "ExtGap", fExtGap, TKZVUnits::unMM);
    aWriter.Put("Format", fFormat);
    aWriter.Put("Prefix", fPrefix);
    aWriter.Put("Suffix", fSuffix);
    aWriter.Put("Unit", static_cast<int>(fUnits));
}

// Values are found by key, so their order in the object is free, but the order of the calls below
// is not.
void TKZVDimStyle::ReadJson(int32_t /*aVersion*/, const TJson& aObject) {
    auto length = [&](const char* key) { return KZVJsonLength(aObject, key); };
    auto color = [](const TJson& o, const char* key) { return TJSONUtils::GetAlphaColor(KZVJson::Obj(o, key)); };
    fID = KZVJson::IntSaturated<int16_t>(aObject, "ID");
    fName = KZVJson::Str(aObject, "Name");
    fDimColor = color(aObject, "DimColor");
    fFillColor = color(aObject, "FillColor");
    fExtColor = color(aObject, "ExtColor");
    fHeadColor = color(aObject, "HeadColor");
    fDimLineType = KZVJsonOrdinal(aObject, "DimLineType", TKZLineType::ii411);
    fExtLineType = KZVJsonOrdinal(aObject, "ExtLineType", TKZLineType::ii411);
    fChanged |= StoreLength(fDimPenWidth, length("DimPenWidth"), kPenWidth).Asked;
    fChanged |= StoreLength(fExtPenWidth, length("ExtPenWidth"), kPenWidth).Asked;
    fHeadType = KZVJsonOrdinal(aObject, "HeadType", TKZVTermType::ttCross);
    fChanged |= StoreLength(fHeadSize, length("HeadSize"), kHeadSize).Asked;
    SetArrowOpen(KZVJson::IntSaturated<int16_t>(aObject, "ArrowOpen"));
    TAlphaColor fontColor = 0;
    // The font's ReadJson returns the height and hands the colour back through fontColor, so both
    // still have to be stored: the height within its range, the colour through its setter.
    fChanged |= StoreLength(fFont.Height, fFont.ReadJson(aObject, fontColor), kFontHeight).Asked;
    SetFontColor(fontColor);
    fTextPos = KZVJsonOrdinal(aObject, "TextPos", TKZVTextPos::tpVert);
    fRadialStyle = KZVJsonOrdinal(aObject, "RadialStyle", TKZVRadialStyle::rs04);
    fChanged |= StoreLength(fDimBreak, length("DimBreak"), kDimBreak).Asked;
    fChanged |= StoreLength(fDimSpace, length("DimSpace"), kAnyLength).Asked;
    // The size goes before the gap, whose range depends on it. In the other order the gap would be
    // cut to suit the size held before the read: a gap of 8000 would shrink to 4000 against an old
    // size of 5000, even if the new size were 12000.
    SetBaseExtSize(length("ExtSize"));
    SetBaseExtGap(length("ExtGap"));
    fFormat = KZVJson::Str(aObject, "Format");
    fPrefix = KZVJson::Str(aObject, "Prefix");
    fSuffix = KZVJson::Str(aObject, "Suffix");
    fUnits = KZVJsonOrdinal(aObject, "Unit", TKZVUnits::unYd);
    // Clears what the setters and StoreLength raised on the way, so a style just read counts as
    // unchanged.
    fChanged = false;
}
