/*
 * Works out the points a link passes through between its ends, and its arc, curve controls and
 * arrow wings. ReadEnds supplies p1 and p2, on which the routing builds, so it has to succeed
 * first. CalcRoute is the full pass: route points, then the arc laid through its middle point,
 * then the bounds. Positions 1 to 16 run clockwise from the top left and tell which side an end
 * lies on.
 */
#include "core/kzv_base_settings.h"
#include "core/kzv_itemhost.h"
#include "core/kzv_round.h"
#include "core/kzv_utils_draw2d.h"
#include "items/kzv_base_link.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace {

bool LinkIn(int32_t aPos, int32_t aLo, int32_t aHi) { return aPos >= aLo && aPos <= aHi; }
// Sides share their corners: 5 is top and right, 9 right and bottom, 13 bottom and left, 1 left
// and top. Where several sides are tested, the first match wins.
bool LinkTop(int32_t aPos) { return LinkIn(aPos, 1, 5); }
bool LinkRight(int32_t aPos) { return LinkIn(aPos, 5, 9); }
bool LinkBottom(int32_t aPos) { return LinkIn(aPos, 9, 13); }
bool LinkLeft(int32_t aPos) { return aPos == 1 || LinkIn(aPos, 13, 16); }

}  // namespace

// Without both ends the old route stays. CalcRoute passes false for aUpdate because it refreshes
// the bounds itself.
void TKZVBaseLink::CalcLinkPoints(bool aUpdate) {
    using enum TKZLinkType;
    if (!ReadEnds()) return;
    const int64_t gap = fOwner.Settings().BaseLinkGap();
    // Counted from the smaller X, so both directions give the same column: 3 to 10 and 10 to 3
    // both yield 6.
    const int64_t mx = std::min(p1.X, p2.X) + std::llabs(p2.X - p1.X) / 2;
    const auto route = [&](std::initializer_list<TKZVPto> aPoints) { fLinkPoints.assign(aPoints); };
    const auto steps = [&](int64_t aY) { route({{p1.X, aY}, {p2.X, aY}}); };
    const auto verticalMiddle = [&] {
        if (p1.Y == p2.Y) return route({});
        route({{mx, p1.Y}, {mx, p2.Y}});
    };
    switch (fLinkType) {
        case ltLeftRightTopBottom:
            if (p1.Y != p2.Y)
                route({{p2.X, p1.Y}});
            else
                route({});
            break;
        case ltTopBottomLeftRight:
            if (p1.Y != p2.Y)
                route({{p1.X, p2.Y}});
            else
                route({});
            break;
        case ltArc:
            // Ends (0, 100) and (40, 60) with gap 10 give the middle point (20, 90). CalcRoute
            // does not come here for an arc, so a stored middle point survives it.
            fLinkPoints.resize(1);
            fLinkPoints[0] = {
                KZVRound(static_cast<double>(std::llabs(p2.X - p1.X)) / 2 + static_cast<double>(std::min(p1.X, p2.X))),
                std::max(p1.Y, p2.Y) - gap};
            break;
        case ltStepLineTwoPto: {
            const int32_t F = fFromIndex, T = fToIndex;
            // The order of the tests settles corners: 5 to 1 is taken as top to top, though it is
            // also right to left. Index 0 at both ends enters this first branch. A pair that no
            // branch matches keeps its present points.
            if (!LinkIn(F, 1, 49) && !LinkIn(T, 1, 50)) {
                if (p1.X != p2.X)
                    verticalMiddle();
                else
                    route({});
            } else if (LinkTop(F) && LinkTop(T)) {
                steps(std::min(p1.Y, p2.Y) - gap);
            } else if (LinkRight(F) && LinkLeft(T)) {
                verticalMiddle();
            } else if (LinkBottom(F) && LinkBottom(T)) {
                steps(std::max(p1.Y, p2.Y) + gap);
            } else if (LinkTop(F) && LinkLeft(T)) {
                route({{p1.X, p2.Y}});
            } else if (LinkTop(F) && LinkBottom(T)) {
                steps((p1.Y - p2.Y) / 2 + p2.Y);
            } else if (LinkRight(F) && LinkTop(T)) {
                route({{p2.X, p1.Y}});
            } else if (LinkBottom(F) && LinkTop(T)) {
                steps((p2.Y - p1.Y) / 2 + p1.Y);
            } else if (LinkTop(F) && LinkRight(T)) {
                route({{p1.X, p2.Y}});
            }
            break;
        }
        case ltRoundCorner: {
            const int64_t dx = std::llabs(p2.X - p1.X), dy = std::llabs(p2.Y - p1.Y);
            const int64_t U = dx / 20, S = dy / 20, ax60 = dx / 60, ax80 = dx / 80, ay60 = dy / 60, ay80 = dy / 80;
            const int64_t cx = KZVRound(static_cast<double>(std::min(p1.X, p2.X)) + static_cast<double>(dx) / 2);
            const int64_t cy = KZVRound(static_cast<double>(std::min(p1.Y, p2.Y)) + static_cast<double>(dy) / 2);
            const int64_t sx = p2.X >= p1.X ? 1 : -1, sy = p2.Y >= p1.Y ? 1 : -1;
            // Fourteen points, which with p2 make the fifteen that five joined cubic curves need:
            // straight, bend, straight, bend, straight. From (0, 0) to (2400, 2400) the first six
            // are (120, 0), (240, 0), (360, 0), (1160, 30), (1170, 40) and (1200, 960). Adding or
            // dropping one would shift the role of those after it.
            route({{p1.X + sx * U, p1.Y},
                   {p1.X + 2 * sx * U, p1.Y},
                   {p1.X + 3 * sx * U, p1.Y},
                   {cx - sx * ax60, p1.Y + sy * ay80},
                   {cx - sx * ax80, p1.Y + sy * ay60},
                   {cx, cy - 2 * sy * S},
                   {cx, cy - sy * S},
                   {cx, cy + sy * S},
                   {cx, cy + 2 * sy * S},
                   {cx + sx * ax80, p2.Y - sy * ay60},
                   {cx + sx * ax60, p2.Y - sy * ay80},
                   {p2.X - 3 * sx * U, p2.Y},
                   {p2.X - 2 * sx * U, p2.Y},
                   {p2.X - sx * U, p2.Y}});
            break;
        }
        default: break;  // ltDirLine, ltCurve and ltPolyline compute nothing
    }
    if (aUpdate) CalcBounds();
}

