/*
 * Implements the drawing context: conversion between device pixels and micrometres, dash patterns,
 * line-end decorations and small font, colour and path helpers. Screen routines change the paint
 * kP and draw on kC, while print routines use the pen aP, the brush aB and the painter aG. Both
 * decoration routines take their outline from TerminatorPath but fill and stroke it differently.
 * On screen, SetDashUnits and the stroke width kP.Width must be up to date before SetSkiaLineType,
 * which stores dashes relative to that width.
 */
#include "component/kzv_vcl_types_draw.h"

#include "component/kzv_vcl_types_calc.h"
#include "core/kzv_colors.h"
#include "platform/text_measurer.h"

#include <QPainterPath>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

namespace {

// Dash and gap lengths in millimetres of each line type after iiSolid.
constexpr std::array<std::array<float, 4>, 11> kLineDashes{{
    {0.5f, 0.5f},
    {1, 1},
    {2, 1},
    {1, 2},
    {2, 2},
    {3, 1},
    {3, 3},
    {4, 1},
    {4, 2},
    {4, 4},
    {4, 1, 1, 1},
}};

// An empty span means a solid line, for type 0 as well as for values beyond the table. A zero
// third entry marks a two-part pattern: {2, 1} yields two lengths, {4, 1, 1, 1} yields four.
std::span<const float> LineDashMM(TKZLineType aLineType) {
    const auto index = size_t(aLineType);
    if (index == 0 || index > kLineDashes.size()) return {};
    const auto& d = kLineDashes[index - 1];
    return {d.data(), d[2] > 0 ? size_t{4} : size_t{2}};
}

bool IsFilledTerm(TKZVTermType t) {
    using enum TKZVTermType;
    return t == ttFillCircle || t == ttFillArrow || t == ttFillSquare || t == ttFillRhombus;
}

// The remaining types, arrow, diagonals and cross, are open strokes without an inside to fill or
// clip to.
bool IsClosedTerm(TKZVTermType t) {
    using enum TKZVTermType;
    return IsFilledTerm(t) || t == ttCircle || t == ttSquare || t == ttRhombus;
}

// The outline of a terminator, and whether it is closed (filled types fill it).
QPainterPath TerminatorPath(TKZVTermType aType, QPointF tip, float r, float length, double angle, int16_t sharpness) {
    using enum TKZVTermType;
    const double x = tip.x(), y = tip.y();
    QPainterPath p;
    // Each segment starts with its own moveTo, so the two strokes of a cross or an open arrow are
    // not joined to each other.
    auto segment = [&p](QPointF a, QPointF b) {
        p.moveTo(a);
        p.lineTo(b);
    };
    switch (aType) {
        case ttCircle:
        case ttFillCircle: p.addEllipse(tip, r, r); break;
        case ttSquare:
        case ttFillSquare: p.addRect(QRectF(x - r, y - r, 2 * r, 2 * r)); break;
        case ttRhombus:
        case ttFillRhombus:
            p.moveTo(x, y - r);
            p.lineTo(x + r, y);
            p.lineTo(x, y + r);
            p.lineTo(x - r, y);
            p.closeSubpath();
            break;
        case ttLeftDia: segment({x - r, y - r}, {x + r, y + r}); break;
        case ttRightDia: segment({x + r, y - r}, {x - r, y + r}); break;
        case ttCross:
            segment({x - r, y - r}, {x + r, y + r});
            segment({x + r, y - r}, {x - r, y + r});
            break;
        case ttArrow:
        case ttFillArrow: {
            // Half the opening angle: a sharpness of 8, or 0 as the default, gives 22.5 degrees,
            // and larger values give a narrower head. With the tip at (100, 50), angle 0 and
            // length 10, the barbs end near (90.8, 53.8) and (90.8, 46.2).
            const double half = std::numbers::pi / (sharpness == 0 ? 8 : sharpness);
            const QPointF b1(x - length * std::cos(angle - half), y - length * std::sin(angle - half));
            const QPointF b2(x - length * std::cos(angle + half), y - length * std::sin(angle + half));
            if (aType == ttArrow) {
                segment(tip, b1);
                segment(tip, b2);
            } else {
                p.moveTo(tip);
                p.lineTo(b1);
                p.lineTo(b2);
                p.closeSubpath();
            }
            break;
        }
        default: break;
    }
    return p;
}

// With aUseAngle, aRefX is itself the angle in radians and aRefY is ignored. Otherwise the angle
// points from the reference to the tip, so the barbs of an arrow trail back along the line.
double TermAngle(QPointF tip, float aRefX, float aRefY, bool aUseAngle) {
    return aUseAngle ? double(aRefX) : std::atan2(tip.y() - aRefY, tip.x() - aRefX);
}

// Type 0, the solid line, counts as known although it has no row in the table, hence the <=.
bool KnownLineType(TKZLineType aLineType) { return size_t(aLineType) <= kLineDashes.size(); }

}  // namespace

