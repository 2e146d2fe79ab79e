#include "items/kzv_item_font.h"

#include "core/kzv_base_json.h"
#include "items/kzv_item_svg.h"
#include "platform/binary_stream.h"

void KZVWriteFontStyle(TBinaryWriter& bW, bool aBold, bool aItalic, bool aUnderline, bool aStrikeout) {
    bW.WriteBoolean(aBold);
    bW.WriteBoolean(aItalic);
    bW.WriteBoolean(aUnderline);
    bW.WriteBoolean(aStrikeout);
}

void KZVReadFontStyle(TBinaryReader& bR, bool& aBold, bool& aItalic, bool& aUnderline, bool& aStrikeout) {
    aBold = bR.ReadBoolean();
    aItalic = bR.ReadBoolean();
    aUnderline = bR.ReadBoolean();
    aStrikeout = bR.ReadBoolean();
}

void TKZVItemFont::WriteFontJson(TJson& aParent) const {
    TKZVFontJson{fFontName, fBold, fItalic, fUnderline, fStrikeout, FontHeight(), fFontColor}.Write(aParent);
}

float TKZVItemFont::ReadFontJson(const TJson& aParent) {
    const TKZVFontJson font = TKZVFontJson::Read(aParent);
    font.StoreStyle(fFontName, fBold, fItalic, fUnderline, fStrikeout);
    fFontColor = font.Color;
    return font.Height;
}

QString TKZVItemFont::SvgFontFamily() const { return KZVSvgFontFamily(fFontName, fBold, fItalic, fUnderline); }
