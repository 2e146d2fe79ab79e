#include "core/kzv_base_json.h"

#include "core/kzv_round.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_json.h"

#include <nlohmann/json.hpp>

double KZVRound3(double aValue) { return static_cast<double>(KZVRound(aValue * 1000.0)) / 1000.0; }

double KZVRound2(double aValue) { return static_cast<double>(KZVRound(aValue * 100.0)) / 100.0; }

void KZVPutRounded(TJson& aObject, std::string_view aKey, double aValue) {
    KZVJson::PutFloat(aObject, aKey, KZVRound3(aValue));
}

namespace {

struct TOptionKey {
    TKZLayerOp Op;
    const char* Key;
};
constexpr TOptionKey kOptionKeys[] = {
    {TKZLayerOp::lopVisible, "Visible"}, {TKZLayerOp::lopPrint, "Print"}, {TKZLayerOp::lopSelectable, "Selectable"},
    {TKZLayerOp::lopExport, "Export"},   {TKZLayerOp::lopBox, "Box"},
};

bool Keyed(const TOptionKey& aKey, bool aBox) { return aBox || aKey.Op != TKZLayerOp::lopBox; }

}  // namespace

void KZVPutOptions(TJson& aParent, TKZLayerOpts aOptions, bool aBox) {
    TJson& options = KZVJson::Obj(aParent, "Options");
    for (const TOptionKey& k : kOptionKeys)
        if (Keyed(k, aBox)) KZVJson::Put(options, k.Key, aOptions.Contains(k.Op));
}

TKZLayerOpts KZVReadOptions(const TJson& aParent, bool aBox) {
    const TJson& options = KZVJson::Obj(aParent, "Options");
    TKZLayerOpts result;
    for (const TOptionKey& k : kOptionKeys)
        if (Keyed(k, aBox) && KZVJson::Bool(options, k.Key)) result.Include(k.Op);
    return result;
}

void KZVPutLength(TJson& aObject, std::string_view aKey, int64_t aBase, TKZVUnits aUnit) {
    const int64_t factor = KZVUnitFactor(aUnit);
    const double value = factor == 0 ? 0.0 : static_cast<double>(aBase) / static_cast<double>(factor);
    if (aUnit == TKZVUnits::unMM || factor == 0) return KZVPutRounded(aObject, aKey, value);
    double scale = 1000.0;
    for (int decimals = 3; decimals <= 9; ++decimals, scale *= 10.0) {
        const double rounded = static_cast<double>(KZVRound(value * scale)) / scale;
        if (KZVUnitToBase(aUnit, static_cast<float>(rounded)) == aBase)
            return KZVJson::PutFloat(aObject, aKey, rounded);
    }
    KZVJson::PutFloat(aObject, aKey, value);
}

void TKZVFontJson::Write(TJson& aParent) const {
    TJson& font = KZVJson::Obj(aParent, "Font");
    KZVJson::Put(font, "Name", Name);
    KZVJson::Put(font, "Bold", Bold);
    KZVJson::Put(font, "Italic", Italic);
    KZVJson::Put(font, "Underline", Underline);
    KZVJson::Put(font, "Strikeout", Strikeout);
    KZVPutRounded(font, "FontHeight", Height);
    font["FontColor"] = TJSONUtils::SetAlphaColor(Color);
}

void TKZVFontJson::StoreStyle(QString& aName, bool& aBold, bool& aItalic, bool& aUnderline, bool& aStrikeout) const {
    aName = Name;
    aBold = Bold;
    aItalic = Italic;
    aUnderline = Underline;
    aStrikeout = Strikeout;
}

TKZVFontJson TKZVFontJson::Read(const TJson& aParent) {
    const TJson& font = KZVJson::Obj(aParent, "Font");
    TKZVFontJson result;
    result.Name = KZVJson::Str(font, "Name");
    result.Bold = KZVJson::Bool(font, "Bold");
    result.Italic = KZVJson::Bool(font, "Italic");
    result.Underline = KZVJson::Bool(font, "Underline");
    result.Strikeout = KZVJson::Bool(font, "Strikeout");
    result.Height = KZVJson::Single(font, "FontHeight");
    result.Color = TJSONUtils::GetAlphaColor(KZVJson::Obj(font, "FontColor"));
    return result;
}