TKZVDraw::TKZVDraw() {
    aP.Style = TPaintStyle::psStroke;
    ResetMatrix();
}

void TKZVDraw::ResetMatrix() {
    xM = QTransform();
    SetState(TKZVDrawState::dsLabel);
}

void TKZVDraw::ResetText() {
    aPos = -1;
    aTxt.clear();
    SetState(TKZVDrawState::dsLabel);
}

// Rounds to the nearest unit and drops the sign, so a negative distance does not survive a round
// trip through DrawValueX. Example: 96 pixels at 96 dpi give exactly KZVBasePerInch.
int32_t TKZVDraw::BaseValueX(float aPoints) const {
    return int32_t(std::abs(std::lround(double(aPoints) * KZVBasePerInch / Dpix())));
}

int32_t TKZVDraw::BaseValueY(float aPoints) const {
    return int32_t(std::abs(std::lround(double(aPoints) * KZVBasePerInch / Dpiy())));
}

// Keeps the sign and the fraction; the arithmetic runs in double and is narrowed only at the end.
float TKZVDraw::DrawValueX(int32_t aBaseValue) const { return float(double(aBaseValue) * Dpix() / KZVBasePerInch); }
float TKZVDraw::DrawValueY(int32_t aBaseValue) const { return float(double(aBaseValue) * Dpiy() / KZVBasePerInch); }

// All units follow the vertical resolution, so a dash has the same pixel length in either
// direction. Call it again when the resolution changes.
void TKZVDraw::SetDashUnits() {
    w05 = KZVDrawMMY(*this, 0.5f);
    w1 = KZVDrawMMY(*this, 1);
    w2 = KZVDrawMMY(*this, 2);
    w3 = KZVDrawMMY(*this, 3);
    w4 = KZVDrawMMY(*this, 4);
}

// The item state wins over the line type: selected and reference items get fixed pixel dashes. An
// unknown type still switches kP to stroking but keeps its earlier dashes.
void TKZVDraw::SetSkiaLineType(TKZLineType aLineType, TKZVItemState aState) {
    kP.Style = TPaintStyle::psStroke;
    if (!KnownLineType(aLineType)) return;
    std::vector<float> pixels;
    if (aState == TKZVItemState::isSelected)
        pixels = {12, 6};
    else if (aState == TKZVItemState::isRef)
        pixels = {4, 2};
    else
        for (float mm : LineDashMM(aLineType)) {
            // Picks the unit already converted to pixels; lengths other than 0.5, 1, 2 and 3 fall
            // to w4, which fits because the table holds no others but 4.
            const float unit = mm == 0.5f ? w05 : mm == 1 ? w1 : mm == 2 ? w2 : mm == 3 ? w3 : w4;
            pixels.push_back(unit);
        }
    // The paint counts dash entries in stroke widths; a hairline counts pixels.
    const float width = kP.Width > 0 ? kP.Width : 1.0f;
    // Example: the selection dash {12, 6} on a stroke 3 wide is stored as {4, 2}, and the phase of
    // 1 / 3 amounts to one pixel.
    kP.Dash.clear();
    for (float px : pixels) kP.Dash.push_back(px / width);
    kP.DashPhase = pixels.empty() ? 0 : 1.0f / width;
}

// An unknown type leaves the pen untouched. Otherwise the old dash is cleared first, so a pen
// width of zero or less ends up solid instead of dividing by it. Example: {2, 1} with a 0.5 mm pen
// becomes {4, 2}.
void TKZVDraw::SetGdipLineType(TKZLineType aLineType, float aPenWidth) {
    if (!KnownLineType(aLineType)) return;
    aP.Dash.clear();
    aP.DashPhase = 0;
    if (aPenWidth <= 0) return;
    for (float mm : LineDashMM(aLineType)) aP.Dash.push_back(mm / aPenWidth);
}

