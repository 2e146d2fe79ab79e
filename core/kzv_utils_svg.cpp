/*
 * Builds the text pieces of SVG output, from single numbers and attributes to the complete
 * elements of a line terminator. Numbers run through Scaled, which applies the factor in two
 * export modes, and then through Number, which drops the decimals of whole values. TTermWriter
 * gets its coordinates, stroke and fill from the same public routines, so terminators are
 * formatted like the rest. Nothing is kept between calls. Some pieces leave a quote open or
 * already close the element, so the order in which they are joined matters.
 */
#include "core/kzv_utils_svg.h"

#include "core/kzv_units.h"
#include "core/kzv_utils_draw2d.h"
#include "platform/format.h"

#include <cmath>
#include <cstring>

namespace {

// Tests the unrounded value: 2 counts as whole, but 2.001 does not and keeps the decimal pattern
// although it rounds to a whole number.
bool IsIntegral(float aValue) { return std::trunc(aValue) == aValue; }

// The value with "0" when integral, else with aPattern.
QString Number(float aValue, const char* aPattern) {
    return FormatFloat(QString::fromLatin1(IsIntegral(aValue) ? "0" : aPattern), aValue);
}

// A range test, so it holds only while all modes lie between these two enumerators.
bool ValidMode(TKZVExportSVG aMode) {
    return aMode >= TKZVExportSVG::svCurrentUnit && aMode <= TKZVExportSVG::svFactorPx;
}

// In the other modes aFactor is ignored, whatever the caller passes.
float Scaled(TKZVExportSVG aMode, float aValue, float aFactor) {
    const bool factor = aMode == TKZVExportSVG::svFactor || aMode == TKZVExportSVG::svFactorPx;
    return factor ? aValue * aFactor : aValue;
}

QString ColorAttr(const char* aName, TAlphaColor aColor) {
    // The colour is read as alpha, red, green, blue from the top byte down: 0x80FF0000 gives
    // #FF0000 with an opacity of 128/255, written as 0.5.
    QString text =
        QString::asprintf(" %s=\"#%02X%02X%02X\"", aName, (aColor >> 16) & 0xFF, (aColor >> 8) & 0xFF, aColor & 0xFF);
    const uint32_t alpha = aColor >> 24;
    // Full alpha writes no opacity attribute, since SVG takes 1 as the default.
    if (alpha < 255)
        text += QString::asprintf(" %s-opacity=\"", aName) + FormatFloat(QStringLiteral("0.0"), alpha / 255.0) + u'"';
    return text;
}

// Equal when only ASCII letters differ in case.
bool SameAsciiText(const QString& aText, const char* aName) {
    const qsizetype n = static_cast<qsizetype>(std::strlen(aName));
    // Equal lengths are required first, which also keeps the index below within both texts.
    if (aText.size() != n) return false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = aText[i].unicode();
        // Only aText is folded, so aName must be given in lower case.
        const char16_t lower = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
        if (lower != static_cast<char16_t>(aName[i])) return false;
    }
    return true;
}

struct TUnitLength {
    const char* Pattern;
    const char* Suffix;
};

// unMM, unINCH, unCM; the larger units have no SVG length.
constexpr TUnitLength kUnitLengths[] = {{"0.0", "mm"}, {"0.00", "in"}, {"0.00", "cm"}};

// Indexed by TKZVUnits in both directions, for writing and for parsing, so the order must follow
// the enumeration.
constexpr const char* kUnitNames[] = {"mm", "in", "cm", "dm", "m", "ft", "yd"};

constexpr const char* kDashPatterns[] = {"",    "0.5 0.5", "1",   "2 1", "1 2", "2 2",
                                         "3 1", "3 3",     "4 1", "4 2", "4 4", "4 1 1 1"};  // by TKZLineType

// Builds the elements of one terminator from its shared pieces.
class TTermWriter {
public:
    TTermWriter(TKZVExportSVG aMode, float aFactor, TAlphaColor aColor, TAlphaColor aFillColor, float aPenWidth)
        : fMode(aMode), fFactor(aFactor) {
        QString width;
        // The width is formatted in millimetres without suffix and without the factor, even when
        // the coordinates are scaled.
        KZVSvgLength(TKZVUnits::unMM, TKZVExportSVG::svCurUnitNoMed, width, aPenWidth, 1);
        KZVSvgStroke(aColor, fStroke);
        // KZVSvgStroke assigns its output, so the width can be added only after it. The fragment
        // ends the element and must therefore come last wherever it is used.
        fStroke += " stroke-width=\"" + width + "\"/>";
        KZVSvgFill(aFillColor, fFill);
    }

