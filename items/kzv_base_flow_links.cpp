/*
 * Decides where connector lines attach to a flowchart node and which of those places a given
 * coordinate hits. Positions run clockwise from 1 at the top left to 16 on the left side; constant
 * tables give, shape by shape, the exact point of a position and the box that catches it.
 * CheckLink takes the first box from Candidates that contains the coordinate, while LinkPoint goes
 * from a stored position to its point. Both use AnchorPoint to turn positions into points. Boxes
 * are laid out from fBoundsRect, but link points are measured from points 1 and 2.
 */
#include "core/kzv_round.h"
#include "items/kzv_base_flow.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace {

using enum TKZVFlowType;

// One coordinate of a connection point: point 1 or 2 (Anchor), plus K times
// the extent div D.
struct TFlowCoord {
    // D must not be 0, because AnchorPoint divides by it even when K is 0. {2, -1, 4} on a width
    // of 8000 lies 2000 to the left of point 2.
    int8_t Anchor, K, D;
};
struct TFlowAnchor {
    uint16_t Pos;
    TFlowCoord X, Y;
};

constexpr TFlowCoord kAt1{1, 0, 1}, kAt2{2, 0, 1};

// clang-format off
constexpr TFlowAnchor kFlowRect[] = {
    {1, kAt1, kAt1},           {2, {1, 1, 4}, kAt1},      {3, {1, 1, 2}, kAt1},      {4, {2, -1, 4}, kAt1},
    {5, kAt2, kAt1},           {6, kAt2, {1, 1, 4}},      {7, kAt2, {1, 1, 2}},      {8, kAt2, {2, -1, 4}},
    {9, kAt2, kAt2},           {10, {2, -1, 4}, kAt2},    {11, {1, 1, 2}, kAt2},     {12, {1, 1, 4}, kAt2},
    {13, kAt1, kAt2},          {14, kAt1, {2, -1, 4}},    {15, kAt1, {1, 1, 2}},     {16, kAt1, {1, 1, 4}}};
// Positions 1, 5, 9 and 13 are the middles of the slanted edges, a quarter of the width and height
// in from the corners; the others are the four tips.
constexpr TFlowAnchor kFlowDecision[] = {
    {1, {1, 1, 4}, {1, 1, 4}}, {3, {1, 1, 2}, kAt1},      {5, {2, -1, 4}, {1, 1, 4}}, {7, kAt2, {1, 1, 2}},
    {9, {2, -1, 4}, {2, -1, 4}}, {11, {1, 1, 2}, kAt2},   {13, {1, 1, 4}, {2, -1, 4}}, {15, kAt1, {1, 1, 2}}};
// The slanted sides lean by an eighth of the width. The top edge runs from 1/8 to the full width,
// so its middle is at 9/16; the bottom edge's middle is at 7/16 and the middles of the sides lie
// 1/16 in.
constexpr TFlowAnchor kFlowData[] = {
    {2, {1, 1, 8}, kAt1},      {3, {1, 9, 16}, kAt1},     {5, kAt2, kAt1},           {7, {2, -1, 16}, {1, 1, 2}},
    {10, {2, -1, 8}, kAt2},    {11, {1, 7, 16}, kAt2},    {13, kAt1, kAt2},          {15, {1, 1, 16}, {1, 1, 2}}};
// Positions 2, 4, 10 and 12 are left out because AnchorPoint computes them from
// kFlowEllipseAngles.
constexpr TFlowAnchor kFlowEllipse[] = {
    {3, {1, 1, 2}, kAt1},      {7, kAt2, {1, 1, 2}},      {11, {1, 1, 2}, kAt2},     {15, kAt1, {1, 1, 2}}};
constexpr TFlowAnchor kFlowStart[] = {
    {2, {1, 1, 8}, kAt1},      {3, {1, 1, 2}, kAt1},      {4, {2, -1, 8}, kAt1},     {7, kAt2, {1, 1, 2}},
    {10, {2, -1, 8}, kAt2},    {11, {1, 1, 2}, kAt2},     {12, {1, 1, 8}, kAt2},     {15, kAt1, {1, 1, 2}}};
