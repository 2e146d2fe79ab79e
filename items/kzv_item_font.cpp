/*
 * Maps an undo kind and index to one font attribute, for reading in KZVCaptureFontUndo and for
 * writing in KZVApplyFontUndo. Both must accept the same pairs, or a captured value could not be
 * put back. The class methods only pass their own font or themselves on.
 */
#include "items/kzv_item_font.h"

#include "items/kzv_item_svg.h"

QString TKZVItemFontBase::SvgFontFamily() const {
    return KZVSvgFontFamily(fFont.Name, fFont.Bold, fFont.Italic, fFont.Underline);
}

TKZVUndoValue KZVCaptureFontUndo(const TKZVFont& aFont, int32_t aKind, uint16_t aIndex) {
    if (aKind == TKZVTxtCmd::kKind && aIndex == 1) return aFont.Name;
    if (aKind == TKZVColorCmd::kKind && aIndex == 3) return aFont.Color;
    // The kind has to be settled before the index, because indexes repeat between kinds: 3 is the
    // colour under TKZVColorCmd but italic under TKZVBoolCmd. An unknown pair gives an empty
    // value.
    if (aKind != TKZVBoolCmd::kKind) return {};
    switch (aIndex) {
        case 2: return aFont.Bold;
        case 3: return aFont.Italic;
        case 4: return aFont.Underline;
        default: return {};
    }
}

bool KZVApplyFontUndo(IKZVFont& aFont, int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) {
    if (aKind == TKZVTxtCmd::kKind && aIndex == 1)
        aFont.SetFontName(KZVUndoAs<QString>(aValue));
    else if (aKind == TKZVColorCmd::kKind && aIndex == 3)
        aFont.SetFontColor(KZVUndoAs<TAlphaColor>(aValue));
    else if (aKind == TKZVBoolCmd::kKind && aIndex == 2)
        aFont.SetBold(KZVUndoAs<bool>(aValue));
    else if (aKind == TKZVBoolCmd::kKind && aIndex == 3)
        aFont.SetItalic(KZVUndoAs<bool>(aValue));
    else if (aKind == TKZVBoolCmd::kKind && aIndex == 4)
        aFont.SetUnderline(KZVUndoAs<bool>(aValue));
    else
        return false;
    return true;
}

TKZVUndoValue TKZVItemFontBase::CaptureFontUndo(int32_t aKind, uint16_t aIndex) const {
    return KZVCaptureFontUndo(fFont, aKind, aIndex);
}

bool TKZVItemFontBase::ApplyFontUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) {
    return KZVApplyFontUndo(*this, aKind, aIndex, aValue);
}
