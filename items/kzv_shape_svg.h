#pragma once

#include "core/kzv_types.h"

#include <QString>
#include <cstdint>

// SVG pieces shared by the lines and shapes.

// ' stroke="#RRGGBB"' with its opacity.
QString KZVSvgStrokeText(TAlphaColor aColor);
// A pen width in millimetres, without unit suffix.
QString KZVSvgPenText(float aPenWidth, float aFactor);
// ' stroke-dasharray="..." ', empty for a solid line.
QString KZVSvgDashText(TKZLineType aLineType);
// The elements of one line terminator at (aX, aY) in millimetres, pointing
// away from (aX0, aY0), or along the direction aX0 in radians with aUseAngle;
// empty for ttNone.
struct TKZVSvgTerm {
    TKZVTermType Type;
    TAlphaColor Fill;
    float Size;           // millimetres
    int16_t Opening = 8;  // the arrow's wings open by pi / Opening
};
QString KZVSvgTermText(const TKZVSvgTerm& aTerm, TKZVExportSVG aExportType, float aFactor, TAlphaColor aColor,
                       float aPenWidth, float aX, float aY, float aX0, float aY0, bool aUseAngle);

class TKZVBaseItem;
struct TKZVSvgNum;

// '<line' with the id text, from (x1, y1) to (x2, y2) in millimetres, stroked.
QString KZVSvgLineText(const TKZVSvgNum& aNum, const QString& aID, float x1, float y1, float x2, float y2,
                       TAlphaColor aColor, float aPenWidth, TKZLineType aLineType);
// "x,y x,y ..." of the item's points from aFirst on, in millimetres of the drawing.
QString KZVSvgPointList(const TKZVSvgNum& aNum, const TKZVBaseItem& aItem, int32_t aFirst);

// The caption of an arrow line or a dimension: '<text' centred on (aX, aY)
// in millimetres, turned by aAngle radians, placed above, below or across
// the line by aPos; the face and the text escaped.
struct TKZVSvgCaption {
    const QString& FontName;
    bool Bold, Italic;
    float Height;  // millimetres
    TAlphaColor Color;
    TKZVTextPos Pos;
    float Angle;
};
QString KZVSvgCaptionText(const TKZVSvgNum& aNum, const TKZVSvgCaption& aCaption, float aX, float aY,
                          const QString& aText);
// The caption interrupts the line it stands on.
bool KZVCaptionBreaksLine(TKZVTextPos aPos);
