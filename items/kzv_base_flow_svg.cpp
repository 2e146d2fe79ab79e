/*
 * Writes a flowchart node as SVG: the outline of its shape, then one text element for each
 * laid-out line. WriteSVG fills a TFlowSvg with the attributes the outline elements share, picks
 * the shape by fFlowType and lets the helper build the elements. Coordinates are in millimetres,
 * based on points 1 and 2, with Y growing downwards. SVG paints in document order, so the outline
 * has to come first or its fill would cover the text. The lines are taken from aTxtPoints as they
 * stand, so the layout must be done beforehand.
 */
#include "core/kzv_utils_svg.h"
#include "items/kzv_base_flow.h"
#include "items/kzv_item_svg.h"

#include <initializer_list>
#include <utility>

namespace {

using enum TKZVFlowType;
using TFlowPt = std::pair<float, float>;

// The pieces every outline element of a node shares.
struct TFlowSvg {
    TKZVSvgNum Num;
    // ID is joined directly to the element name, so it must bring its own leading space or be
    // empty.
    QString ID, Fill, Stroke, Pen;

    // "x,y x,y ..."
    QString Points(std::initializer_list<TFlowPt> aPoints) const {
        QString text;
        for (const auto& [x, y] : aPoints) {
            if (!text.isEmpty()) text += u' ';
            text += Num(x) + u',' + Num(y);
        }
        return text;
    }
    // What closes every outline but the lines.
    QString Tail() const {
        return Fill + QStringLiteral(" ") + Stroke + QStringLiteral(" stroke-width=\"") + Pen + QStringLiteral("\"/>");
    }
    // aWithID is false for the rear sheets of ftMultiDocument, so that the ID appears on only one
    // element of the node.
    QString Polygon(bool aWithID, std::initializer_list<TFlowPt> aPoints) const {
        return QStringLiteral("<polygon") + (aWithID ? ID : QString()) + QStringLiteral(" points=\"") +
               Points(aPoints) + QStringLiteral("\" ") + Tail();
    }
    // A segment: its command and its numbers.
    QString Seg(const char* aCommand, std::initializer_list<float> aNumbers) const {
        // The command brings its own leading space, which lets segments be joined without a
        // separator.
        QString text = QLatin1String(aCommand);
        bool first = true;
        for (float n : aNumbers) {
            if (!first) text += u' ';
            text += Num(n);
            first = false;
        }
        return text;
    }
    // The closing Z draws the last edge, so ftEnd can stop at its notch and still get the line
    // back to the start.
    QString Path(float aX, float aY, const QString& aSegments) const {
        return QStringLiteral("<path") + ID + QStringLiteral(" d=\"M") + Num(aX) + u',' + Num(aY) + aSegments +
               QStringLiteral(" Z\"  ") + Tail();
    }
    // aCorner is empty or an attribute ending in a space, because Tail follows it directly.
    QString Rect(float aX, float aY, float aW, float aH, const QString& aCorner) const {
        return QStringLiteral("<rect") + ID + QStringLiteral(" x=\"") + Num(aX) + QStringLiteral("\" y=\"") + Num(aY) +
               QStringLiteral("\" width=\"") + Num(aW) + QStringLiteral("\" height=\"") + Num(aH) +
               QStringLiteral("\" ") + aCorner + Tail();
    }
    // Carries neither ID nor fill: the bars are extras on a rectangle that already has both.
    QString VLine(float aX, float aY1, float aY2) const {
        return QStringLiteral("<line x1=\"") + Num(aX) + QStringLiteral("\" y1=\"") + Num(aY1) +
               QStringLiteral("\" x2=\"") + Num(aX) + QStringLiteral("\" y2=\"") + Num(aY2) + QStringLiteral("\" ") +
               Stroke + QStringLiteral(" stroke-width=\"") + Pen + QStringLiteral("\"/>");
    }
};

}  // namespace