// Position 15 sits in the notch, an eighth of the width inside the left side.
constexpr TFlowAnchor kFlowStep[] = {
    {1, kAt1, kAt1},           {3, {1, 1, 2}, kAt1},      {4, {2, -1, 8}, kAt1},     {7, kAt2, {1, 1, 2}},
    {10, {2, -1, 8}, kAt2},    {11, {1, 1, 2}, kAt2},     {13, kAt1, kAt2},          {15, {1, 1, 8}, {1, 1, 2}}};
// clang-format on

// The ellipse's diagonal positions and their angles (Y downwards).
constexpr double kFlowPi = std::numbers::pi;
// A negative angle lies in the upper half, so -pi/4 is position 4 at the upper right.
constexpr std::pair<uint16_t, double> kFlowEllipseAngles[] = {
    {2, -3 * kFlowPi / 4}, {4, -kFlowPi / 4}, {10, kFlowPi / 4}, {12, 3 * kFlowPi / 4}};

// Shapes without a table of their own use kFlowRect, the only table with all sixteen positions.
std::span<const TFlowAnchor> FlowAnchors(TKZVFlowType aType) {
    switch (aType) {
        case ftDecision: return kFlowDecision;
        case ftData: return kFlowData;
        case ftEllipse: return kFlowEllipse;
        case ftStart: return kFlowStart;
        case ftStep:
        case ftEnd: return kFlowStep;
        default: return kFlowRect;
    }
}

// Position p takes bit p - 1, so {3, 7, 15} gives 0x4044. Positions must stay within 1 to 16 to
// fit the 16 bits.
constexpr uint16_t FlowPositions(std::initializer_list<int> aPositions) {
    uint16_t bits = 0;
    for (int pos : aPositions) bits = static_cast<uint16_t>(bits | (1u << (pos - 1)));
    return bits;
}

// The positions that the rectangle shapes and ftStart offer to the hit test.
constexpr uint16_t kFlowAllSixteen = 0xFFFF;
constexpr uint16_t kFlowTerminatorHits = FlowPositions({2, 3, 4, 7, 10, 11, 12, 15});
// Indexed by the ordinal of TKZVFlowType, so the rows must keep the order of the enum. The zero
// rows belong to shapes that have their own case in Candidates.
constexpr std::array<uint16_t, 15> kFlowRectHits{
    kFlowTerminatorHits,                                             // ftTerminator
    kFlowAllSixteen,                                                 // ftProcess
    FlowPositions({1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 14, 15, 16}),  // ftDocument
    FlowPositions({1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 14, 15, 16}),  // ftMultiDocument
    0,                                                               // ftDecision: its own boxes
    0,                                                               // ftData
    FlowPositions({2, 3, 6, 7, 8, 11, 14, 15, 16}),                  // ftDatabase
    kFlowAllSixteen,                                                 // ftPredefined
    kFlowAllSixteen,                                                 // ftManualInput
    kFlowAllSixteen,                                                 // ftManualOperation
    kFlowTerminatorHits,                                             // ftPreparation
    0,                                                               // ftEllipse
    FlowPositions({3, 7, 15}),                                       // ftStart
    0,                                                               // ftStep
    0};                                                              // ftEnd

// Hit-box centres of the rectangle's positions, in eighths of the width and height from the top left.
// clang-format off
constexpr std::array<std::pair<int8_t, int8_t>, 16> kFlowRectBoxes{{
    {0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 0}, {8, 2}, {8, 4}, {8, 6},
    {8, 8}, {6, 8}, {4, 8}, {2, 8}, {0, 8}, {0, 6}, {0, 4}, {0, 2}}};
