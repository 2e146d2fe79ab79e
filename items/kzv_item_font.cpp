#include "items/kzv_item_font.h"

#include "platform/binary_stream.h"

void KZVWriteFontStyle(TBinaryWriter& bW, bool aBold, bool aItalic, bool aUnderline, bool aStrikeout)
{
    bW.WriteBoolean(aBold);
    bW.WriteBoolean(aItalic);
    bW.WriteBoolean(aUnderline);
    bW.WriteBoolean(aStrikeout);
}

void KZVReadFontStyle(TBinaryReader& bR, bool& aBold, bool& aItalic, bool& aUnderline, bool& aStrikeout)
{
    aBold = bR.ReadBoolean();
    aItalic = bR.ReadBoolean();
    aUnderline = bR.ReadBoolean();
    aStrikeout = bR.ReadBoolean();
}
