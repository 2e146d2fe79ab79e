#include "core/kzv_font.h"

#include "core/kzv_base_json.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_json.h"
#include "platform/binary_stream.h"
#include "platform/json_writer.h"

float TKZVFont::HeightMM() const { return KZVBaseToMM(Height); }

void TKZVFont::WriteRun(TBinaryWriter& bW, bool aHeight) const {
    KZVWriteFontStyle(bW, *this);
    if (aHeight) bW.WriteInt32(Height);
    bW.WriteString(Name);
    bW.WriteUInt32(Color);
}

void TKZVFont::ReadRun(TBinaryReader& bR, bool aHeight) {
    KZVReadFontStyle(bR, *this);
    if (aHeight) Height = bR.ReadInt32();
    Name = bR.ReadString();
    Color = bR.ReadUInt32();
}

void TKZVFont::WriteJson(TJsonWriter& aWriter) const {
    const TJsonScope font = aWriter.Obj("Font");
    aWriter.Put("Name", Name);
    aWriter.Put("Bold", Bold);
    aWriter.Put("Italic", Italic);
    aWriter.Put("Underline", Underline);
    aWriter.Put("Strikeout", Strikeout);
    KZVPutLength(aWriter, "FontHeight", Height, TKZVUnits::unMM);
    KZVPutAlphaColor(aWriter, "FontColor", Color);
}

int32_t TKZVFont::ReadJson(const TJson& aParent, TAlphaColor& aColor) {
    const TJson& font = KZVJson::Obj(aParent, "Font");
    Name = KZVJson::Str(font, "Name");
    Bold = KZVJson::Bool(font, "Bold");
    Italic = KZVJson::Bool(font, "Italic");
    Underline = KZVJson::Bool(font, "Underline");
    Strikeout = KZVJson::Bool(font, "Strikeout");
    const int32_t height = KZVJsonLength(font, "FontHeight");
    aColor = TJSONUtils::GetAlphaColor(KZVJson::Obj(font, "FontColor"));
    return height;
}

void KZVWriteFontStyle(TBinaryWriter& bW, const TKZVFont& aFont) {
    bW.WriteBoolean(aFont.Bold);
    bW.WriteBoolean(aFont.Italic);
    bW.WriteBoolean(aFont.Underline);
    bW.WriteBoolean(aFont.Strikeout);
}

void KZVReadFontStyle(TBinaryReader& bR, TKZVFont& aFont) {
    aFont.Bold = bR.ReadBoolean();
    aFont.Italic = bR.ReadBoolean();
    aFont.Underline = bR.ReadBoolean();
    aFont.Strikeout = bR.ReadBoolean();
}
