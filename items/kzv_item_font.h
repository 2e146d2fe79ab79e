#pragma once

#include "core/kzv_capabilities.h"
#include "core/kzv_types.h"
#include "platform/json.h"

#include <QString>
#include <cstdint>

class TBinaryReader;
class TBinaryWriter;

// Lower bounds that the font setters keep.
constexpr int32_t KZVMinFontHeight = 1000;  // micrometres
constexpr float KZVMinInterline = 0.2f;

// The style flags of a font in the binary records: bold, italic, underline,
// strikeout, one byte each.
void KZVWriteFontStyle(TBinaryWriter& bW, bool aBold, bool aItalic, bool aUnderline, bool aStrikeout);
void KZVReadFontStyle(TBinaryReader& bR, bool& aBold, bool& aItalic, bool& aUnderline, bool& aStrikeout);

// The font of a text-like item and what IKZVFont and IKZVText read of it.
// The setters are the item's own: they differ in what they record and notify.
class TKZVItemFont : public IKZVFont, public IKZVText {
public:
    const QString& FontName() const { return fFontName; }
    float FontHeight() const { return static_cast<float>(fFontHeight) / 1000.0f; }
    int32_t BaseFontHeight() const { return fFontHeight; }
    TAlphaColor FontColor() const { return fFontColor; }
    bool Bold() const { return fBold; }
    bool Italic() const { return fItalic; }
    bool Underline() const { return fUnderline; }
    bool Strikeout() const { return fStrikeout; }

    // IKZVFont
    QString GetFontName() override { return fFontName; }
    float GetFontHeight() override { return FontHeight(); }
    bool GetBold() override { return fBold; }
    bool GetItalic() override { return fItalic; }
    bool GetUnderline() override { return fUnderline; }
    TAlphaColor GetFontColor() override { return fFontColor; }

    // IKZVText
    bool Style() override { return false; }
    QString FName() override { return fFontName; }
    bool IsBold() override { return fBold; }
    bool IsItalic() override { return fItalic; }
    bool IsUnderline() override { return fUnderline; }
    bool IsStrikeOut() override { return fStrikeout; }

protected:
    // The "Font" object; reading gives the height (mm) for the item's setter.
    void WriteFontJson(TJson& aParent) const;
    float ReadFontJson(const TJson& aParent);
    // The SVG font-family value with the style attributes.
    QString SvgFontFamily() const;

    bool fBold = false;
    bool fItalic = false;
    bool fUnderline = false;
    bool fStrikeout = false;
    QString fFontName = QStringLiteral("Arial");
    TAlphaColor fFontColor = 0xFF000000;
    int32_t fFontHeight = 10000;
};
