#pragma once

#include "core/kzv_types.h"
#include "platform/json.h"

#include <QString>
#include <cstdint>

class TBinaryReader;
class TBinaryWriter;
class TJsonWriter;

// The font of a text, paragraph, table cell, table title, layer or dimension
// style: face, height in micrometres, colour and the four style flags.
struct TKZVFont {
    QString Name = QStringLiteral("Arial");
    int32_t Height = 10000;
    TAlphaColor Color = 0xFF000000;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikeout = false;

    float HeightMM() const;

    // The binary run: the style flags, the height unless the record has it
    // elsewhere, the face and the colour.
    void WriteRun(TBinaryWriter& bW, bool aHeight) const;
    void ReadRun(TBinaryReader& bR, bool aHeight);
    // The "Font" object: "Name", the flags, "FontHeight" in millimetres,
    // "FontColor".
    void WriteJson(TJsonWriter& aWriter) const;
    // Reads the face and the flags; the height (micrometres) and the colour
    // are handed back for the owner's setters.
    int32_t ReadJson(const TJson& aParent, TAlphaColor& aColor);
};

// The style flags in the binary records: bold, italic, underline, strikeout, one byte each.
void KZVWriteFontStyle(TBinaryWriter& bW, const TKZVFont& aFont);
void KZVReadFontStyle(TBinaryReader& bR, TKZVFont& aFont);