    QString C(float aValue) const {
        QString text;
        KZVSvgCoord(fMode, text, aValue, fFactor);
        return text;
    }
    QString Pt(float aX, float aY) const { return C(aX) + u',' + C(aY); }
    QString Line(float aX1, float aY1, float aX2, float aY2) const {
        return "<line x1=\"" + C(aX1) + "\" y1=\"" + C(aY1) + "\" x2=\"" + C(aX2) + "\" y2=\"" + C(aY2) + "\" " +
               fStroke;
    }
    QString Stroke() const { return fStroke; }
    // Closes the element's last attribute, then the fill and the stroke.
    QString Outline() const { return "\" fill=\"none\" " + fStroke; }
    QString Filled() const { return "\" " + fFill + ' ' + fStroke; }

private:
    TKZVExportSVG fMode;
    float fFactor;
    QString fStroke;  // stroke fragment, stroke width and element end
    QString fFill;
};

}  // namespace

void KZVSvgCoord(TKZVExportSVG aExportType, QString& aText, float aValue, float aFactor) {
    if (!ValidMode(aExportType)) return;
    // With a factor of 10, 2.5 becomes 25 in the svFactor mode and is written without decimals; a
    // mode that does not scale gives 2.50.
    aText = Number(Scaled(aExportType, aValue, aFactor), "0.00");
}

void KZVSvgLength(TKZVUnits aUnits, TKZVExportSVG aExportType, QString& aText, float aValue, float aFactor) {
    if (!ValidMode(aExportType)) return;
    const float v = Scaled(aExportType, aValue, aFactor);
    // Pixel lengths have no unit, so this comes before the unit test: a unit without a table entry
    // still gets a number here.
    if (aExportType == TKZVExportSVG::svFactorPx) {
        aText = Number(v, "0.00");
        return;
    }
    const auto unit = static_cast<size_t>(aUnits);
    // A unit outside the table empties the text, whereas an invalid mode above leaves it
    // unchanged.
    if (unit >= std::size(kUnitLengths)) {
        aText.clear();
        return;
    }
    aText = Number(v, kUnitLengths[unit].Pattern);
    if (aExportType != TKZVExportSVG::svCurUnitNoMed) aText += kUnitLengths[unit].Suffix;
}

void KZVSvgAngle(QString& aText, float aRadians) {
    const float degrees = static_cast<float>(aRadians * KZVDegPerRad);
    // Number is not used here, so whole degrees keep their decimal: a right angle gives 90.0.
    aText = FormatFloat(QStringLiteral("0.0"), degrees);
}

void KZVSvgStroke(TAlphaColor aColor, QString& aText) { aText = ColorAttr("stroke", aColor); }

void KZVSvgFill(TAlphaColor aColor, QString& aText) { aText = ColorAttr("fill", aColor); }

void KZVSvgLineCap(bool aRound, QString& aText) {
    aText = aRound ? QStringLiteral(" stroke-linecap=\"round\" ") : QStringLiteral(" stroke-linecap=\"butt\" ");
}

void KZVSvgDashArray(TKZLineType aLineType, QString& aText) {
    const auto type = static_cast<size_t>(aLineType);
    // An unknown type keeps the caller's text, while a solid line clears it, so that no dash
    // attribute from an earlier call remains.
    if (type >= std::size(kDashPatterns)) return;
    if (aLineType == TKZLineType::iiSolid)
        aText.clear();
    else
        aText = QStringLiteral(" stroke-dasharray=\"") + kDashPatterns[type] + "\" ";
}

void KZVSvgFontStyle(bool aBold, bool aItalic, bool aUnderline, QString& aText) {
    aText.clear();
    // Each piece closes the value before it and leaves its own open, so they chain in any
    // combination. With no style set the text is empty and the font-family value is still open.
    if (aBold) aText += QStringLiteral("\" font-weight=\"bold");
    if (aItalic) aText += QStringLiteral("\" font-style=\"italic");
    if (aUnderline) aText += QStringLiteral("\" text-decoration=\"underline");
}

void KZVSvgEscape(const QString& aText, QString& aResult) {
    // Collected apart and assigned at the end, so aText and aResult may be the same string.
    QString result;
    result.reserve(aText.size());
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const QChar c = aText[i];
        switch (c.unicode()) {
            case u'"': result += QStringLiteral("&quot;"); break;
            case u'&': result += QStringLiteral("&amp;"); break;
            case u'<': result += QStringLiteral("&lt;"); break;
            case u'>': result += QStringLiteral("&gt;"); break;
            case u'\t':
            case u'\n':
            case u'\r': result += c; break;
            case 0xFFFE:
            case 0xFFFF: break;
            default:
                if (c.unicode() < 0x20) break;
                // A valid surrogate pair is copied as a whole and its low half skipped. A half
                // without its partner meets neither branch and is dropped.
                if (c.isHighSurrogate() && i + 1 < aText.size() && aText[i + 1].isLowSurrogate()) {
                    result += c;
                    result += aText[++i];
                } else if (!c.isSurrogate()) {
                    result += c;
                }
        }
    }
    aResult = result;
}