void TKZVBaseLink::CalcArc() {
    // The three points p1, m and p2 determine the arc, so without a middle point the stored arc
    // values stay as they are.
    if (fLinkType != TKZLinkType::ltArc || fLinkPoints.empty() || !ReadEnds()) return;
    const TKZVPto& m = fLinkPoints.front();
    TDraw2D::ArcThreePoints(p1.X, p1.Y, m.bX, m.bY, p2.X, p2.Y, fCx, fCy, fRadio, fStart, fEnd, fSweep, fClockWise);
}

// Each time from the horizontal S, so that the curve depends on its ends only.
void TKZVBaseLink::CurveControls(TKZVBase& aFrom, TKZVBase& aTo) {
    const int64_t mx = p1.X + (p2.X - p1.X) / 2;
    aFrom = {mx, p1.Y};
    aTo = {mx, p2.Y};
    TDraw2D::CurvePoints(p1, p2, static_cast<uint16_t>(fFromIndex), static_cast<uint16_t>(fToIndex), aFrom, aTo);
}

bool TKZVBaseLink::CalcArrow(const TKZVBase& E, const TKZVBase& N, int32_t aSize, int16_t aPos, TKZVBase& aWing1,
                             TKZVBase& aWing2) const {
    using enum TKZLinkType;
    constexpr float kOpening = 8;  // wings at pi / 8
    if (fLinkType == ltArc)
        return TDraw2D::DrawArrowArc(fCx, fCy, E.X, E.Y, aSize, aWing1.X, aWing1.Y, aWing2.X, aWing2.Y, fClockWise,
                                     kOpening);
    TKZVBase from = N;
    if (fLinkType == ltLeftRightTopBottom || fLinkType == ltTopBottomLeftRight || fLinkType == ltStepLineTwoPto ||
        fLinkType == ltCurve) {
        // The arrow points into the side its position lies on: a unit step back along that direction.
        int64_t ux = 1, uy = 0;  // pointing right
        // Corners 1 and 5 point down if the link starts on a top position, otherwise right.
        // Positions that no branch matches, such as 9 and 13 to 16, keep pointing right.
        if (aPos == 1 || aPos == 5) {
            if (LinkTop(fFromIndex)) ux = 0, uy = 1;
        } else if (LinkIn(aPos, 2, 4)) {
            ux = 0, uy = 1;
        } else if (LinkIn(aPos, 6, 8)) {
            ux = -1;
        } else if (LinkIn(aPos, 10, 12)) {
            ux = 0, uy = -1;
        }
        // N plays no part for these types. A tip at (100, 50) on position 3 gets (100, 49) as its
        // origin, so the arrow points down however the route arrives.
        from = {E.X - ux, E.Y - uy};
    }
    return TDraw2D::DrawArrow(from.X, from.Y, E.X, E.Y, aSize, aWing1.X, aWing1.Y, aWing2.X, aWing2.Y, kOpening);
}

void TKZVBaseLink::CalcRoute() {
    using enum TKZLinkType;
    // The points of these types can be derived from the ends again; those of an arc or polyline
    // cannot and are kept.
    if (fLinkType == ltLeftRightTopBottom || fLinkType == ltTopBottomLeftRight || fLinkType == ltStepLineTwoPto ||
        fLinkType == ltRoundCorner)
        CalcLinkPoints(false);
    CalcArc();
    CalcBounds();
}
