#pragma once

#include "core/kzv_types.h"

#include <QString>

// SVG pieces shared by the text-like items.

// A coordinate in the export's numbers: num(v).
struct TKZVSvgNum {
    TKZVExportSVG ExportType;
    float Factor;
    QString operator()(float aValue) const;
};

// The frame and background of a text box, in millimetres: one "<rect" line;
// a radius of 0 leaves a single blank where the corner attribute goes.
QString KZVSvgFrame(const TKZVSvgNum& aNum, float aLeft, float aTop, float aWidth, float aHeight, float aRadius,
                    float aPenWidth, TAlphaColor aColor, bool aFilled, TAlphaColor aBackColor);
// "rotate(-90 X Y)" and so on for a quarter turn about (aX, aY); empty at ag0.
QString KZVSvgRotate(const TKZVSvgNum& aNum, TKZVAngle aAngle, float aX, float aY);
// The escaped face name followed by the style attributes, left open for the caller's quote.
QString KZVSvgFontFamily(const QString& aFontName, bool aBold, bool aItalic, bool aUnderline);
QString KZVSvgFillText(TAlphaColor aColor);
// The text-anchor attribute of a horizontal alignment with its leading blank (none for haJustify).
QString KZVSvgAnchor(TKZVHorzAlign aHorz);
