#pragma once

#include "core/kzv_base_cmd.h"
#include "core/kzv_capabilities.h"
#include "core/kzv_font.h"
#include "core/kzv_types.h"

#include <QString>
#include <cstdint>

// Lower bounds that the font setters keep, and a height raised to its bound.
constexpr int32_t KZVMinFontHeight = 1000;  // micrometres
constexpr float KZVMinInterline = 0.2f;
constexpr int32_t KZVFontHeightIn(int32_t aBase) { return aBase < KZVMinFontHeight ? KZVMinFontHeight : aBase; }

// Undo values of a font: the name (text 1), the colour (colour 3), bold,
// italic and underline (flags 2, 3, 4). Applying writes through the IKZVFont
// setters; false when (aKind, aIndex) is not the font's.
TKZVUndoValue KZVCaptureFontUndo(const TKZVFont& aFont, int32_t aKind, uint16_t aIndex);
bool KZVApplyFontUndo(IKZVFont& aFont, int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue);

// The font of an item and what IKZVFont reads of it. The setters are the
// item's own: they differ in what they record and notify.
class TKZVItemFontBase : public IKZVFont {
public:
    const QString& FontName() const { return fFont.Name; }
    float FontHeight() const { return static_cast<float>(fFont.Height) / 1000.0f; }
    int32_t BaseFontHeight() const { return fFont.Height; }
    TAlphaColor FontColor() const { return fFont.Color; }
    bool Bold() const { return fFont.Bold; }
    bool Italic() const { return fFont.Italic; }
    bool Underline() const { return fFont.Underline; }
    bool Strikeout() const { return fFont.Strikeout; }

    // IKZVFont
    QString GetFontName() override { return fFont.Name; }
    float GetFontHeight() override { return FontHeight(); }
    bool GetBold() override { return fFont.Bold; }
    bool GetItalic() override { return fFont.Italic; }
    bool GetUnderline() override { return fFont.Underline; }
    TAlphaColor GetFontColor() override { return fFont.Color; }

protected:
    // The SVG font-family value with the style attributes.
    QString SvgFontFamily() const;
    // The font's undo values (KZVCaptureFontUndo, KZVApplyFontUndo).
    TKZVUndoValue CaptureFontUndo(int32_t aKind, uint16_t aIndex) const;
    bool ApplyFontUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue);

    TKZVFont fFont;
};

// The font of a text-like item and what IKZVText reads of it.
class TKZVItemFont : public TKZVItemFontBase, public IKZVText {
public:
    // IKZVText
    bool Style() override { return false; }
    QString FName() override { return fFont.Name; }
    bool IsBold() override { return fFont.Bold; }
    bool IsItalic() override { return fFont.Italic; }
    bool IsUnderline() override { return fFont.Underline; }
    bool IsStrikeOut() override { return fFont.Strikeout; }
};
