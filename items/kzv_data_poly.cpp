/*
 * Holds the styled runs of a poly-text, with their text, font, background and data binding. The
 * setters here that edit text or font leave early when nothing changes and otherwise notify the
 * owner, while those for the identifier have the owner measure again. The renderer hands its
 * measurements to SetBaseSize, and the size getters convert them through the owner's label.
 * ResText joins identifier and text, or the data value in a print run. The binary readers must
 * take the values in exactly the order the writers put them, base part first.
 */
#include "items/kzv_data_poly.h"

#include "core/kzv_base_json.h"
#include "core/kzv_fillprefix.h"
#include "core/kzv_itemhost.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_json.h"
#include "items/kzv_base_poly.h"
#include "items/kzv_code_modules.h"
#include "items/kzv_item_binding.h"
#include "platform/binary_stream.h"
#include "platform/json_writer.h"
#include "platform/ordinal.h"

#include <nlohmann/json.hpp>

namespace {

constexpr int32_t kRunFontHeight = 6000;

}  // namespace

TKZVBaseData::TKZVBaseData(TKZVBasePoly& aOwner) : fOwner(aOwner) { fFont.Height = kRunFontHeight; }

void TKZVBaseData::SetText(const QString& aValue) {
    if (fText == aValue) return;
    fText = aValue;
    fOwner.NotifyChanged();
}

void TKZVBaseData::SetFontName(const QString& aValue) {
    if (fFont.Name == aValue) return;
    fFont.Name = aValue;
    fOwner.NotifyChanged();
}

// Compares after the conversion to the integer base unit, so a millimetre change too small to
// alter that integer counts as no change and sends no notice.
void TKZVBaseData::SetFontHeight(float aValue) {
    const int32_t height = KZVMMToBase32(aValue);
    if (fFont.Height == height) return;
    fFont.Height = height;
    fOwner.NotifyChanged();
}

void TKZVBaseData::SetBold(bool aValue) {
    if (fFont.Bold == aValue) return;
    fFont.Bold = aValue;
    fOwner.NotifyChanged();
}

void TKZVBaseData::SetItalic(bool aValue) {
    if (fFont.Italic == aValue) return;
    fFont.Italic = aValue;
    fOwner.NotifyChanged();
}

// Sends no notice to the owner. Without aFont only the text changes and the run keeps the font it
// has.
void TKZVBaseData::StoreRun(const QString& aText, const TKZVFont* aFont) {
    fText = aText;
    if (!aFont) return;
    // Saved first because the assignment that follows replaces the whole font, strikeout included.
    const bool strikeout = fFont.Strikeout;
    fFont = *aFont;
    fFont.Strikeout = strikeout;
}

// Stores the four values as given and does not notify the owner, so measuring does not itself
// report a change.
void TKZVBaseData::SetBaseSize(int32_t aWidth, int32_t aAscent, int32_t aDescent, double aRatio) {
    fWidth = aWidth;
    fAscent = aAscent;
    fDescent = aDescent;
    fRatio = aRatio;
}

float TKZVBaseData::Width() const { return fOwner.KZVab().GetVal(fWidth, false); }
float TKZVBaseData::Ascent() const { return fOwner.KZVab().GetVal(fAscent, false); }
float TKZVBaseData::Descent() const { return fOwner.KZVab().GetVal(fDescent, false); }
// The sum is taken in 64 bits because two large 32-bit values can overflow: 2,000,000,000 +
// 2,000,000,000 is past 2,147,483,647. KZVCodeSize then brings it back into range for GetVal.
float TKZVBaseData::Height() const { return fOwner.KZVab().GetVal(KZVCodeSize(int64_t{fAscent} + fDescent), false); }

// The font height goes first, apart from the rest of the font, which WriteRun adds after the
// background. ReadData mirrors this sequence, so a change to one needs the same change in the
// other.
void TKZVBaseData::WriteData(TBinaryWriter& bW) const {
    bW.WriteInt32(fFont.Height);
    bW.WriteBoolean(fFillBack);
    bW.WriteUInt32(fBackColor);
    fFont.WriteRun(bW, false);
    bW.WriteString(fText);
}

void TKZVBaseData::ReadData(int32_t /*aVersion*/, TBinaryReader& bR) {
    fFont.Height = bR.ReadInt32();
    fFillBack = bR.ReadBoolean();
    fBackColor = bR.ReadUInt32();
    fFont.ReadRun(bR, false);
    fText = bR.ReadString();
}

void TKZVBaseData::WriteJson(TJsonWriter& aWriter) const {
    aWriter.Put("Text", fText);
    aWriter.Put("FillBackground", fFillBack);
    KZVPutAlphaColor(aWriter, "BackColor", fBackColor);
    fFont.WriteJson(aWriter);
}

