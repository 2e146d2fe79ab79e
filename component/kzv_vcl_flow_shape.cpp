/*
 * Builds the paths of flowchart shapes from a box given by its corners, width and height.
 * KZVFlowOutline picks the shape by type and returns a path to fill and stroke; KZVFlowInnerLines
 * adds the two bars of a predefined process, whose outline is a plain rectangle. Insets are
 * fractions of the box, so shapes scale with it. The print flag selects other curves for the
 * terminator, the documents and the database, so screen and paper differ slightly there.
 */
#include "component/kzv_vcl_flow_shape.h"

#include "component/kzv_vcl_frame.h"

#include <QPolygonF>
#include <QRectF>

namespace {

// Some callers repeat the first corner at the end and some do not; closeSubpath joins the ends
// either way.
QPainterPath Closed(std::initializer_list<QPointF> aPoints) {
    QPainterPath path;
    path.addPolygon(QPolygonF(aPoints));
    path.closeSubpath();
    return path;
}

// A wavy bottom from (x1, y2) to (aRight, y2).
void Wave(QPainterPath& p, const TKZVFlowBox& b, double aRight, bool aPrint) {
    // Starts a new subpath and leaves it open at (aRight, y2), so the caller has to add the sides
    // and top.
    const double xm = b.x1 + b.w / 2;
    p.moveTo(b.x1, b.y2);
    if (aPrint) {
        p.cubicTo(b.x1 + b.w / 4, b.y2 + b.h / 4, b.x2 - b.w / 4, b.y2 - b.h / 4, aRight, b.y2);
    } else {
        // The left half sags below y2 and the right half rises above it. A quadratic curve reaches
        // half the height of its control point: with h 120 the control is 20 below and the curve
        // 10 below, outside the box.
        p.quadTo(b.x1 + b.w / 4, b.y2 + b.h / 6, xm, b.y2);
        p.quadTo(b.x2 - b.w / 4, b.y2 - b.h / 6, aRight, b.y2);
    }
}

QPainterPath MultiDocument(const TKZVFlowBox& b, bool aPrint) {
    // The step between the three sheets: with w 300 it is 10, so their left edges are at x1 + 20,
    // x1 + 10 and x1. The two rear sheets are L-shaped strips along the top and right, which keeps
    // them from crossing the front one.
    const double m = b.w / 30, x1 = b.x1, y1 = b.y1, x2 = b.x2, y2 = b.y2;
    QPainterPath p = Closed({{x1 + 2 * m, y1},
                             {x2, y1},
                             {x2, y2 - 2 * m},
                             {x2 - m, y2 - 2 * m},
                             {x2 - m, y1 + m},
                             {x1 + 2 * m, y1 + m},
                             {x1 + 2 * m, y1}});
    p.addPath(Closed({{x1 + m, y1 + m},
                      {x2 - m, y1 + m},
                      {x2 - m, y2 - m},
                      {x2 - 2 * m, y2 - m},
                      {x2 - 2 * m, y1 + 2 * m},
                      {x1 + m, y1 + 2 * m},
                      {x1 + m, y1 + m}}));
    QPainterPath front;
    Wave(front, b, x2 - 2 * m, aPrint);
    front.lineTo(x2 - 2 * m, y1 + 2 * m);
    front.lineTo(x1, y1 + 2 * m);
    front.lineTo(x1, y2);
    // The last line has already returned to the start of the wave; closing also joins the stroke
    // at that corner.
    if (aPrint) front.closeSubpath();
    p.addPath(front);
    return p;
}

QPainterPath Database(const TKZVFlowBox& b, bool aPrint) {
    // The sides stop d short of the top and bottom, and the curves fill the rest. With h 200, d is
    // 10: the screen curve starts at y1 + 10 and just touches y1, while the print curve passes it
    // by 5.
    const double d = b.h / 20, xm = b.x1 + b.w / 2;
    QPainterPath p;
    p.moveTo(b.x1, b.y2 - d);
    p.lineTo(b.x1, b.y1 + d);
    if (aPrint)
        p.cubicTo(xm, b.y1 - d, xm, b.y1 - d, b.x2, b.y1 + d);
    else
        p.quadTo(xm, b.y1 - d, b.x2, b.y1 + d);
    p.lineTo(b.x2, b.y2 - d);
    if (aPrint)
        p.cubicTo(xm, b.y2 + d, xm, b.y2 + d, b.x1, b.y2 - d);
    else
        p.quadTo(xm, b.y2 + d, b.x1, b.y2 - d);
    p.closeSubpath();
    return p;
}

}  // namespace

