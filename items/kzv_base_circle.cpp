/*
 * Keeps a circle as the square between two corner points and answers hits, snaps, property edits
 * and SVG export for it. The points are the source; fDisc caches centre and radius in micrometres
 * and is rebuilt by CalcBounds, which therefore has to run after the points change. Hit tests,
 * snapping and export read the cache, while the getters in display units compute from the points.
 * Setters pass through Change and then move the points to match.
 */
#include "items/kzv_base_circle.h"

#include "core/kzv_base_cmd.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_itemhost.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_draw2d.h"
#include "core/kzv_utils_json.h"
#include "items/kzv_item_chain.h"
#include "items/kzv_item_svg.h"
#include "items/kzv_shape_svg.h"

#include <algorithm>
#include <cstdlib>

// Disc geometry

TKZVDisc TKZVDisc::OfSquare(const TKZVPto& p1, const TKZVPto& p2) {
    // Expects p2 to the right of p1, as a reversed pair gives a negative radius. The division
    // drops the remainder: X from 0 to 5 gives radius 2 and centre 2.
    const int64_t half = (p2.bX - p1.bX) / 2;
    return {p1.bX + half, p1.bY + (p2.bY - p1.bY) / 2, half};
}

int64_t TKZVDisc::ClampCentre(int64_t aCentre, int64_t aRadius, int64_t aLimit) {
    // The far edge is checked last and so wins. Centre 10, radius 30, limit 100 gives 30; centre
    // 50 with radius 60 goes to 60 and then to 40, so the disc spans -20 to 100.
    if (aCentre - aRadius < 0) aCentre = aRadius;
    if (aCentre + aRadius > aLimit) aCentre = aLimit - aRadius;
    return aCentre;
}

bool TKZVDisc::Hit(bool aVisibleFill, int32_t aTol, int64_t aX, int64_t aY) const {
    if (!aVisibleFill) return TDraw2D::PointOnCircle(X, Y, R, aX, aY, aTol);
    const int64_t dx = std::llabs(aX - X), dy = std::llabs(aY - Y);
    // A diamond reaching aTol beyond the circle on the axes; the exact test below covers the rest.
    // With R 100 and aTol 5, (105, 0) hits here, (70, 70) fails here but hits below with 9800
    // against 10000, and (75, 75) misses both.
    if (dx + dy <= aTol + R) return true;
    if (dx > R) return false;
    // Squared in 128 bits, since 64-bit products overflow for distances above about three billion.
    const auto sq = [](int64_t v) { return static_cast<__int128>(v) * v; };
    return sq(dx) + sq(dy) <= sq(R);
}

bool TKZVDisc::Meets(const TKZVRect& aRect) const {
    TKZVRect r = aRect;
    // std::clamp needs its low bound not above its high one, so the edges are put in order first.
    r.NormalizeRect();
    // Clamping the centre into the rectangle gives the rectangle's nearest point. Centre (0, 0), R
    // 10 and a rectangle from (6, 8) to (20, 20) give 36 + 64 = 100, which just touches.
    const int64_t nx = std::clamp(X, r.Left, r.Right);
    const int64_t ny = std::clamp(Y, r.Top, r.Bottom);
    const auto sq = [](int64_t v) { return static_cast<__int128>(v) * v; };
    return sq(nx - X) + sq(ny - Y) <= sq(R);
}

bool TKZVDisc::Snap(int32_t aTol, TKZVSnap aSnap, int64_t aX, int64_t aY, TKZVRef& aRef) const {
    return aSnap == TKZVSnap::snCenter && KZVSnapTo({X, Y}, aTol, aX, aY, TKZRefType::rtyCircle, aRef);
}

int64_t KZVMoveCentre(TKZVBaseItem& aItem, TKZVPosType aAxis, int64_t aValue, int64_t aRadius, int64_t aLimit) {
    const int64_t centre = TKZVDisc::ClampCentre(aValue, aRadius, aLimit);
    if (aAxis == TKZVPosType::ptX) {
        aItem.SetBaseX(1, centre - aRadius);
        aItem.SetBaseX(2, centre + aRadius);
    } else {
        aItem.SetBaseY(1, centre - aRadius);
        aItem.SetBaseY(2, centre + aRadius);
    }
    // The qualified call bypasses the virtual override, so TKZVBaseCircle::CalcBounds does not run
    // and fDisc stays as the caller set it.
    aItem.TKZVBaseItem::CalcBounds();
    return centre;
}

