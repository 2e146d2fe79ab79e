#pragma once

#include "core/kzv_types.h"

#include <QString>
#include <cstdint>

// Text pieces shared by the SVG writers of the label and its items. Each
// routine assigns its output; where it writes nothing the output is kept.
// Numbers always use a point as decimal separator.

// Coordinate without unit suffix, "0" when integral, else "0.00".
void KZVSvgCoord(TKZVExportSVG aExportType, QString& aText, float aValue, float aFactor);
// Length in the unit's pattern, with or without its suffix by export mode.
void KZVSvgLength(TKZVUnits aUnits, TKZVExportSVG aExportType, QString& aText, float aValue, float aFactor);
// Radians as degrees with one decimal.
void KZVSvgAngle(QString& aText, float aRadians);

// Attribute fragments; each begins with a space.
void KZVSvgStroke(TAlphaColor aColor, QString& aText);
void KZVSvgFill(TAlphaColor aColor, QString& aText);
void KZVSvgLineCap(bool aRound, QString& aText);
void KZVSvgDashArray(TKZLineType aLineType, QString& aText);
// Written inside the font-family value right after the face name: it opens
// with a quote and leaves the last attribute's value open.
void KZVSvgFontStyle(bool aBold, bool aItalic, bool aUnderline, QString& aText);

// XML escaping of quote, ampersand, less-than and greater-than; characters no
// XML text may hold (controls but tab, line feed and carriage return, lone
// surrogates, U+FFFE and U+FFFF) are left out.
void KZVSvgEscape(const QString& aText, QString& aResult);

// Where a text's baseline lies below its anchor, so that its box (aAscent above
// the baseline, aDescent below) has its top (vaTop), middle (vaCenter) or bottom
// (vaBottom) there, as the drawing places it: renderers ignore SVG's baseline
// alignments.
float KZVSvgBaselineShift(TKZVVertAlign aVert, float aAscent, float aDescent);
// Ascent and descent of a text's em where it was not measured: those of Arial,
// the labels' usual face.
inline constexpr float KZVSvgEmAscent = 0.905f;
inline constexpr float KZVSvgEmDescent = 0.212f;

// The elements of a line terminator at (aX, aY) in millimetres. (aX0, aY0) is
// the neighbouring point of the line, or with aUseAngle aX0 is the line's
// direction in radians. aShape is the arrow's opening (wings at pi/aShape).
void KZVSvgTerminator(TKZVTermType aType, TKZVExportSVG aExportType, TAlphaColor aColor, float aX, float aY, float aX0,
                      float aY0, float aPenWidth, float aFactor, float aSize, TAlphaColor aFillColor, int16_t aShape,
                      bool aUseAngle, QString& aText);

// Short unit names of library-symbol definitions ("in" for inches).
void KZVSvgUnitName(TKZVUnits aUnit, QString& aText);
// The unit of a short name, ignoring ASCII case; unMM for any other text.
TKZVUnits KZVSvgParseUnit(const QString& aText);
