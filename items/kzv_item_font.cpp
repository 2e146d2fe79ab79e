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

TKZVUndoValue TKZVItemFont::CaptureFontUndo(int32_t aKind, uint16_t aIndex) const {
    if (aKind == TKZVTxtCmd::kKind && aIndex == 1) return fFontName;
    if (aKind == TKZVColorCmd::kKind && aIndex == 3) return fFontColor;
    if (aKind != TKZVBoolCmd::kKind) return {};
    switch (aIndex) {
        case 2: return fBold;
        case 3: return fItalic;
        case 4: return fUnderline;
        default: return {};
    }
}

bool TKZVItemFont::ApplyFontUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) {
    if (aKind == TKZVTxtCmd::kKind && aIndex == 1)
        SetFontName(KZVUndoAs<QString>(aValue));
    else if (aKind == TKZVColorCmd::kKind && aIndex == 3)
        SetFontColor(KZVUndoAs<TAlphaColor>(aValue));
    else if (aKind == TKZVBoolCmd::kKind && aIndex == 2)
        SetBold(KZVUndoAs<bool>(aValue));
    else if (aKind == TKZVBoolCmd::kKind && aIndex == 3)
        SetItalic(KZVUndoAs<bool>(aValue));
    else if (aKind == TKZVBoolCmd::kKind && aIndex == 4)
        SetUnderline(KZVUndoAs<bool>(aValue));
    else
        return false;
    return true;
}
