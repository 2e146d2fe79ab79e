/*
 * Draws a link's route and the terminators at its two ends, on screen and in print. Each pass
 * reads the ends first and gives up if that fails, works out the curve controls where the link
 * type needs them, turns the chain of points into device positions and lets RoutePath build the
 * line. The order matters, since the controls pa and pb are used by the route and again for the
 * direction of the terminators. What differs between the passes is the page offset, the pen and
 * the way arrowheads are made.
 */
#include "component/kzv_vcl_link.h"

#include "component/kzv_vcl_types_draw.h"
#include "component/kzv_vcl_types_shape.h"
#include "core/kzv_base_label.h"
#include "core/kzv_base_settings.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kLinkDegrees = 180.0 / std::numbers::pi;
constexpr int16_t kLinkSharpness = 8;

// Differs from PrintBase only in the offset added: DSX and DSY here, DX and DY there. RoutePath
// receives one of the two as aAt and so serves both passes.
QPointF SkiaBase(const TKZVDraw& drw, TKZVBase p) {
    return {double(p.X) * drw.BDpix() + drw.DSX(), double(p.Y) * drw.BDpiy() + drw.DSY()};
}

QPointF PrintBase(const TKZVDraw& drw, TKZVBase p) {
    return {double(p.X) * drw.BDpix() + drw.DX(), double(p.Y) * drw.BDpiy() + drw.DY()};
}

}  // namespace

// aChain is already in device positions, whereas the arc and curve data are still in base units
// and go through aAt. The chain must not be empty, because its first point is read at once.
QPainterPath TKZVLink::RoutePath(const std::vector<QPointF>& aChain, QPointF (*aAt)(const TKZVDraw&, TKZVBase),
                                 const TKZVDraw& drw) const {
    using enum TKZLinkType;
    QPainterPath path;
    path.moveTo(aChain.front());
    switch (fLinkType) {
        case ltArc: {
            const QRectF oval(aAt(drw, {fCx - fRadio, fCy - fRadio}), aAt(drw, {fCx + fRadio, fCy + fRadio}));
            // The arc brings its own starting point, so the path begun at the chain's first point
            // is thrown away; keeping it could add a stray line to the arc.
            path = QPainterPath();
            AddDeviceArc(path, oval, fStart * kLinkDegrees, fSweep * kLinkDegrees);
            break;
        }
        case ltCurve: path.cubicTo(aAt(drw, pa), aAt(drw, pb), aChain.back()); break;
        case ltRoundCorner:
            // After the start, the points are taken in threes: two controls and an end. Seven
            // points give two curves, from i = 1 and i = 4; points left over that do not make a
            // full three are ignored.
            for (size_t i = 1; i + 2 < aChain.size(); i += 3) path.cubicTo(aChain[i], aChain[i + 1], aChain[i + 2]);
            break;
        case ltDirLine: path.lineTo(aChain.back()); break;
        default:
            for (size_t i = 1; i < aChain.size(); ++i) path.lineTo(aChain[i]);
            break;
    }
    return path;
}

void TKZVLink::Draw(TKZVBaseDraw& aDrw) {
    using enum TKZLinkType;
    if (!ReadEnds()) return;
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    // Must precede the chain and the route, which rely on the controls being current.
    if (fLinkType == ltCurve || fLinkType == ltRoundCorner) CurveControls(pa, pb);
    std::vector<QPointF> chain;
    for (const TKZVPto& p : Chain()) chain.push_back(SkiaPto(drw, p));
    SkiaStroke(drw, Color(), PenWidth(), fLineType, State());
    drw.kC->DrawPath(RoutePath(chain, SkiaBase, drw), drw.kP);
    const size_t n = fLinkPoints.size();
    const QPointF from = chain.front(), to = chain.back();
    // By default each end points at the other, which is right for a straight line; the cases below
    // replace the reference point where the route leaves in another direction.
    TKZVLineEnds ends{from, to, to, from};
    switch (fLinkType) {
        case ltLeftRightTopBottom:
        case ltTopBottomLeftRight:
            if (n > 0) ends.FromRef = ends.ToRef = chain[1];
            break;
        case ltStepLineTwoPto:
        case ltPolyline:
            // The chain is read as start, n route points, end: with n = 3, chain[1] is the first
            // route point and chain[3] the last.
            if (n > 0) ends.FromRef = chain[1], ends.ToRef = chain[n];
            break;
        case ltCurve:
        case ltRoundCorner: ends.FromRef = SkiaBase(drw, pa), ends.ToRef = SkiaBase(drw, pb); break;
        case ltArc: {
            // The direction at right angles to the radius, in radians. With the centre at (0, 0)
            // and an end at (10, 0) it is atan2(-10, 0), or minus a quarter turn. The two ends
            // differ by half a turn, as one looks along the arc and the other back.
            auto tangent = [this](TKZVBase p) { return std::atan2(double(fCx - p.X), double(p.Y - fCy)); };
            ends.FromRef = {tangent(p1) + (fClockWise ? 0 : std::numbers::pi), 0};
            ends.ToRef = {tangent(p2) + (fClockWise ? std::numbers::pi : 0), 0};
            // Tells the drawing code that the reference's x holds an angle, not a position.
            ends.UseAngle = true;
            break;
        }
        case ltDirLine: break;
    }
    // Half the terminator size in dots: a size of 3 at 8 dots per millimetre gives 12.
    const float r = fOwner.Settings().TermSize() * drw.MMyToPto() / 2;
    drw.DrawSkiaTerminator(fFromType, Color(), fFromColor, r, float(ends.From.x()), float(ends.From.y()),
                           float(ends.FromRef.x()), float(ends.FromRef.y()), kLinkSharpness, ends.UseAngle);
    drw.DrawSkiaTerminator(fToType, Color(), fToColor, r, float(ends.To.x()), float(ends.To.y()), float(ends.ToRef.x()),
                           float(ends.ToRef.y()), kLinkSharpness, ends.UseAngle);
}

