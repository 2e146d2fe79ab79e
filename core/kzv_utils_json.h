#pragma once

#include "core/kzv_types.h"
#include "platform/json.h"

#include <QString>
#include <cstdint>

// Screen resolution of the host's property inspector in dots per inch. The
// host sets it; while it is 0 every scaled pixel value of a row is 0.
extern int32_t KZVInspectorDPI;

// Colour objects of the JSON records and the rows that describe the editable
// properties of the selected items to a property inspector. A row is a JSON
// object: "Kind", "Type", "N", "H", then the keys of properties 1 to N.
namespace TJSONUtils {

// Colours as {"R","G","B","A"}; reading, a missing "A" gives 0 (see
// KZVJsonColor for the item records' opaque default).
TJson SetAlphaColor(TAlphaColor aColor);
TAlphaColor GetAlphaColor(const TJson& aJson);
TJson SetColor(TColor aColor);
TColor GetColor(const TJson& aJson);

// Row lookups by "Kind" and "Type".
bool NotPropExists(const TJson& jA, int32_t aKind, int32_t aType);
int32_t PosProp(const TJson& jA, int32_t aKind, int32_t aType);

// Rows of general properties ("Kind" 1).
void AddPropID(TJson& jA, const QString& aID);
void AddPropLayer(TJson& jA, int32_t aIdx);
void AddPropFont(TJson& jA, const QString& aFont, float aFontH, float aScaleX, TAlphaColor aFontCol, bool aBold,
                 bool aItalic, bool aUnderline, int32_t aPosF, int32_t aPosH, int32_t aPosS, int32_t aPosC,
                 int32_t aPosB, int32_t aPosI, int32_t aPosU);
// Refreshes the values of an existing aInsType row unless add is set.
void AddPropPoint(TJson& jA, float aValX, float aValY, int32_t aPosX, int32_t aPosY, int32_t aDrawS, int64_t aMinX,
                  int64_t aMinY, int64_t aMaxX, int64_t aMaxY, const QString& aTitleX, const QString& aTitleY,
                  TKZVInsTypeBase aInsType, TKZVUnits aUnits, bool add);
void AddPropWidthHeight(TJson& jA, float aWidth, float aHeight, int32_t aDrawS, int64_t aMinX, int64_t aMinY,
                        int64_t aMaxX, int64_t aMaxY, TKZVUnits aUnits);
void AddPropBack(TJson& jA, TAlphaColor aColor, bool aFill, int32_t aPosCol, int32_t aPosAlpha, int32_t aPosFill);
void AddPropBackBarcode(TJson& jA, TAlphaColor aColor, TAlphaColor aBackColor, bool aFill);
void AddPropBorder(TJson& jA, float aPwidth, TAlphaColor aColor);
// Adds the line type as the third property of the border row.
void AddPropLine(TJson& jA, TKZLineType aValue, int32_t aPos);
void AddPropAngle(TJson& jA, TKZVAngle aValue, const QString& aText, bool addText, bool addNutriStyle,
                  TKZVNutriType aNutriStyle);
void AddPropAngleData(TJson& jA, TKZVAngle aValue, const QString& aData, bool addAngle, bool addData);
void AddPropData(TJson& jA, const QString& aData, const QString& aFormat, TKZListProp aPropField, int32_t aPosD,
                 int32_t aPosF);
void AddPropDataNutri(TJson& jA, const QString& aData, int32_t aPosD, int32_t aPosV, int32_t aVal);
// Adds the radius to an existing aInsType row of two properties, or appends a row.
void AddPropRadio(TJson& jA, int64_t aMin, int64_t aMax, float aValue, int32_t aPos, int32_t aDrawS,
                  TKZVInsTypeBase aInsType, TKZVUnits aUnits);
void AddPropRadios(TJson& jA, float aValue1, float aValue2, int64_t aMax1, int64_t aMax2, int32_t aPos1, int32_t aPos2,
                   int32_t aDrawS, TKZVUnits aUnits);
void AddPropRadioAngle(TJson& jA, float aValue, float aMin, float aMax, float aInc, TKZVAngle aAngle);
void AddPropCenter(TJson& jA, float aValue1, float aValue2, int64_t aMax1, int64_t aMax2, int32_t aPos1, int32_t aPos2,
                   int32_t aDrawS, TKZVUnits aUnits);
void AddPropMemo(TJson& jA, const QString& aTitle, const QString& aValue, int32_t aPos);
void AddPropPadding(TJson& jA, float aPadX, float aPadY);
void AddPropAlignHV(TJson& jA, TKZVHorzAlign aHorz, TKZVVertAlign aVert, int32_t aPos);
void AddPropSize(TJson& jA, float aSizeFrom, float aSizeTo, int32_t aPosFrom, int32_t aPosTo);

// Rows of item-type properties ("Kind" 2).
void AddPropBarcode(TJson& jA, const QString& aCode, const QString& aField, const QString& aFont, TKZVBarType aType,
                    float aBarWidth, float aBarHeight, float aFontHeight, float aFactor, bool aShowNumber,
                    bool aCheckSum, TKZVAngle aAngle, TKZVHorzAlign aHorz);
void AddPropPDF417(TJson& jA, const QString& aValue, int16_t aRows, int16_t aCols, bool aTruncated, float aBarWidth,
                   float aBarHeight, float aFactor);
void AddPropDataMatrix(TJson& jA, const QString& aValue, float aBarWidth, float aBarHeight, float aFactor);
void AddPropQRCode(TJson& jA, const QString& aValue, float aBarWidth, float aBarHeight, float aFactor);
void AddPropImage(TJson& jA, const QString& aFile, const QString& aField, bool aAspect, bool aEmbed,
                  TKZVImgFilter aFilter, TKZVFrame aFrame, float aRadio, float aPadd);
void AddPropLink(TJson& jA, TKZVTermType aFrom, TKZVTermType aTo, TAlphaColor aColFrom, TAlphaColor aColTo,
                 int32_t aPosFrom, int32_t aPosTo, int32_t aPosColFrom, int32_t aPosColTo);
void AddPropTable(TJson& jA, const QString& aDetail, TKZVGrid aGridType, bool aFixed, float aGridWidth,
                  TAlphaColor aColor);
void AddPropTableTitle(TJson& jA, const QString& aText, const QString& aFont, bool aShow, bool aFill, bool aBold,
                       bool aItalic, bool aUnderline, TAlphaColor aFontColor, TAlphaColor aBackColor, float aHeight,
                       float aFontHeight);
void AddPropPolyText(TJson& jA, const QString& aData, TKZVPolyType aPoly, TKZVBarType aType, float aBarWidth,
                     float aBarHeight, float aFactor, bool aShowNumber, bool aCheckSum, TKZVAngle aAngle);
// With aBorder, also adds the gap as the third property of the border row.
void AddPropRank(TJson& jA, TAlphaColor aColor, bool aDrawEmpty, int32_t aMax, int32_t aPos, TKZVRankType aRank,
                 TKZVRankPos aRankPos, const QString& aField, bool aBorder, float aGap);
void AddPropLevel(TJson& jA, TAlphaColor aColor, float aAngleGap, float aMax, float aValue, TKZVLevelType aType);
void AddPropNutri(TJson& jA, const QString& aTitle, float aMargin, float aGap, float aGapValue, float aInnerRadio,
                  TAlphaColor aValueCol, TAlphaColor aTitleColor, TAlphaColor aCharColor, TAlphaColor aAColor,
                  TAlphaColor aBColor, TAlphaColor aCColor, TAlphaColor aDColor, TAlphaColor aEColor, bool aShowTitle,
                  bool aBlackWhite);
void AddPropArrowLine(TJson& jA, TKZVTextPos aType, const QString& aText, bool aTextMeasure);
void AddPropDim(TJson& jA, const QString& aText, bool aTextMeasure);
void AddPropDimStyle(TJson& jA, int32_t aIdx);
void AddPropSymbol(TJson& jA, float aAngle, float aScale, int32_t aPosFrom, int32_t aPosTo);
void AddPropSector(TJson& jA, float aStart, float aSweep);
void AddPropFontsPackage(TJson& jA, float aFontSize, float aFontBox);
void AddPropColsPackage(TJson& jA, TAlphaColor aFont, TAlphaColor aBox, TKZVPackageStyle aStyle,
                        const QString& aFormat);
void AddPropSizePackage(TJson& jA, float aWidth, float aLength, float aHeight, const QString& aNameWidth,
                        const QString& aNameLength, const QString& aNameHeight);

}  // namespace TJSONUtils
