#include "items/kzv_item_font.h"

#include "items/kzv_item_svg.h"

QString TKZVItemFontBase::SvgFontFamily() const {
    return KZVSvgFontFamily(fFont.Name, fFont.Bold, fFont.Italic, fFont.Underline);
}

TKZVUndoValue TKZVItemFontBase::CaptureFontUndo(int32_t aKind, uint16_t aIndex) const {
    if (aKind == TKZVTxtCmd::kKind && aIndex == 1) return fFont.Name;
    if (aKind == TKZVColorCmd::kKind && aIndex == 3) return fFont.Color;
    if (aKind != TKZVBoolCmd::kKind) return {};
    switch (aIndex) {
        case 2: return fFont.Bold;
        case 3: return fFont.Italic;
        case 4: return fFont.Underline;
        default: return {};
    }
}

bool TKZVItemFontBase::ApplyFontUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) {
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
