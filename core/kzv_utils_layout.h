#pragma once

#include <QRectF>
#include <cstdint>
#include <vector>

#include "core/kzv_rect.h"
#include "core/kzv_types.h"
#include "platform/json.h"

// Placement of boxes, text origins and Nutri-Score cells for items that are
// aligned and turned by quarter turns. Screen axes: X right, Y down; ag90
// turns a quarter counter-clockwise. A justified text is placed as haLeft.

// Box placement: the normalised rectangle's top-left corner is the anchor,
// its size the unturned box; the result is the placed, turned box.
void KZVAlignRect(TKZVRect& aRect, TKZVHorzAlign aHorz, TKZVVertAlign aVert, TKZVAngle aAngle);
void KZVAlignRectF(QRectF& aRect, TKZVHorzAlign aHorz, TKZVVertAlign aVert, TKZVAngle aAngle);
// As KZVAlignRectF, and moves the text origin (aX, aY), the anchor on entry, by the padding.
void KZVAlignRectFPadded(QRectF& aRect, TKZVHorzAlign aHorz, TKZVVertAlign aVert, float aPadX, float aPadY,
                         TKZVAngle aAngle, float& aX, float& aY);
// Moves an anchor inwards by the padding, in the text's own directions.
void KZVAnchorOffset(TKZVHorzAlign aHorz, TKZVVertAlign aVert, TKZVAngle aAngle, float& aX, float& aY, float aPadX,
                     float aPadY);

// Text origin of a tw x th text anchored at (aCX, aCY).
void KZVAlignedOrigin(float& aX, float& aY, TKZVHorzAlign aHorz, TKZVAngle aAngle, TKZVVertAlign aVert, float aHeight,
                      float aWidth, float aPadY, float aPadX, float aCY, float aCX);
void KZVAlignPos(int32_t& aX, int32_t& aY, int32_t aCX, int32_t aCY, int32_t aPadX, int32_t aPadY, int32_t aWidth,
                 int32_t aHeight, TKZVHorzAlign aHorz, TKZVVertAlign aVert, TKZVAngle aAngle);
// Origin of an already turned box (aWidth x aHeight on the screen) anchored
// at (aX, aY) on entry; the padding goes along the text direction.
void KZVRotatedOrigin(float& aX, float& aY, TKZVHorzAlign aHorz, TKZVVertAlign aVert, TKZVAngle aAngle, float aPadX,
                      float aPadY, float aWidth, float aHeight);
// Shifts the start of a run of length aWidth; paddings <= 0 count as 0.
void KZVShiftByAlign(float& aX, float& aY, TKZVHorzAlign aHorz, float aPadX, float aPadY, float aWidth,
                     TKZVAngle aAngle);

// Nutri-Score: the corner where the title starts, and the letter cells.
void KZVShiftByAngleF(float& aX, float& aY, TKZVAngle aAngle, TKZVNutriType aNutriType, float aHeight, float aWidth,
                      float aTop, float aLeft);
void KZVShiftByAngle(int32_t& aX, int32_t& aY, TKZVAngle aAngle, TKZVNutriType aNutriType, int32_t aHeight,
                     int32_t aWidth, int32_t aTop, int32_t aLeft);
// Room for the five cells: the extent along the row less four gaps.
float KZVNutriCellSize(const QRectF& aRect, TKZVAngle aAngle, TKZVNutriType aNutriType, float aGap);
// First cell (letter A) of wanted size aSize; aSize shrinks to the extent across the row.
void KZVNutriCells(const QRectF& aRect, QRectF& aCell, float& aSize, TKZVNutriType aNutriType, TKZVAngle aAngle);
void KZVNutriShift(QRectF& aCell, TKZVAngle aAngle, TKZVNutriType aNutriType, bool aBack, float aStep);
// Cuts the title third off the rectangle.
void KZVNutriHighlight(QRectF& aRect, TKZVAngle aAngle, TKZVNutriType aNutriType);

// Caption of an arrow line or dimension from P1 to P2: the text angle (radians),
// the text origin, the text box origin and the two ends of the line's gap.
void KZVArrowTextPos(int32_t aHeight, int32_t aWidth, int32_t aAscent, int64_t aX1, int64_t aY1, int64_t aX2,
                     int64_t aY2, int32_t aDescent, TKZVTextPos aTextPos, int64_t& aGap1X, int64_t& aGap1Y,
                     int64_t& aGap2X, int64_t& aGap2Y, int64_t& aTxtX, int64_t& aTxtY, int64_t& aPTxtX, int64_t& aPTxtY,
                     float& aAngle);

// Sorts the values ascending in place; the median, or 0 for no values.
double KZVMedian(std::vector<double>& aValues);

// Keys of a float spin editor for property n of an inspector row; minimum
// and maximum in micrometres, aDrawS the drawing scale denominator.
void KZVSetPropSpinFloat(TJson& aRow, int n, TKZVUnits aUnits, int64_t aMin, int64_t aMax, int32_t aDrawS);