// Decision and ftStep boxes in eighths: position, centre, half size.
struct TFlowBox {
    uint16_t Pos;
    int8_t X, Y, Half;
};
// The order matters because CheckLink takes the first hit. Box 1 covers eighths 1 to 3 both ways,
// box 3 covers 2 to 6 across and -2 to 2 down; where they overlap, position 1 wins.
constexpr TFlowBox kFlowDecisionBoxes[] = {
    {1, 2, 2, 1}, {5, 6, 2, 1}, {13, 2, 6, 1}, {9, 6, 6, 1}, {3, 4, 0, 2}, {7, 8, 4, 2}, {11, 4, 8, 2}, {15, 0, 4, 2}};
constexpr TFlowBox kFlowEllipseBoxes[] = {{3, 4, 0, 1}, {7, 8, 4, 1}, {11, 4, 8, 1}, {15, 0, 4, 1}};
constexpr TFlowBox kFlowStepBoxes[] = {
    {1, 0, 0, 1}, {3, 4, 0, 1}, {4, 7, 0, 1}, {7, 8, 4, 1}, {10, 7, 8, 1}, {11, 4, 8, 1}, {13, 0, 8, 1}, {15, 1, 4, 1}};
// clang-format on

}  // namespace

// Returns false and leaves aPoint untouched when the shape has no such position. OfferedPoint
// passes the base size as aW and aH, Candidates the size of fBoundsRect.
bool TKZVBaseFlow::AnchorPoint(uint16_t aPos, int64_t aW, int64_t aH, TKZVBase& aPoint) {
    const TKZVPto p1 = GetPoint(1), p2 = GetPoint(2);
    for (const auto& [pos, angle] : kFlowEllipseAngles)
        if (fFlowType == ftEllipse && pos == aPos) {
            aPoint = EllipsePoint(angle, aW, aH);
            return true;
        }
    // The extent is divided before K multiplies it, so 9/16 of 1000 gives 9 * 62 = 558 and not
    // 562.
    const auto coord = [](const TFlowCoord& c, int64_t a1, int64_t a2, int64_t extent) {
        return (c.Anchor == 1 ? a1 : a2) + c.K * (extent / c.D);
    };
    for (const TFlowAnchor& a : FlowAnchors(fFlowType))
        if (a.Pos == aPos) {
            aPoint = {coord(a.X, p1.bX, p2.bX, aW), coord(a.Y, p1.bY, p2.bY, aH)};
            return true;
        }
    return false;
}

// Each call also overwrites fAngleLine and fPointLine. With aW 8000, aH 4000 and -pi/4 the point
// lies 4000 + 2828 to the right of point 1 and 2000 - 1414 below it.
TKZVBase TKZVBaseFlow::EllipsePoint(double aAngle, int64_t aW, int64_t aH) {
    const TKZVPto p1 = GetPoint(1);
    fAngleLine = static_cast<float>(aAngle);
    const int64_t rx = aW / 2, ry = aH / 2;
    const TKZVBase point{p1.bX + rx + KZVRound(static_cast<double>(rx) * std::cos(aAngle)),
                         p1.bY + ry + KZVRound(static_cast<double>(ry) * std::sin(aAngle))};
    fPointLine = point;
    return point;
}

bool TKZVBaseFlow::OfferedPoint(uint16_t aPos, TKZVBase& aPoint) {
    return AnchorPoint(aPos, GetBaseWidth(), GetBaseHeight(), aPoint);
}

TKZVBase TKZVBaseFlow::LinkPoint(uint16_t aPos) {
    // The centre stays in place when the shape lacks the position, as with position 1 on
    // ftEllipse.
    TKZVBase point = CenterPoint();
    OfferedPoint(aPos, point);
    return point;
}

