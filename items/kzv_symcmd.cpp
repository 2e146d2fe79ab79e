/*
 * Implements the style commands of a library symbol, with their record and JSON forms, and the
 * factory for all command types. A command is made by type with a default value and then filled
 * from a record, from JSON or by a builder. When a symbol is drawn, KZVSymStartConf() loads the
 * layer's style and KZVSymApplyStyle() changes it command by command, so each style holds until a
 * later command replaces it. Type, class and table row belong together, and casts and lookups here
 * rely on that.
 */
#include "items/kzv_symcmd.h"

#include "core/kzv_base_json.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_base_libsymbol.h"
#include "core/kzv_colors.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_records.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_json.h"
#include "items/kzv_symshape.h"
#include "platform/binary_stream.h"
#include "platform/ordinal.h"

#include <nlohmann/json.hpp>

namespace {

// By code: the "Type" text and, for style commands, the key of the value.
struct TSymCmdRow {
    const char* Name;
    // Empty for shapes. Flags and sizes read and write JSON under this key; colours, line type and
    // font name spell theirs in their own methods.
    const char* Key;
};
// clang-format off
constexpr TSymCmdRow kSymCmdRows[] = {
    {"PenWidth", "PenWidth"}, {"Fill", "Fill"},         {"RoundCap", "RoundCap"},   {"ScalePen", "ScalePen"},
    {"ForeColor", "Color"},   {"FillColor", "Color"},   {"LineType", "LineType"},   {"FontColor", "Color"},
    {"FontHeight", "FontHeight"}, {"FontName", "FontName"}, {"Bold", "Bold"},       {"Italic", "Italic"},
    {"Underline", "Underline"}, {"Line", ""},           {"Circle", ""},             {"Ellipse", ""},
    {"Rectangle", ""},        {"Polyline", ""},         {"Arc", ""},                {"Text", ""},
    {"Bezier", ""},           {"Path", "Path"},         {"Sector", ""},
};
// clang-format on
static_assert(std::size(kSymCmdRows) == static_cast<size_t>(TKZVSymEle::sySector) + 1);

// The ordinal is the index and isn't checked. The assertion above proves just the number of rows,
// so a new type's row must also stand at its enumeration position.
const TSymCmdRow& SymCmdRowOf(TKZVSymEle aType) { return kSymCmdRows[static_cast<size_t>(aType)]; }

bool SymFlagDefault(TKZVSymEle aType) {
    using enum TKZVSymEle;
    // Fill and the font flags start on, as giving the command normally means switching it on; the
    // other flags start off.
    return aType == syFill || aType == syFontBold || aType == syFontItalic || aType == syFontUnderline;
}

}  // namespace

QString TKZVSymCmd::TypeName(TKZVSymEle aType) { return QString::fromLatin1(SymCmdRowOf(aType).Name); }

QString TKZVSymCmd::WrongDefined(TKZVSymEle aType) {
    // For a circle this reads "Circle element wrong defined".
    return TypeName(aType) + QStringLiteral(" element wrong defined");
}

std::unique_ptr<TKZVSymCmd> TKZVSymCmd::Make(TKZVBaseLibSymbol& aOwner, TKZVSymEle aType) {
    using enum TKZVSymEle;
    // The type must fit the class, since KZVSymApplyStyle() casts by type alone. Polyline and
    // Bezier share a class and differ by the type they are given.
    switch (aType) {
        case syPenW:
        case syFontHeight: return std::make_unique<TKZVSymSize>(aOwner, aType);
        case syFColor:
        case syBColor:
        case syFontColor: return std::make_unique<TKZVSymColor>(aOwner, aType);
        case syLineType: return std::make_unique<TKZVSymLineType>(aOwner);
        case syFontName: return std::make_unique<TKZVSymFontName>(aOwner);
        case syLine: return std::make_unique<TKZVSymLine>(aOwner);
        case syCircle: return std::make_unique<TKZVSymCircle>(aOwner);
        case syEllipse: return std::make_unique<TKZVSymEllipse>(aOwner);
        case syRectangle: return std::make_unique<TKZVSymRect>(aOwner);
        case syPolyline:
        case syBezier: return std::make_unique<TKZVSymPoints>(aOwner, aType);
        case syArc: return std::make_unique<TKZVSymArc>(aOwner);
        case syText: return std::make_unique<TKZVSymText>(aOwner);
        case sySector: return std::make_unique<TKZVSymSector>(aOwner);
        // Fill, round cap, scaled pen, the three font flags and the path end here. A new type
        // without its own case would also become a flag.
        default: return std::make_unique<TKZVSymFlag>(aOwner, aType);
    }
}

