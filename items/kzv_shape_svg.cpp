/*
 * Builds the SVG text pieces that lines and shapes put together. The first helpers wrap core
 * functions that append to a string, so that their results can be joined in one expression, as
 * KZVSvgLineText() does. Coordinates pass through TKZVSvgNum, which carries the export type and
 * the factor, and nothing is kept between calls.
 */
#include "items/kzv_shape_svg.h"

#include "core/kzv_base_item.h"
#include "core/kzv_utils_svg.h"
#include "items/kzv_item_svg.h"

QString KZVSvgStrokeText(TAlphaColor aColor) {
    QString text;
    KZVSvgStroke(aColor, text);
    return text;
}

QString KZVSvgPenText(float aPenWidth, float aFactor) {
    QString text;
    KZVSvgLength(TKZVUnits::unMM, TKZVExportSVG::svCurUnitNoMed, text, aPenWidth, aFactor);
    return text;
}

QString KZVSvgDashText(TKZLineType aLineType) {
    QString text;
    KZVSvgDashArray(aLineType, text);
    return text;
}

QString KZVSvgTermText(const TKZVSvgTerm& aTerm, TKZVExportSVG aExportType, float aFactor, TAlphaColor aColor,
                       float aPenWidth, float aX, float aY, float aX0, float aY0, bool aUseAngle) {
    QString text;
    KZVSvgTerminator(aTerm.Type, aExportType, aColor, aX, aY, aX0, aY0, aPenWidth, aFactor, aTerm.Size, aTerm.Fill,
                     aTerm.Opening, aUseAngle, text);
    return text;
}

QString KZVSvgLineText(const TKZVSvgNum& aNum, const QString& aID, float x1, float y1, float x2, float y2,
                       TAlphaColor aColor, float aPenWidth, TKZLineType aLineType) {
    // The id text follows the element name directly, so it must be empty or begin with a space.
    return QStringLiteral("<line") + aID + QStringLiteral(" x1=\"") + aNum(x1) + QStringLiteral("\" y1=\"") + aNum(y1) +
           QStringLiteral("\" x2=\"") + aNum(x2) + QStringLiteral("\" y2=\"") + aNum(y2) + QStringLiteral("\" ") +
           KZVSvgStrokeText(aColor) + QStringLiteral(" stroke-width=\"") + KZVSvgPenText(aPenWidth, aNum.Factor) +
           u'"' + KZVSvgDashText(aLineType) + QStringLiteral("/>");
}

QString KZVSvgPointList(const TKZVSvgNum& aNum, const TKZVBaseItem& aItem, int32_t aFirst) {
    QString text;
    // Points count from 1 and the last is included; an aFirst past NumPoints() gives an empty
    // text.
    for (int32_t i = aFirst; i <= aItem.NumPoints(); ++i) {
        if (i > aFirst) text += u' ';
        text += aNum(aItem.PointMMX(i)) + u',' + aNum(aItem.PointMMY(i));
    }
    return text;
}

QString KZVSvgCaptionText(const TKZVSvgNum& aNum, const TKZVSvgCaption& aCaption, float aX, float aY,
                          const QString& aText) {
    // Above the line the caption's foot is on it, below its top, otherwise its middle.
    const TKZVVertAlign align = aCaption.Pos == TKZVTextPos::tpAbove   ? TKZVVertAlign::vaBottom
                                : aCaption.Pos == TKZVTextPos::tpBelow ? TKZVVertAlign::vaTop
                                                                       : TKZVVertAlign::vaCenter;
    // SVG sets text on its baseline, so the anchor is shifted by the font's ascent and descent,
    // taken as shares of the caption's height.
    const float baseline =
        aY + KZVSvgBaselineShift(align, aCaption.Height * KZVSvgEmAscent, aCaption.Height * KZVSvgEmDescent);
    QString angle, text;
    KZVSvgAngle(angle, aCaption.Angle);
    KZVSvgEscape(aText, text);
    const QString x = aNum(aX), y = aNum(aY);
    // The rotation centre is the anchor (aX, aY), not the shifted baseline, so a turned caption
    // keeps its distance from the line. Preserved spacing keeps runs of spaces in the text.
    return QStringLiteral("<text x=\"") + x + QStringLiteral("\" y=\"") + aNum(baseline) +
           QStringLiteral("\" font-family=\"") +
           KZVSvgFontFamily(aCaption.FontName, aCaption.Bold, aCaption.Italic, false) +
           QStringLiteral("\" font-size=\"") + aNum(aCaption.Height) + QStringLiteral("\" ") +
           KZVSvgFillText(aCaption.Color) + QStringLiteral(" xml:space=\"preserve\"") +
           KZVSvgAnchor(TKZVHorzAlign::haCenter) + QStringLiteral(" transform=\"rotate(") + angle + u' ' + x + u' ' +
           y + QStringLiteral(")\">") + text + QStringLiteral("</text>");
}

bool KZVCaptionBreaksLine(TKZVTextPos aPos) {
    // True for the three positions that need a gap in the line; tpAbove and tpBelow leave it
    // whole.
    return aPos == TKZVTextPos::tpMiddleRemove || aPos == TKZVTextPos::tpHorz || aPos == TKZVTextPos::tpVert;
}