std::vector<TKZVBaseFlow::TCandidate> TKZVBaseFlow::Candidates() {
    const TKZVRect& r = fBoundsRect;
    // A side shorter than 8 units gives an eighth of 0. The boxes then have no extent, and the
    // half-open test in CheckLink cannot match them.
    const int64_t w = r.GetWidth(), h = r.GetHeight(), w8 = w / 8, h8 = h / 8;
    std::vector<TCandidate> list;
    // The result of AnchorPoint is ignored, so each position passed here needs an entry in the
    // shape's anchor table.
    const auto anchored = [&](uint16_t aPos, TKZVBase aCentre, int64_t aHalfX, int64_t aHalfY) {
        TKZVBase point;
        AnchorPoint(aPos, w, h, point);
        list.push_back({aPos, aCentre, aHalfX, aHalfY, point});
    };
    const auto boxes = [&](std::span<const TFlowBox> aBoxes) {
        for (const TFlowBox& b : aBoxes)
            anchored(b.Pos, {r.Left + b.X * w8, r.Top + b.Y * h8}, b.Half * w8, b.Half * h8);
    };
    switch (fFlowType) {
        case ftDecision:
            for (const TFlowBox& b : kFlowDecisionBoxes) {
                const TKZVBase centre{r.Left + b.X * w8, r.Top + b.Y * h8};
                // Half size 1 marks the boxes on the slanted edges, whose centre is itself the
                // link point.
                if (b.Half == 1)
                    list.push_back({b.Pos, centre, w8, h8, centre});
                else
                    anchored(b.Pos, centre, 2 * w8, 2 * h8);
            }
            break;
        case ftData: {
            const int64_t w16 = w / 16;
            const std::pair<uint16_t, TKZVBase> centres[] = {{2, {r.Left + w8, r.Top}},
                                                             {3, {r.Left + w8 + 7 * w16, r.Top}},
                                                             {5, {r.Right, r.Top}},
                                                             {15, {r.Left + w8 / 2, r.Top + h / 2}},
                                                             {7, {r.Right - w8 / 2, r.Top + h / 2}},
                                                             {13, {r.Left, r.Bottom}},
                                                             {11, {r.Left + 7 * w16, r.Bottom}},
                                                             {10, {r.Right - w8, r.Bottom}}};
            for (const auto& [pos, centre] : centres) anchored(pos, centre, w8, h8);
            break;
        }
        case ftEllipse:
            boxes(kFlowEllipseBoxes);
            for (const auto& [pos, angle] : kFlowEllipseAngles) {
                const TKZVBase point = EllipsePoint(angle, w, h);
                list.push_back({pos, point, w8, h8, point});
            }
            break;
        case ftStep:
        case ftEnd: boxes(kFlowStepBoxes); break;
        default: {
            // The modulo keeps the index inside the table for any ordinal.
            const uint16_t offered = kFlowRectHits[static_cast<size_t>(fFlowType) % kFlowRectHits.size()];
            for (uint16_t pos = 1; pos <= 16; ++pos) {
                if (!(offered & (1u << (pos - 1)))) continue;
                const auto [bx, by] = kFlowRectBoxes[pos - 1];
                anchored(pos, {r.Left + bx * w8, r.Top + by * h8}, w8, h8);
            }
            break;
        }
    }
    return list;
}

bool TKZVBaseFlow::CheckLink(int64_t bx, int64_t by, TKZLink& aLink) {
    const TKZVRect& r = fBoundsRect;
    // Outer boxes reach an eighth of the size or more beyond the bounds, and this test cuts them
    // off at 1000. At a width of 16000 a corner box would otherwise catch coordinates 2000
    // outside.
    if (bx < r.Left - 1000 || bx >= r.Right + 1000 || by < r.Top - 1000 || by >= r.Bottom + 1000) return false;
    for (const TCandidate& c : Candidates()) {
        // The low edge belongs to the box and the high edge does not, so a coordinate on the
        // border between two adjoining boxes matches just one.
        if (bx < c.Centre.X - c.HalfX || bx >= c.Centre.X + c.HalfX || by < c.Centre.Y - c.HalfY ||
            by >= c.Centre.Y + c.HalfY)
            continue;
        aLink.ID = InID();
        aLink.draw = true;
        aLink.SetPos(static_cast<int16_t>(c.Pos));
        aLink.bX = static_cast<int32_t>(c.Point.X);
        aLink.bY = static_cast<int32_t>(c.Point.Y);
        return true;
    }
    return false;
}