void TKZVSymCmd::WriteData(TBinaryWriter& bW) const {
    // The type goes ahead of the fields, but ReadData() takes just the fields: a reader must
    // consume this number first and pass it to Make() to get the right class.
    bW.WriteInt32(static_cast<int32_t>(SymType()));
    WriteFields(bW);
}

// Style commands have no coordinates, so by default nothing is added to the lists that the bounds
// come from.
void TKZVSymCmd::Extent(std::vector<int64_t>&, std::vector<int64_t>&) const {}

float TKZVSymCmd::ToUnit(int64_t aBase) const { return KZVBaseToUnit(Owner().Units(), aBase); }

// The counterpart of ToUnit(), in the owner's unit. The clamp keeps oversized input within the
// coordinate range.
int64_t TKZVSymCmd::FromUnit(float aValue) const { return KZVClampCoord(KZVUnitToBase(Owner().Units(), aValue)); }

double TKZVSymCmd::JsonLength(int64_t aBase) const { return KZVLengthValue(aBase, Owner().Units()); }

// Flags

TKZVSymFlag::TKZVSymFlag(TKZVBaseLibSymbol& aOwner, TKZVSymEle aType)
    : TKZVSymCmd(aOwner, aType), fValue(SymFlagDefault(aType)) {}

void TKZVSymFlag::WriteFields(TBinaryWriter& bW) const { bW.WriteBoolean(fValue); }
void TKZVSymFlag::ReadData(TBinaryReader& bR) { fValue = bR.ReadBoolean(); }
void TKZVSymFlag::WriteJson(TJson& jo) const { KZVJson::Put(jo, SymCmdRowOf(SymType()).Key, fValue); }

bool TKZVSymFlag::ReadJson(const TJson& jo) {
    // A missing key rejects the command and leaves the value as it was; the other readers below
    // follow the same rule.
    if (!KZVJson::Has(jo, SymCmdRowOf(SymType()).Key)) return false;
    fValue = KZVJson::Bool(jo, SymCmdRowOf(SymType()).Key);
    return true;
}

// Colours

TKZVSymColor::TKZVSymColor(TKZVBaseLibSymbol& aOwner, TKZVSymEle aType)
    : TKZVSymCmd(aOwner, aType), fColor(aType == TKZVSymEle::syBColor ? 0xFFFFFFFF : 0xFF000000) {}

void TKZVSymColor::WriteFields(TBinaryWriter& bW) const { bW.WriteUInt32(fColor); }
void TKZVSymColor::ReadData(TBinaryReader& bR) { fColor = bR.ReadUInt32(); }
void TKZVSymColor::WriteJson(TJson& jo) const { jo["Color"] = TJSONUtils::SetAlphaColor(fColor); }

// Accepted with "R", "G" and "B" or with "Color"; the colour is "Color"'s.
bool TKZVSymColor::ReadJson(const TJson& jo) {
    const bool channels = KZVJson::Has(jo, "R") && KZVJson::Has(jo, "G") && KZVJson::Has(jo, "B");
    if (!channels && !KZVJson::Has(jo, "Color")) return false;
    fColor = KZVJsonToAlphaColor(KZVJson::Obj(jo, "Color"));
    return true;
}

// Pen width and font height

TKZVSymSize::TKZVSymSize(TKZVBaseLibSymbol& aOwner, TKZVSymEle aType)
    : TKZVSymCmd(aOwner, aType), fValue(aType == TKZVSymEle::syPenW ? 100 : 1000) {}

// Always millimetres, whatever the symbol's unit: 0.5 is stored as 500. Coordinates go through
// FromUnit() instead.
void TKZVSymSize::SetValue(float aValue) { fValue = KZVMMToBase32(aValue); }
void TKZVSymSize::WriteFields(TBinaryWriter& bW) const { bW.WriteInt32(fValue); }
void TKZVSymSize::ReadData(TBinaryReader& bR) { fValue = bR.ReadInt32(); }
void TKZVSymSize::WriteJson(TJson& jo) const {
    // Written in millimetres to match SetValue(), not in the owner's unit as JsonLength() would
    // give.
    KZVJson::PutFloat(jo, SymCmdRowOf(SymType()).Key, KZVLengthValue(fValue, TKZVUnits::unMM));
}