void TKZVDraw::SetGdipRoundCap(bool aRound) { aP.Cap = aRound ? TPaintCap::pcRound : TPaintCap::pcButt; }

// Three bands stacked without overlap: 3 pixels of grey, 6 of light green and 3 of grey.
void TKZVDraw::DrawSkiaMarker(float aX, float aY) {
    TPaint band;
    band.Color = 0xFF808080;
    kC->DrawRect(QRectF(aX, aY, 12, 3), band);
    kC->DrawRect(QRectF(aX, aY + 9, 12, 3), band);
    band.Color = 0xFF90EE90;
    kC->DrawRect(QRectF(aX, aY + 3, 12, 6), band);
}

void TKZVDraw::DrawSkiaTerminator(TKZVTermType aType, TAlphaColor aLineColor, TAlphaColor aFillColor, float aSize,
                                  float aX, float aY, float aRefX, float aRefY, int16_t aSharpness, bool aUseAngle) {
    // Cleared before the early return, so kP comes out solid even when no decoration is drawn.
    kP.Dash.clear();
    kP.DashPhase = 0;
    if (aType == TKZVTermType::ttNone || size_t(aType) > size_t(TKZVTermType::ttCross)) return;
    const QPointF tip(aX, aY);
    // The arrow length is rounded to whole pixels while the radius is not: a size of 3.3 gives
    // radius 3.3 and length 7.
    const QPainterPath path = TerminatorPath(aType, tip, aSize, float(std::lround(2 * aSize)),
                                             TermAngle(tip, aRefX, aRefY, aUseAngle), aSharpness);
    // The fill goes first so that the outline lies on top. Afterwards kP is left stroking in the
    // line colour.
    if (IsFilledTerm(aType)) {
        kP.Color = aFillColor;
        kP.Style = TPaintStyle::psFill;
        kC->DrawPath(path, kP);
    }
    kP.Color = aLineColor;
    kP.Style = TPaintStyle::psStroke;
    kC->DrawPath(path, kP);
}

// Takes no colours: the caller must have prepared the pen aP and, for filled types, the brush aB.
void TKZVDraw::DrawGdipTerminator(TKZVTermType aType, QPointF aTip, QPointF aRef, int32_t aHalfSize, int16_t aSharpness,
                                  bool aUseAngle) {
    if (aType == TKZVTermType::ttNone || size_t(aType) > size_t(TKZVTermType::ttCross)) return;
    const QPainterPath path = TerminatorPath(aType, aTip, float(aHalfSize), float(2 * aHalfSize),
                                             TermAngle(aTip, float(aRef.x()), float(aRef.y()), aUseAngle), aSharpness);
    if (IsFilledTerm(aType)) aG->DrawPath(path, aB);
    if (!IsClosedTerm(aType)) {
        aG->DrawPath(path, aP);
        return;
    }
    // The pen is aligned inset: the inner half of a stroke twice as wide.
    TPaint inset = aP;
    // A pen 4 wide strokes 8 wide here; the clip hides the outer 4, leaving the full pen width
    // inside the outline. Save and Restore keep the clip from affecting later drawing.
    inset.Width = 2 * aP.Width;
    aG->Save();
    aG->ClipPath(path);
    aG->DrawPath(path, inset);
    aG->Restore();
}

TAlphaColor ColorToAlphaColor(TColor aColor) { return KZVColorToAlpha(aColor); }

TAlphaColor AlphaColorRecompose(TAlphaColor aColor) {
    const uint32_t a = aColor >> 24, r = (aColor >> 16) & 0xFF, g = (aColor >> 8) & 0xFF, b = aColor & 0xFF;
    return a << 24 | r << 16 | g << 8 | b;
}

TDeviceFont SkiaFont(const QString& aFace, float aSize, bool aBold, bool aItalic, float aScaleX) {
    return {.Face = aFace, .Size = aSize, .Weight = aBold ? 700 : 400, .Italic = aItalic, .ScaleX = aScaleX};
}

// The closing edge is added here, so callers need not repeat the first point. No points give an
// empty path.
QPainterPath SkiaPolygonPath(const QPolygonF& aPoints) {
    QPainterPath path;
    if (aPoints.isEmpty()) return path;
    path.addPolygon(aPoints);
    path.closeSubpath();
    return path;
}