void TKZVLink::Print(TKZVBaseDraw& aDrw) {
    using enum TKZLinkType;
    if (!ReadEnds()) return;
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    if (fLinkType == ltCurve || fLinkType == ltRoundCorner) CurveControls(pa, pb);
    std::vector<QPointF> chain;
    for (const TKZVPto& p : Chain()) chain.push_back(PrintPtoF(drw, p));
    GdipOutline(drw, Color(), PenWidth(), fLineType);
    drw.aP.Cap = TPaintCap::pcButt;
    drw.aP.Join = TPaintJoin::pjMiter;
    drw.aG->DrawPath(RoutePath(chain, PrintBase, drw), drw.aP);
    // The terminators are stroked with this same pen and have to be solid even when the link is
    // dashed.
    drw.aP.Dash.clear();
    drw.aP.Color = AlphaColorRecompose(fOwner.Settings().TermColor());
    const size_t n = fLinkPoints.size();
    const bool viaRoute = n > 0 && (fLinkType == ltLeftRightTopBottom || fLinkType == ltTopBottomLeftRight ||
                                    fLinkType == ltPolyline || fLinkType == ltRoundCorner);
    // The neighbour of each end along the route gives the terminator its direction; without a
    // route point in between, that is the opposite end.
    const TKZVBase first = viaRoute ? TKZVBase{fLinkPoints.front().bX, fLinkPoints.front().bY} : p2;
    const TKZVBase last = viaRoute ? TKZVBase{fLinkPoints.back().bX, fLinkPoints.back().bY} : p1;
    PrintTerm(drw, fFromType, fFromColor, p1, first, fFromIndex);
    PrintTerm(drw, fToType, fToColor, p2, last, fToIndex);
}

// Prints one terminator at aEnd, seen from aRef. Arrows are stroked with the pen as Print leaves
// it, so the colour and width must be set before the call.
void TKZVLink::PrintTerm(TKZVDraw& drw, TKZVTermType aType, TAlphaColor aFill, TKZVBase aEnd, TKZVBase aRef,
                         int16_t aPos) {
    if (aType == TKZVTermType::ttNone) return;
    drw.aB.Style = TPaintStyle::psFill;
    drw.aB.Color = AlphaColorRecompose(aFill);
    const float size = fOwner.Settings().TermSize();
    // Rounded to whole dots like the wings below, so that the arrow's lines meet exactly at the
    // tip.
    const QPointF tip = KZVRoundedPoint(PrintBase(drw, aEnd));
    if (aType != TKZVTermType::ttArrow && aType != TKZVTermType::ttFillArrow) {
        const auto r = int32_t(std::lround(size * drw.MMyToPto()));
        drw.DrawGdipTerminator(aType, tip, KZVRoundedPoint(PrintBase(drw, aRef)), r, kLinkSharpness, false);
        return;
    }
    // Arrows take their wings from the link, which knows its ends' sides and arcs.
    TKZVBase wing1, wing2;
    // The size goes in as thousandths, 2.5 becoming 2500, and the wings come back in base units;
    // when no arrow can be worked out, nothing is printed.
    if (!CalcArrow(aEnd, aRef, int32_t(std::lround(size * 1000)), aPos, wing1, wing2)) return;
    const QPointF a = KZVRoundedPoint(PrintBase(drw, wing1)), b = KZVRoundedPoint(PrintBase(drw, wing2));
    QPainterPath arrow;
    if (aType == TKZVTermType::ttFillArrow) {
        // The filled arrow is a closed triangle that is also outlined by the last call; the open
        // one is two strokes that both end at the tip.
        arrow = SkiaPolygonPath(QPolygonF({a, tip, b}));
        drw.aG->DrawPath(arrow, drw.aB);
    } else {
        arrow.moveTo(a);
        arrow.lineTo(tip);
        arrow.moveTo(b);
        arrow.lineTo(tip);
    }
    drw.aG->DrawPath(arrow, drw.aP);
}