bool TKZVSymSize::ReadJson(const TJson& jo) {
    if (!KZVJson::Has(jo, SymCmdRowOf(SymType()).Key)) return false;
    fValue = KZVJsonLength(jo, SymCmdRowOf(SymType()).Key);
    return true;
}

// Line type

void TKZVSymLineType::WriteFields(TBinaryWriter& bW) const { bW.WriteInt32(static_cast<int32_t>(fLineType)); }
// Stored as an ordinal, with ii411 as the upper bound; a line type added after it needs this line
// and the JSON reader changed.
void TKZVSymLineType::ReadData(TBinaryReader& bR) { fLineType = KZVReadOrdinal(bR.ReadInt32(), TKZLineType::ii411); }
void TKZVSymLineType::WriteJson(TJson& jo) const { KZVJson::Put(jo, "LineType", static_cast<int>(fLineType)); }

bool TKZVSymLineType::ReadJson(const TJson& jo) {
    if (!KZVJson::Has(jo, "LineType")) return false;
    fLineType = KZVJsonOrdinal(jo, "LineType", TKZLineType::ii411);
    return true;
}

// Font name

void TKZVSymFontName::WriteFields(TBinaryWriter& bW) const { bW.WriteString(fName); }
void TKZVSymFontName::ReadData(TBinaryReader& bR) { fName = bR.ReadString(); }
void TKZVSymFontName::WriteJson(TJson& jo) const { KZVJson::Put(jo, "FontName", fName); }

bool TKZVSymFontName::ReadJson(const TJson& jo) {
    if (!KZVJson::Has(jo, "FontName")) return false;
    fName = KZVJson::Str(jo, "FontName");
    return true;
}

void KZVSymStartConf(TKZVDrawConf& aConf, const TKZVLayer& aLayer) {
    // Pen and font are both set afresh, so this must run before a symbol's first command;
    // otherwise style from an earlier symbol would carry over.
    aConf.Ini(aLayer.Color(), aLayer.BackColor(), aLayer.Fill(), aLayer.LineType(), aLayer.PenWidth());
    aConf.IniFont(aLayer.FontColor(), aLayer.Bold(), aLayer.Italic(), aLayer.Underline(), aLayer.FontName(),
                  aLayer.FontHeight());
}

bool KZVSymApplyStyle(TKZVDrawConf& aConf, const TKZVSymCmd& c) {
    using enum TKZVSymEle;
    // The casts are unchecked and correct just for matching types, which is why they sit in
    // lambdas that run inside their own cases.
    const auto flag = [&c] { return static_cast<const TKZVSymFlag&>(c).Value(); };
    const auto color = [&c] { return static_cast<const TKZVSymColor&>(c).Color(); };
    const auto size = [&c] { return static_cast<const TKZVSymSize&>(c).Value(); };
    switch (c.SymType()) {
        // Sizes are handed over in micrometres, as stored.
        case syPenW: aConf.fPenWidth = size(); return true;
        case syFill: aConf.fFill = flag(); return true;
        case syRoundCap: aConf.fRound = flag(); return true;
        case syScalePen: aConf.fScalePen = flag(); return true;
        case syFColor: aConf.fFColor = color(); return true;
        case syBColor: aConf.fBColor = color(); return true;
        case syLineType: aConf.fLinType = static_cast<const TKZVSymLineType&>(c).LineType(); return true;
        case syFontColor: aConf.fFontColor = color(); return true;
        case syFontHeight: aConf.fFontHeight = size(); return true;
        case syFontName: aConf.fFontName = static_cast<const TKZVSymFontName&>(c).Name(); return true;
        case syFontBold: aConf.fBold = flag(); return true;
        case syFontItalic: aConf.fItalic = flag(); return true;
        case syFontUnderline: aConf.fUnderline = flag(); return true;
        // Shapes and the path change no style; false tells the caller to handle the command
        // itself.
        default: return false;
    }
}
