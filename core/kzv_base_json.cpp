#include "core/kzv_base_json.h"

#include "core/kzv_round.h"
#include "core/kzv_utils_json.h"

double KZVRound3(double aValue)
{
    return static_cast<double>(KZVRound(aValue * 1000.0)) / 1000.0;
}

void KZVPutRounded(TJson& aObject, std::string_view aKey, double aValue)
{
    KZVJson::PutFloat(aObject, aKey, KZVRound3(aValue));
}

void TKZVFontJson::Write(TJson& aParent) const
{
    TJson& font = KZVJson::Obj(aParent, "Font");
    KZVJson::Put(font, "Name", Name);
    KZVJson::Put(font, "Bold", Bold);
    KZVJson::Put(font, "Italic", Italic);
    KZVJson::Put(font, "Underline", Underline);
    KZVJson::Put(font, "Strikeout", Strikeout);
    KZVPutRounded(font, "FontHeight", Height);
    font["FontColor"] = TJSONUtils::SetAlphaColor(Color);
}

TKZVFontJson TKZVFontJson::Read(const TJson& aParent)
{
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
