#include "items/kzv_shape_svg.h"

#include "core/kzv_utils_svg.h"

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
