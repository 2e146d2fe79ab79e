/*
 * Builds the SVG text fragments that items join into their output: numbers, box frames, rotations,
 * font families, fills and anchors. Nothing is kept between calls; the export type and the scale
 * factor travel in the TKZVSvgNum the caller passes. Coordinates go through its call operator, the
 * corner radius and the pen width through KZVSvgLength as millimetres.
 */
#include "items/kzv_item_svg.h"

#include "core/kzv_utils_svg.h"

QString TKZVSvgNum::operator()(float aValue) const {
    QString text;
    KZVSvgCoord(ExportType, text, aValue, Factor);
    return text;
}

QString KZVSvgFrame(const TKZVSvgNum& aNum, float aLeft, float aTop, float aWidth, float aHeight, float aRadius,
                    float aPenWidth, TAlphaColor aColor, bool aFilled, TAlphaColor aBackColor) {
    QString corner = QStringLiteral(" ");
    if (aRadius != 0) {
        QString radius;
        KZVSvgLength(TKZVUnits::unMM, TKZVExportSVG::svCurUnitNoMed, radius, aRadius, aNum.Factor);
        // Only rx is written: SVG takes ry from rx when ry is absent, so the corners stay
        // circular.
        corner = QStringLiteral(" rx=\"%1\" ").arg(radius);
    }
    const QString fill = aFilled ? KZVSvgFillText(aBackColor) : QStringLiteral(" fill=\"none\" ");
    QString stroke;
    KZVSvgStroke(aColor, stroke);
    QString pen;
    KZVSvgLength(TKZVUnits::unMM, TKZVExportSVG::svCurUnitNoMed, pen, aPenWidth, aNum.Factor);
    return QStringLiteral("<rect x=\"") + aNum(aLeft) + QStringLiteral("\" y=\"") + aNum(aTop) +
           QStringLiteral("\" width=\"") + aNum(aWidth) + QStringLiteral("\" height=\"") + aNum(aHeight) +
           QStringLiteral("\" ") + corner + fill + stroke + QStringLiteral(" stroke-width=\"") + pen +
           QStringLiteral("\"/>");
}

QString KZVSvgRotate(const TKZVSvgNum& aNum, TKZVAngle aAngle, float aX, float aY) {
    if (aAngle == TKZVAngle::ag0) return {};
    // SVG turns clockwise for positive angles, so the minus turns the other way. The ordinal
    // counts quarter turns: 3 gives rotate(-270 X Y).
    return QStringLiteral("rotate(-%1 %2 %3)").arg(static_cast<int>(aAngle) * 90).arg(aNum(aX), aNum(aY));
}

QString KZVSvgFontFamily(const QString& aFontName, bool aBold, bool aItalic, bool aUnderline) {
    QString name;
    KZVSvgEscape(aFontName, name);
    QString style;
    KZVSvgFontStyle(aBold, aItalic, aUnderline, style);
    return name + style;
}

QString KZVSvgFillText(TAlphaColor aColor) {
    QString fill;
    KZVSvgFill(aColor, fill);
    return fill;
}

QString KZVSvgAnchor(TKZVHorzAlign aHorz) {
    // Indexed by the ordinal, so the entries have to keep the order of TKZVHorzAlign.
    static constexpr const char* kHorzAnchor[] = {" text-anchor=\"start\"", " text-anchor=\"middle\"",
                                                  " text-anchor=\"end\"", ""};
    return QLatin1String(kHorzAnchor[static_cast<int>(aHorz)]);
}