void TKZVBaseFlow::WriteSVG(QStringList& svg, QStringList& /*defs*/, TKZVExportSVG ExportType, float Factor,
                            bool attrID) {
    // Fill, Stroke and Pen start empty and must be set before the first outline is built.
    TFlowSvg s{{ExportType, Factor}, SvgID(attrID), {}, {}, {}};
    // An unfilled node has to say so, since SVG fills shapes with black by default.
    s.Fill = fFill ? KZVSvgFillText(fBackColor) : QStringLiteral(" fill=\"none\" ");
    KZVSvgStroke(fColor, s.Stroke);
    KZVSvgLength(TKZVUnits::unMM, TKZVExportSVG::svCurUnitNoMed, s.Pen, PenWidth(), Factor);
    const float x1 = PointMMX(1), y1 = PointMMY(1), x2 = PointMMX(2), y2 = PointMMY(2);
    const float w = x2 - x1, h = y2 - y1;
    // The sheet's wavy bottom edge.
    const auto wave = [&](float aEndX) {
        // The path must already stand at (x1, y2). A quadratic curve moves only half as far as its
        // control point, so h / 6 gives a wave of h / 12: with h 60 the edge dips 5 below y2 and
        // then rises 5 above it.
        return s.Seg(" Q", {x1 + w / 4, y2 + h / 6, x1 + w / 2, y2}) + s.Seg(" Q", {x2 - w / 4, y2 - h / 6, aEndX, y2});
    };
    switch (fFlowType) {
        case ftTerminator:
            // Only rx is given and SVG takes ry from it. On a node wider than it is high, half the
            // height turns the short sides into half circles.
            svg.append(
                s.Rect(x1, y1, WidthMM(), HeightMM(), QStringLiteral(" rx=\"") + s.Num(h / 2) + QStringLiteral("\" ")));
            break;
        case ftProcess: svg.append(s.Rect(x1, y1, WidthMM(), HeightMM(), QString())); break;
        case ftPredefined:
            svg.append(s.Rect(x1, y1, WidthMM(), HeightMM(), QString()));
            // With a width of 30 the bars stand 2 inside the left and right edges.
            svg.append(s.VLine(x1 + w / 15, y1, y2));
            svg.append(s.VLine(x2 - w / 15, y1, y2));
            break;
        case ftDocument:
            svg.append(
                s.Path(x1, y2, wave(x2) + s.Seg(" L", {x2, y1}) + s.Seg(" L", {x1, y1}) + s.Seg(" L", {x1, y2})));
            break;
        case ftMultiDocument: {
            // The step between the sheets comes from the width in both directions. With w 60 it is
            // 2, so the rear sheet starts 4 in from the left and the front sheet ends 4 short of
            // the right.
            const float u = w / 30;
            // Both rear sheets are drawn as L-shaped strips, just the part that shows. A full
            // rectangle would be visible through the front sheet when the node has no fill.
            svg.append(s.Polygon(false, {{x1 + 2 * u, y1},
                                         {x2, y1},
                                         {x2, y2 - 2 * u},
                                         {x2 - u, y2 - 2 * u},
                                         {x2 - u, y1 + u},
                                         {x1 + 2 * u, y1 + u},
                                         {x1 + 2 * u, y1}}));
            svg.append(s.Polygon(false, {{x1 + u, y1 + u},
                                         {x2 - u, y1 + u},
                                         {x2 - u, y2 - u},
                                         {x2 - 2 * u, y2 - u},
                                         {x2 - 2 * u, y1 + 2 * u},
                                         {x1 + u, y1 + 2 * u},
                                         {x1 + u, y1 + u}}));
            svg.append(s.Path(x1, y2,
                              wave(x2 - 2 * u) + s.Seg(" L", {x2 - 2 * u, y1 + 2 * u}) + s.Seg(" L", {x1, y1 + 2 * u}) +
                                  s.Seg(" L", {x1, y2})));
            break;
        }
        case ftDecision:
            svg.append(s.Polygon(true, {{x1 + w / 2, y1}, {x2, y1 + h / 2}, {x1 + w / 2, y2}, {x1, y1 + h / 2}}));
            break;
        // kFlowData uses the same lean of w / 8, so the two must change together to keep the links
        // on the outline.
        case ftData: svg.append(s.Polygon(true, {{x1 + w / 8, y1}, {x2, y1}, {x2 - w / 8, y2}, {x1, y2}})); break;
        case ftDatabase: {
            // Each curve passes halfway between its ends and its control point. With h 100, e is
            // 5: the ends lie at y1 + 5, the control point at y1 - 5, and the top just touches y1.
            // The bottom mirrors this at y2.
            const float e = h / 20;
            svg.append(s.Path(x1, y2 - e,
                              s.Seg(" L", {x1, y1 + e}) + s.Seg(" Q", {x1 + w / 2, y1 - e, x2, y1 + e}) +
                                  s.Seg(" L", {x2, y2 - e}) + s.Seg(" Q", {x1 + w / 2, y2 + e, x1, y2 - e})));
            break;
        }
        case ftManualInput: svg.append(s.Polygon(true, {{x1, y1 + h / 8}, {x2, y1}, {x2, y2}, {x1, y2}})); break;
        case ftManualOperation:
            svg.append(s.Polygon(true, {{x1, y1}, {x2, y1}, {x2 - w / 8, y2}, {x1 + w / 8, y2}}));
            break;
        case ftPreparation:
            svg.append(s.Polygon(true, {{x1 + w / 4, y1},
                                        {x2 - w / 4, y1},
                                        {x2, y1 + h / 2},
                                        {x2 - w / 4, y2},
                                        {x1 + w / 4, y2},
                                        {x1, y1 + h / 2}}));
            break;
        case ftEllipse:
            svg.append(QStringLiteral("<ellipse") + s.ID + QStringLiteral(" cx=\"") + s.Num(x1 + w / 2) +
                       QStringLiteral("\" cy=\"") + s.Num(y1 + h / 2) + QStringLiteral("\" rx=\"") + s.Num(w / 2) +
                       QStringLiteral("\" ry=\"") + s.Num(h / 2) + QStringLiteral("\" ") + s.Tail());
            break;
        case ftStart: {
            // The left side is a cubic curve whose control points both lie at x1, which brings it
            // to within e / 4 of x1: with w 64, e is 8 and the curve stops 2 short.
            const float e = w / 8, q = h / 4;
            svg.append(s.Path(x1 + e, y1,
                              s.Seg(" L", {x2 - e, y1}) + s.Seg(" L", {x2, y1 + 2 * q}) + s.Seg(" L", {x2 - e, y2}) +
                                  s.Seg(" L", {x1 + e, y2}) + s.Seg(" C", {x1, y2 - q, x1, y1 + q, x1 + e, y1})));
            break;
        }
        case ftStep:
            svg.append(s.Polygon(true, {{x1, y1},
                                        {x2 - w / 8, y1},
                                        {x2, y1 + h / 2},
                                        {x2 - w / 8, y2},
                                        {x1, y2},
                                        {x1 + w / 8, y1 + h / 2},
                                        {x1, y1}}));
            break;
        case ftEnd: {
            // The curve of ftStart is mirrored to the right side, and the notch on the left ends
            // at x1 + e, where kFlowStep has position 15.
            const float e = w / 8, q = h / 4;
            svg.append(s.Path(x1, y1,
                              s.Seg(" L", {x2 - e, y1}) + s.Seg(" C", {x2, y1 + q, x2, y2 - q, x2 - e, y2}) +
                                  s.Seg(" L", {x1, y2}) + s.Seg(" L", {x1 + e, y1 + 2 * q})));
            break;
        }
    }
    if (fText.isEmpty()) return;
    const QString family = SvgFontFamily();
    const QString size = s.Num(FontHeight() * static_cast<float>(fRatio));
    const QString fill = KZVSvgFillText(fFont.Color);
    for (const TKZVTxtInf& line : aTxtPoints) {
        QString raw = line.Chars(fText);
        // Carriage returns are dropped before escaping so that none ends up in the text element.
        raw.remove(u'\r');
        QString text;
        KZVSvgEscape(raw, text);
        const float x = x1 + static_cast<float>(line.bX) / 1000.0f;
        // SVG places text by its baseline, so the ascent is added to the top of the line. Stored
        // values are thousandths: bY 2000 and fAscent 3500 put the baseline 5.5 below y1.
        const float y = y1 + static_cast<float>(line.bY) / 1000.0f + static_cast<float>(fAscent) / 1000.0f;
        // Without xml:space, runs of spaces in the line would collapse into one.
        svg.append(QStringLiteral("<text x=\"") + s.Num(x) + QStringLiteral("\" y=\"") + s.Num(y) +
                   QStringLiteral("\" font-family=\"") + family + QStringLiteral("\" font-size=\"") + size +
                   QStringLiteral("\" ") + fill + QStringLiteral(" xml:space=\"preserve\">") + text +
                   QStringLiteral("</text>"));
    }
}