// Lifecycle

TKZVBaseCircle::TKZVBaseCircle(TKZVItemHost& aOwner, bool aPreview)
    : TKZVLineTyped(aOwner, TKZVItemType::itCircle, aPreview) {}

TKZVBaseCircle::TKZVBaseCircle(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview)
    : TKZVLineTyped(aOwner, TKZVItemType::itCircle, aLayer, aPreview) {}

// Centre and radius

int64_t TKZVBaseCircle::CalcCenterX() { return TKZVDisc::OfSquare(GetPoint(1), GetPoint(2)).X; }
int64_t TKZVBaseCircle::CalcCenterY() { return TKZVDisc::OfSquare(GetPoint(1), GetPoint(2)).Y; }

float TKZVBaseCircle::CenterX() const { return PointX(1) + (PointX(2) - PointX(1)) / 2; }
// Adds half the X distance, which is the radius; this agrees with CalcCenterY as long as the
// points span a square.
float TKZVBaseCircle::CenterY() const { return PointY(1) + (PointX(2) - PointX(1)) / 2; }

void TKZVBaseCircle::SetCenterX(float aValue) {
    // Clamped before Change, so the cached centre and the moved points agree; the second clamp in
    // KZVMoveCentre then alters nothing. The callback reads fDisc.X and so relies on the new value
    // being stored first.
    Change(fDisc.X, TKZVDisc::ClampCentre(fOwner.SetVal(aValue, false), fDisc.R, LabelWidth()), 0,
           TKZVNotify::ntRepaint, [this] { KZVMoveCentre(*this, TKZVPosType::ptX, fDisc.X, fDisc.R, LabelWidth()); });
}

void TKZVBaseCircle::SetCenterY(float aValue) {
    Change(fDisc.Y, TKZVDisc::ClampCentre(fOwner.SetVal(aValue, false), fDisc.R, LabelHeight()), 0,
           TKZVNotify::ntRepaint, [this] { KZVMoveCentre(*this, TKZVPosType::ptY, fDisc.Y, fDisc.R, LabelHeight()); });
}

float TKZVBaseCircle::Radio() const { return (PointX(2) - PointX(1)) / 2; }
int32_t TKZVBaseCircle::BaseRadio() const {
    return static_cast<int32_t>(TKZVDisc::OfSquare(GetPoint(1), GetPoint(2)).R);
}

void TKZVBaseCircle::SetRadio(float aValue) { SetBaseRadio(fOwner.SetVal(aValue, false)); }

void TKZVBaseCircle::SetBaseRadio(int32_t aValue) {
    // A local copy goes to Change; fDisc.R is left to follow from the new corners. Index 2 is the
    // one CaptureUndo and ApplyUndo recognise as the radius.
    auto radius = static_cast<int32_t>(fDisc.R);
    Change<TKZVBaseValueCmd>(radius, std::max(aValue, 0), 2, TKZVNotify::ntNone, [&] {
        // Centre (50, 40) and radius 20 give the corners (30, 20) and (70, 60).
        const TKZVPto corners[] = {{KZVClampCoord(fDisc.X - radius), KZVClampCoord(fDisc.Y - radius)},
                                   {KZVClampCoord(fDisc.X + radius), KZVClampCoord(fDisc.Y + radius)}};
        AssignPoints(corners);
    });
}

TKZVUndoValue TKZVBaseCircle::CaptureUndo(int32_t aKind, uint16_t aIndex) const {
    // Cast to int32_t because ApplyUndo takes the value back as that type.
    if (aKind == TKZVBaseValueCmd::kKind && aIndex == 2) return static_cast<int32_t>(fDisc.R);
    return TKZVLineTyped::CaptureUndo(aKind, aIndex);
}

void TKZVBaseCircle::ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) {
    // Goes through the setter so that undo rebuilds the corners too, not just the number.
    if (aKind == TKZVBaseValueCmd::kKind && aIndex == 2)
        SetBaseRadio(KZVUndoAs<int32_t>(aValue));
    else
        TKZVLineTyped::ApplyUndo(aKind, aIndex, aValue);
}