void TKZVBaseData::ReadJson(int32_t /*aVersion*/, const TJson& aJson) {
    fText = KZVJson::Str(aJson, "Text");
    fFillBack = KZVJson::Bool(aJson, "FillBackground");
    fBackColor = TJSONUtils::GetAlphaColor(KZVJson::Obj(aJson, "BackColor"));
    // The font's reader returns the height instead of leaving it in place here, so the result has
    // to be assigned.
    fFont.Height = fFont.ReadJson(aJson, fFont.Color);
}

// The run with data

void TKZVDataPoly::StoreField(const QString& aField, TKZVFillType aFillType) {
    // The only place that sets aIsData, which keeps the flag in step with both values: ftField
    // with an empty name is unbound, and so is a name with ftNone. StoreFieldName bypasses it and
    // leaves the flag as it was.
    fField = aField;
    fFillType = aFillType;
    aIsData = fFillType != TKZVFillType::ftNone && !fField.isEmpty();
}

void TKZVDataPoly::SetField(const QString& aValue) {
    // With ftNone as the fallback, a name without a known prefix comes back as ftNone. "~Name" is
    // stored as ftField and "Name", while "Name" or "=Name" ends as an empty field, not as the
    // text given.
    TKZVBinding binding = KZVParseBinding(TKZVFillType::ftNone, aValue);
    // Runs take no value lists, and a name without a prefix binds nothing.
    if (binding.FillType == TKZVFillType::ftList || binding.FillType == TKZVFillType::ftNone) binding = {};
    StoreField(binding.Field, binding.FillType);
    fOwner.NotifyChanged();
}

QString TKZVDataPoly::SymField() const { return KZVFillTypePrefix(fField, fFillType); }

void TKZVDataPoly::SetIA(const QString& aValue) {
    if (fIA == aValue) return;
    fIA = aValue;
    // ResText begins with the identifier, so a new one changes what has to be measured.
    fOwner.CalcSize(0);
}

void TKZVDataPoly::SetAddParenthesis(bool aValue) {
    if (fAddPar == aValue) return;
    fAddPar = aValue;
    fOwner.CalcSize(0);
}

// With identifier "01", parentheses on and text "123" the result is "(01)123"; without an
// identifier no parentheses appear.
QString TKZVDataPoly::ResText() const {
    QString result;
    if (!fIA.isEmpty()) result = fAddPar ? u'(' + fIA + u')' : fIA;
    if (!aIsData || !fOwner.KZVab().HasState(TKZorvekState::lsPrint)) return result + fText;
    // There is no fallback to the stored text: while printing, a bound run that has no data yields
    // its identifier alone, or an empty string.
    if (KZVHasData(fOwner.KZVab(), fFillType, fField)) result += fOwner.RunValue(*this);
    return result;
}

void TKZVDataPoly::WriteData(TBinaryWriter& bW) const {
    TKZVBaseData::WriteData(bW);
    bW.WriteBoolean(fAddPar);
    bW.WriteString(fField);
    bW.WriteString(fIA);
    bW.WriteString(fFormat);
    bW.WriteInt16(static_cast<int16_t>(fFillType));
}

void TKZVDataPoly::ReadData(int32_t aVersion, TBinaryReader& bR) {
    TKZVBaseData::ReadData(aVersion, bR);
    fAddPar = bR.ReadBoolean();
    // Kept in a local because the fill type stands at the end of the record, and StoreField needs
    // both to work out the bound flag.
    const QString field = bR.ReadString();
    fIA = bR.ReadString();
    fFormat = bR.ReadString();
    StoreField(field, KZVReadOrdinal(bR.ReadInt16(), TKZVFillType::ftImg64));
}

void TKZVDataPoly::WriteJson(TJsonWriter& aWriter) const {
    TKZVBaseData::WriteJson(aWriter);
    aWriter.Put("IA", fIA);
    aWriter.Put("Format", fFormat);
    aWriter.Put("AddParenthesis", fAddPar);
    // Puts made while this scope lives land inside "Data", so the run's own values have to be
    // written before it opens.
    const TJsonScope data = aWriter.Obj("Data");
    aWriter.Put("Field", fField);
    aWriter.Put("FillType", static_cast<int>(fFillType));
}

void TKZVDataPoly::ReadJson(int32_t aVersion, const TJson& aJson) {
    TKZVBaseData::ReadJson(aVersion, aJson);
    fIA = KZVJson::Str(aJson, "IA");
    fFormat = KZVJson::Str(aJson, "Format");
    fAddPar = KZVJson::Bool(aJson, "AddParenthesis");
    const TJson& data = KZVJson::Obj(aJson, "Data");
    StoreField(KZVJson::Str(data, "Field"), KZVJsonOrdinal(data, "FillType", TKZVFillType::ftImg64));
}
