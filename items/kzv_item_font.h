#pragma once

class TBinaryReader;
class TBinaryWriter;

// The style flags of a font in the binary records: bold, italic, underline,
// strikeout, one byte each.
void KZVWriteFontStyle(TBinaryWriter& bW, bool aBold, bool aItalic, bool aUnderline, bool aStrikeout);
void KZVReadFontStyle(TBinaryReader& bR, bool& aBold, bool& aItalic, bool& aUnderline, bool& aStrikeout);
