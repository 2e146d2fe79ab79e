#include "core/kzv_records.h"

#include <algorithm>

void TKZLink::Reset(bool aDraw, bool aIni) {
    ID = 0;
    if (aIni) {
        PosFrom = -1;
        PosTo = -1;
    }
    bX = -1;
    bY = -1;
    if (aDraw) draw = false;
}

void TKZLink::SetPos(int16_t aValue) {
    if (PosFrom == -1)
        PosFrom = aValue;
    else
        PosTo = aValue;
}

void TKZVRef::FindRef(TKZRefType aType) {
    if (lbX != bX || lbY != bY) {
        lbX = bX;
        lbY = bY;
        draw = true;
    }
    fType = aType;
    link = true;
}

void TKZVRef::Reset(bool aDraw) {
    bX = bY = lbX = lbY = -1;
    pX = pY = lpX = lpY = -1;
    link = false;
    drawed = false;
    fType = TKZRefType::rtyRect;
    if (aDraw) draw = false;
}

bool TKZVRef::SamePoint() const { return lpX != -1 && lpX == pX && lpY == pY; }

void TKZVRef::SetLast() {
    lpX = pX;
    lpY = pY;
    oType = fType;
    drawed = true;
}

void TKZVPtoCr::SetBase(int64_t aX, int64_t aY, int64_t aIX, int64_t aIY) {
    bX = aX;
    bY = aY;
    iX = aIX;
    iY = aIY;
}

void TKZVDrawConf::Ini(TAlphaColor aFColor, TAlphaColor aBColor, bool aFill, TKZLineType aLineT, float aPWidth) {
    fFColor = aFColor;
    fBColor = aBColor;
    fFill = aFill;
    fLinType = aLineT;
    fPenWidth = aPWidth;
    fRound = false;
    fScalePen = false;
    fPath = false;
    fIniPath = true;
}

void TKZVDrawConf::IniFont(TAlphaColor aFontColor, bool aBold, bool aItalic, bool aUnderline, const QString& aFont,
                           float aFontheight) {
    fFontColor = aFontColor;
    fBold = aBold;
    fItalic = aItalic;
    fUnderline = aUnderline;
    fFontName = aFont;
    fFontHeight = aFontheight;
}

QString TKZVTxtInf::Chars(const QString& aText) const {
    const int64_t size = aText.size();
    const int64_t first = std::clamp<int64_t>(static_cast<int64_t>(txF) - 1, 0, size);
    const int64_t count = std::clamp<int64_t>(txT, 0, size - first);
    return aText.mid(first, count);
}