// The shift is positive downwards. With ascent 9 and descent 2 the results are 9 for top, 3.5 for
// centre and -2 for bottom; at 3.5 the box reaches 5.5 to either side of the anchor.
float KZVSvgBaselineShift(TKZVVertAlign aVert, float aAscent, float aDescent) {
    switch (aVert) {
        case TKZVVertAlign::vaTop: return aAscent;
        case TKZVVertAlign::vaCenter: return (aAscent - aDescent) / 2;
        case TKZVVertAlign::vaBottom: return -aDescent;
    }
    return aAscent;
}

void KZVSvgTerminator(TKZVTermType aType, TKZVExportSVG aExportType, TAlphaColor aColor, float aX, float aY, float aX0,
                      float aY0, float aPenWidth, float aFactor, float aSize, TAlphaColor aFillColor, int16_t aShape,
                      bool aUseAngle, QString& aText) {
    if (!ValidMode(aExportType)) return;
    const TTermWriter w(aExportType, aFactor, aColor, aFillColor, aPenWidth);
    const float h = aSize / 2;
    auto wings = [&](float& x1, float& y1, float& x2, float& y2) {
        // DrawArrow takes a whole size, so 2.5 becomes 2 and 3.5 becomes 4. Wings are computed in
        // unscaled coordinates; the writer scales them later.
        const auto size = static_cast<int32_t>(std::nearbyint(aSize));  // halves to even
        const auto shape = static_cast<float>(aShape);
        // Both wing ends start at the tip, so they hold a defined value before DrawArrow is
        // called.
        x1 = x2 = aX;
        y1 = y2 = aY;
        if (aUseAngle)
            TDraw2D::DrawArrow(aX, aY, aX0, size, x1, y1, x2, y2, shape);
        else
            TDraw2D::DrawArrow(aX0, aY0, aX, aY, size, x1, y1, x2, y2, shape);
    };
    // The closed shapes stop inside their last attribute value, so that each case can add either
    // the outline or the filled ending.
    const QString circle = "<circle cx=\"" + w.C(aX) + "\" cy=\"" + w.C(aY) + "\" r=\"" + w.C(h);
    const QString rect =
        "<rect x=\"" + w.C(aX - h) + "\" y=\"" + w.C(aY - h) + "\" width=\"" + w.C(aSize) + "\" height=\"" + w.C(aSize);
    // Corners run top, right, bottom, left: centre (10, 10) and size 4 give (10, 8), (12, 10),
    // (10, 12), (8, 10) before scaling.
    const QString rhombus = "<polygon points=\"" + w.Pt(aX, aY - h) + ' ' + w.Pt(aX + h, aY) + ' ' + w.Pt(aX, aY + h) +
                            ' ' + w.Pt(aX - h, aY);
    // Unlike the shapes above, the diagonals are complete elements, because Line appends the
    // stroke fragment.
    const QString leftDia = w.Line(aX - h, aY - h, aX + h, aY + h);
    const QString rightDia = w.Line(aX + h, aY - h, aX - h, aY + h);
    float x1, y1, x2, y2;
    switch (aType) {
        case TKZVTermType::ttCircle: aText = circle + w.Outline(); break;
        case TKZVTermType::ttFillCircle: aText = circle + w.Filled(); break;
        case TKZVTermType::ttArrow:
            wings(x1, y1, x2, y2);
            aText = w.Line(aX, aY, x1, y1) + "\r\n" + w.Line(aX, aY, x2, y2);
            break;
        case TKZVTermType::ttFillArrow:
            wings(x1, y1, x2, y2);
            aText = "<polygon points=\"" + w.Pt(aX, aY) + ' ' + w.Pt(x1, y1) + ' ' + w.Pt(x2, y2) + w.Filled();
            break;
        // Closes the quote and writes the fill itself, hence Stroke instead of Outline, which
        // would add both again.
        case TKZVTermType::ttSquare: aText = rect + "\"  fill=\"none\" " + w.Stroke(); break;
        case TKZVTermType::ttFillSquare: aText = rect + w.Filled(); break;
        case TKZVTermType::ttRhombus: aText = rhombus + w.Outline(); break;
        case TKZVTermType::ttFillRhombus: aText = rhombus + w.Filled(); break;
        case TKZVTermType::ttLeftDia: aText = leftDia; break;
        case TKZVTermType::ttRightDia: aText = rightDia; break;
        case TKZVTermType::ttCross: aText = leftDia + "\r\n" + rightDia; break;
        default: break;  // ttNone and values outside the enumeration write nothing
    }
}

void KZVSvgUnitName(TKZVUnits aUnit, QString& aText) {
    const auto unit = static_cast<size_t>(aUnit);
    // The larger units have names here although KZVSvgLength writes no length for them.
    aText = unit < std::size(kUnitNames) ? QString::fromLatin1(kUnitNames[unit]) : QString();
}

TKZVUnits KZVSvgParseUnit(const QString& aText) {
    for (size_t i = 0; i < std::size(kUnitNames); ++i)
        if (SameAsciiText(aText, kUnitNames[i])) return static_cast<TKZVUnits>(i);
    return TKZVUnits::unMM;
}