QPainterPath KZVFlowOutline(TKZVFlowType aType, const TKZVFlowBox& b, bool aPrint) {
    using enum TKZVFlowType;
    const double x1 = b.x1, y1 = b.y1, x2 = b.x2, y2 = b.y2, w = b.w, h = b.h;
    const double xm = x1 + w / 2, ym = y1 + h / 2;
    const QRectF box(QPointF(x1, y1), QPointF(x2, y2));
    QPainterPath p;
    switch (aType) {
        case ftTerminator:
            // Paper uses the shared frame path with h / 4. The screen uses a radius of h / 2,
            // which makes the ends half circles: 20 for a height of 40.
            if (aPrint) return PrintFramePath(box, float(h / 4));
            p.addRoundedRect(box, h / 2, h / 2);
            return p;
        case ftProcess:
        case ftPredefined: p.addRect(box); return p;
        case ftDocument:
            Wave(p, b, x2, aPrint);
            p.lineTo(x2, y1);
            p.lineTo(x1, y1);
            p.lineTo(x1, y2);
            if (aPrint) p.closeSubpath();
            return p;
        case ftMultiDocument: return MultiDocument(b, aPrint);
        case ftDecision: return Closed({{xm, y1}, {x2, ym}, {xm, y2}, {x1, ym}, {xm, y1}});
        case ftData: return Closed({{x1 + w / 8, y1}, {x2, y1}, {x2 - w / 8, y2}, {x1, y2}, {x1 + w / 8, y1}});
        case ftDatabase: return Database(b, aPrint);
        case ftManualInput: return Closed({{x1, y1 + h / 8}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1 + h / 8}});
        case ftManualOperation: return Closed({{x1, y1}, {x2, y1}, {x2 - w / 8, y2}, {x1 + w / 8, y2}, {x1, y1}});
        case ftPreparation:
            return Closed({{x1 + w / 4, y1}, {x2 - w / 4, y1}, {x2, ym}, {x2 - w / 4, y2}, {x1 + w / 4, y2}, {x1, ym}});
        case ftEllipse: p.addEllipse(box); return p;
        case ftStart:
            p.addPolygon(QPolygonF({{x1 + w / 8, y1}, {x2 - w / 8, y1}, {x2, ym}, {x2 - w / 8, y2}, {x1 + w / 8, y2}}));
            // The left side bulges towards x1 without reaching it: with w 320 it starts 40 inside
            // and comes within 10 at the middle. The end shape mirrors this on the right.
            p.cubicTo(x1, y2 - h / 4, x1, y1 + h / 4, x1 + w / 8, y1);
            p.closeSubpath();
            return p;
        case ftStep:
            return Closed({{x1, y1}, {x2 - w / 8, y1}, {x2, ym}, {x2 - w / 8, y2}, {x1, y2}, {x1 + w / 8, ym}});
        case ftEnd:
            p.moveTo(x1, y1);
            p.lineTo(x2 - w / 8, y1);
            p.cubicTo(x2, y1 + h / 4, x2, y2 - h / 4, x2 - w / 8, y2);
            p.lineTo(x1, y2);
            p.lineTo(x1 + w / 8, ym);
            p.closeSubpath();
            return p;
    }
    // Reached only by a type value without a case above, which gives an empty path.
    return p;
}

// Two separate open lines, w / 15 in from either side: with w 150 they stand 10 inside. They
// enclose no area, so they are meant for stroking.
QPainterPath KZVFlowInnerLines(const TKZVFlowBox& b) {
    QPainterPath p;
    p.moveTo(b.x1 + b.w / 15, b.y1);
    p.lineTo(b.x1 + b.w / 15, b.y2);
    p.moveTo(b.x2 - b.w / 15, b.y1);
    p.lineTo(b.x2 - b.w / 15, b.y2);
    return p;
}
