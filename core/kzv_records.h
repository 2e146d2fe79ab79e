#pragma once

#include "core/kzv_types.h"

#include <QString>
#include <cstdint>
#include <vector>

// A link's end as the link item keeps it.
struct TKZLink {
    int32_t ID = 0;        // internal ID of the item linked to; 0 none
    int16_t PosFrom = -1;  // connection positions; -1 none
    int16_t PosTo = -1;
    int32_t bX = -1;  // connection point on the target; -1 none
    int32_t bY = -1;
    int32_t sX = 0;
    int32_t sY = 0;
    bool draw = false;
    TKZLinkType aType = TKZLinkType::ltDirLine;

    void Reset(bool aDraw, bool aIni);
    // Fills PosFrom first, then PosTo.
    void SetPos(int16_t aValue);
};

// The snap reference the editor shows while picking points.
struct TKZVRef {
    int64_t bX = -1;  // the reference found
    int64_t bY = -1;
    int64_t lbX = -1;  // the last reference shown
    int64_t lbY = -1;
    int32_t pX = -1;  // where the marker is now
    int32_t pY = -1;
    int32_t lpX = -1;  // where it was last drawn
    int32_t lpY = -1;
    TKZRefType fType = TKZRefType::rtyRect;
    TKZRefType oType = TKZRefType::rtyRect;
    bool draw = false;
    bool drawed = false;
    bool link = false;

    void FindRef(TKZRefType aType);
    void Reset(bool aDraw);
    // The marker is already drawn where it is now.
    bool SamePoint() const;
    void SetLast();
};

// Insertion and link points of library symbols (micrometres).
struct TKZVk {
    int32_t bX = 0;
    int32_t bY = 0;

    void Reset() {
        bX = 0;
        bY = 0;
    }
    void SetBase(int32_t aX, int32_t aY) {
        bX = aX;
        bY = aY;
    }
    void SetValue(const TKZVk& aValue) { *this = aValue; }
};

// A point and its companion point (micrometres).
struct TKZVPtoCr {
    int64_t bX = 0;
    int64_t bY = 0;
    int64_t iX = 0;
    int64_t iY = 0;

    void SetBase(int64_t aX, int64_t aY, int64_t aIX, int64_t aIY);
};
using TKZVPtoACr = std::vector<TKZVPtoCr>;

// A run of an item's text and where it is placed.
struct TKZVTxtInf {
    int32_t txF = 0;  // first character, counted from 1
    int32_t txT = 0;
    int64_t bX = 0;  // micrometres
    int64_t bY = 0;

    // The line's characters of aText; a run past the text's end is cut at it.
    QString Chars(const QString& aText) const;
};
using TxtLines = std::vector<TKZVTxtInf>;

// The drawing settings while the commands of a symbol definition are drawn.
struct TKZVDrawConf {
    TAlphaColor fFColor = 0;
    TAlphaColor fBColor = 0;
    TAlphaColor fFontColor = 0;
    bool fFill = false;
    bool fRound = false;
    bool fScalePen = false;
    TKZLineType fLinType = TKZLineType::iiSolid;
    float fPenWidth = 0;  // mm
    QString fFontName;
    bool fBold = false;
    bool fItalic = false;
    bool fUnderline = false;
    float fFontHeight = 0;  // mm
    bool fPath = false;
    bool fIniPath = false;

    void Ini(TAlphaColor aFColor, TAlphaColor aBColor, bool aFill, TKZLineType aLineT, float aPWidth);
    void IniFont(TAlphaColor aFontColor, bool aBold, bool aItalic, bool aUnderline, const QString& aFont,
                 float aFontheight);
};