// Geometry

void TKZVBaseCircle::CalcBounds() {
    TKZVBaseItem::CalcBounds();
    fDisc = TKZVDisc::OfSquare(GetPoint(1), GetPoint(2));
}

bool TKZVBaseCircle::IsPointIn(int32_t aGap, int64_t X, int64_t Y) {
    if (!TKZVBaseItem::IsPointIn(aGap, X, Y)) return false;
    // A fill with alpha 0 counts as no fill, which leaves just the outline to hit.
    return fDisc.Hit(fFill && GetBackAlpha() > 0, aGap, X, Y);
}

// Touching counts when the band meets the disc, not only its square.
bool TKZVBaseCircle::IsInRect(const TKZVRect& aRect, bool aIntersect) {
    if (!TKZVBaseItem::IsInRect(aRect, aIntersect)) return false;
    return !aIntersect || fDisc.Meets(aRect);
}

bool TKZVBaseCircle::SnapPoint(int32_t aTol, TKZVSnap aSnap, int64_t X, int64_t Y, TKZVRef& aRef) {
    return fDisc.Snap(aTol, aSnap, X, Y, aRef);
}

TKZVBase TKZVBaseCircle::CenterPoint() { return TKZVBase::Create(fDisc.X, fDisc.Y); }

// Inspector

void TKZVBaseCircle::CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) {
    using enum TKZVInsTypeBase;
    aPropsBase = aPropsBase & TKZVInpectorBaseTypes{iyID, iyLayer, iy2D, iyBack, iyBorder, iyRadio, iyCenter};
    aProps = aProps & TKZVInpectorTypes{TKZVInsType::iyLine};
}

void TKZVBaseCircle::JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps,
                                   TJson& jA) {
    using enum TKZVInsTypeBase;
    TKZV2DItem::JsonInspector(aPropsBase, aProps, jA);
    const auto missing = [&](TKZVInsTypeBase aGroup) {
        return aPropsBase.Contains(aGroup) && TJSONUtils::NotPropExists(jA, 1, static_cast<int32_t>(aGroup));
    };
    if (aPropsBase.Contains(iyBorder) && aProps.Contains(TKZVInsType::iyLine))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
    const TKZVMeasure& measure = fOwner.Measure();
    const int64_t w = measure.GetSize(TKZVMeasureType::mtLabelWidth, false);
    const int64_t h = measure.GetSize(TKZVMeasureType::mtLabelHeight, false);
    if (missing(iyCenter)) TJSONUtils::AddPropCenter(jA, CenterX(), CenterY(), w, h, 1, 2, DrawScale(), Unit());
    // Half the longer side is passed as the upper value: 50 for a label of 100 by 60. SetBaseRadio
    // does not apply it.
    if (missing(iyRadio))
        TJSONUtils::AddPropRadio(jA, 0, std::max(w / 2, h / 2), Radio(), 1, DrawScale(), iyRadio, Unit());
}

// SVG: nothing for an outline without pen.
void TKZVBaseCircle::WriteSVG(QStringList& svg, QStringList& /*defs*/, TKZVExportSVG ExportType, float Factor,
                              bool attrID) {
    if (!fFill && fPenWidth <= 0) return;
    const TKZVSvgNum num{ExportType, Factor};
    const QString paint = fFill ? KZVSvgFillText(fBackColor) + u' ' : QStringLiteral("fill=\"none\" ");
    svg.append(QStringLiteral("<circle") + SvgID(attrID) + QStringLiteral(" cx=\"") + num(DistanceToMM(fDisc.X)) +
               QStringLiteral("\" cy=\"") + num(DistanceToMM(fDisc.Y)) + QStringLiteral("\" r=\"") +
               num(DistanceToMM(fDisc.R)) + QStringLiteral("\" ") + paint + KZVSvgStrokeText(fColor) +
               QStringLiteral(" stroke-width=\"") + KZVSvgPenText(PenWidth(), Factor) + QStringLiteral("\" ") +
               KZVSvgDashText(fLineType) + QStringLiteral("/>"));
}
