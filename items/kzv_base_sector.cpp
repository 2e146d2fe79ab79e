/*
 * Models a slice of a disc by a start angle, a sweep and the square between points 1 and 2.
 * CalcBounds derives fDisc, the centre and radius, from that square, and hit tests, bounds,
 * snapping and SVG read this cached disc, so it has to be refreshed whenever the points change.
 * CalcStart adds the item's quarter turns to the start angle; InSweep and Polar build on it to
 * test directions and to find points on the arc. Setters for centre and radius work the other way
 * and move the points to suit the new disc.
 */
#include "items/kzv_base_sector.h"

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
#include <cmath>
#include <cstdlib>

TKZVBaseSector::TKZVBaseSector(TKZVItemHost& aOwner, bool aPreview)
    : TKZVLineTyped(aOwner, TKZVItemType::itSector, aPreview) {}

TKZVBaseSector::TKZVBaseSector(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview)
    : TKZVLineTyped(aOwner, TKZVItemType::itSector, aLayer, aPreview) {}

// Angles

float TKZVBaseSector::StartIn(float aValue) {
    // NaN is caught first because std::clamp would return it unchanged. Values outside the range
    // stop at its ends and are not wrapped: 400 becomes 360.
    return std::isnan(aValue) ? -359.0f : std::clamp(aValue, -359.0f, 360.0f);
}

float TKZVBaseSector::SweepIn(float aValue, float aMost) {
    return std::isnan(aValue) || aValue < 0 ? 0.0f : std::min(aValue, aMost);
}

void TKZVBaseSector::SetStartAngle(float aValue) { Change(fAngleStart, StartIn(aValue), 0, TKZVNotify::ntRepaint); }

void TKZVBaseSector::SetSweepAngle(float aValue) {
    // The room left depends on the size of the start angle, not its sign: a start of 90 or of -90
    // allows 270 degrees. SetStartAngle does not shorten an existing sweep, so the order of the
    // two calls matters.
    Change(fAngleGap, SweepIn(aValue, 360 - std::abs(fAngleStart)), 0, TKZVNotify::ntRepaint);
}

// Each quarter turn takes 90 degrees off: a start of 30 with fAngle at 1 gives -60. The result may
// leave the range of 0 to 360, which InSweep allows for.
float TKZVBaseSector::CalcStart() const { return fAngleStart - 90.0f * static_cast<float>(fAngle); }

// Centre and radius

float TKZVBaseSector::CenterX() const { return PointX(1) + (PointX(2) - PointX(1)) / 2; }
float TKZVBaseSector::CenterY() const { return PointY(1) + (PointY(2) - PointY(1)) / 2; }
int64_t TKZVBaseSector::CalcCenterX() { return GetPoint(1).bX + (GetPoint(2).bX - GetPoint(1).bX) / 2; }
int64_t TKZVBaseSector::CalcCenterY() { return GetPoint(1).bY + (GetPoint(2).bY - GetPoint(1).bY) / 2; }

void TKZVBaseSector::SetCenterX(float aValue) {
    // The wish is limited using the radius and the label width before it is stored. The callback
    // hands fDisc.X on to KZVMoveCentre, so it relies on the field holding the new centre by then.
    Change(fDisc.X, TKZVDisc::ClampCentre(fOwner.SetVal(aValue, false), fDisc.R, LabelWidth()), 0,
           TKZVNotify::ntRepaint, [this] { KZVMoveCentre(*this, TKZVPosType::ptX, fDisc.X, fDisc.R, LabelWidth()); });
}

void TKZVBaseSector::SetCenterY(float aValue) {
    Change(fDisc.Y, TKZVDisc::ClampCentre(fOwner.SetVal(aValue, false), fDisc.R, LabelHeight()), 0,
           TKZVNotify::ntRepaint, [this] { KZVMoveCentre(*this, TKZVPosType::ptY, fDisc.Y, fDisc.R, LabelHeight()); });
}

float TKZVBaseSector::Radio() const { return (PointX(2) - PointX(1)) / 2; }
// Uses the x distance alone, which is enough while the points span a square.
int32_t TKZVBaseSector::GetBaseRadio() { return static_cast<int32_t>((GetPoint(2).bX - GetPoint(1).bX) / 2); }
void TKZVBaseSector::SetRadio(float aValue) { SetRadius(fOwner.SetVal(aValue, false)); }

void TKZVBaseSector::SetBaseRadio(int32_t aValue) { SetRadius(aValue); }

void TKZVBaseSector::SetRadius(int64_t aRadius) {
    // A negative radius collapses to 0, which puts both corners on the centre.
    const int64_t r = std::max<int64_t>(aRadius, 0);
    ChangeWhole(r != fDisc.R, TKZVNotify::ntRepaint, [&] {
        // The square is rebuilt around the present centre: centre (5000, 5000) with radius 2000
        // gives (3000, 3000) and (7000, 7000).
        const TKZVPto corners[] = {{KZVClampCoord(fDisc.X - r), KZVClampCoord(fDisc.Y - r)},
                                   {KZVClampCoord(fDisc.X + r), KZVClampCoord(fDisc.Y + r)}};
        AssignPoints(corners);
    });
}

// Geometry

void TKZVBaseSector::CalcBounds() {
    TKZVBaseItem::CalcBounds();
    fDisc = TKZVDisc::OfSquare(GetPoint(1), GetPoint(2));
}

bool TKZVBaseSector::InSweep(double aDegrees) const {
    if (WholeDisc()) return true;
    // Measures the direction from the start of the slice, so one comparison is enough even across
    // 0 degrees. With start -30 and sweep 60, direction 350 gives 380, then 20, and is inside; 40
    // gives 70 and is outside.
    double rel = std::fmod(aDegrees - CalcStart(), 360.0);
    // std::fmod keeps the sign of its first argument, so a negative rest is moved up: -10 becomes
    // 350.
    if (rel < 0) rel += 360.0;
    return rel <= fAngleGap;
}

TKZVPto TKZVBaseSector::Polar(double aDegrees) const {
    const double a = aDegrees * KZVRadPerDeg;
    const double r = static_cast<double>(fDisc.R);
    // Page y grows downwards, so increasing angles run clockwise and 90 degrees lies below the
    // centre.
    return {fDisc.X + std::llround(std::cos(a) * r), fDisc.Y + std::llround(std::sin(a) * r)};
}

bool TKZVBaseSector::IsPointIn(int32_t aGap, int64_t X, int64_t Y) {
    if (!TKZVBaseItem::IsPointIn(aGap, X, Y)) return false;
    const double dx = static_cast<double>(X - fDisc.X), dy = static_cast<double>(Y - fDisc.Y);
    // The centre has no direction of its own, yet it belongs to every slice, so it skips the angle
    // test.
    const bool inSweep = (dx == 0 && dy == 0) || InSweep(std::atan2(dy, dx) / KZVRadPerDeg);
    if (fFill && GetBackAlpha() > 0 && inSweep && TDraw2D::PointInCircle(fDisc.X, fDisc.Y, fDisc.R, X, Y, aGap))
        return true;
    if (inSweep && TDraw2D::PointOnCircle(fDisc.X, fDisc.Y, fDisc.R, X, Y, aGap)) return true;
    // A whole disc shows no radii, so only a slice goes on to test its two straight edges.
    if (WholeDisc()) return false;
    const auto nearRadius = [&](const TKZVPto& aEnd) {
        return TDraw2D::DistancePointToSegment(X, Y, fDisc.X, fDisc.Y, aEnd.bX, aEnd.bY) <= aGap;
    };
    return nearRadius(Polar(CalcStart())) || nearRadius(Polar(CalcStart() + fAngleGap));
}

// Touching counts when the band meets the disc.
bool TKZVBaseSector::IsInRect(const TKZVRect& aRect, bool aIntersect) {
    if (!TKZVBaseItem::IsInRect(aRect, aIntersect)) return false;
    // Without aIntersect the answer of the base class stands; with it, a rectangle that touches
    // only an empty corner of the square must still meet the disc.
    return !aIntersect || fDisc.Meets(aRect);
}

bool TKZVBaseSector::SnapPoint(int32_t aTol, TKZVSnap aSnap, int64_t X, int64_t Y, TKZVRef& aRef) {
    return aSnap == TKZVSnap::snCenter && KZVSnapTo({fDisc.X, fDisc.Y}, aTol, X, Y, TKZRefType::rtyCircle, aRef);
}

// The centre, both ends of the arc and its extreme points inside the sweep.
void TKZVBaseSector::UnionBounds(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) {
    const auto grow = [&](const TKZVPto& p) { KZVUnionPoint(p, aMinX, aMaxX, aMinY, aMaxY); };
    // The square's two opposite corners already give the full extent of a whole disc.
    if (WholeDisc()) {
        grow({fDisc.X - fDisc.R, fDisc.Y - fDisc.R});
        grow({fDisc.X + fDisc.R, fDisc.Y + fDisc.R});
        return;
    }
    grow({fDisc.X, fDisc.Y});
    grow(Polar(CalcStart()));
    grow(Polar(CalcStart() + fAngleGap));
    // Between its ends an arc can bulge past them, but only at an axis direction. For radius 1000
    // from 45 to 135 degrees both ends lie 707 below the centre, while the point at 90 degrees
    // lies 1000 below.
    for (const double axis : {0.0, 90.0, 180.0, 270.0})
        if (InSweep(axis)) grow(Polar(axis));
}

TKZVBase TKZVBaseSector::CenterPoint() { return TKZVBase::Create(fDisc.X, fDisc.Y); }

// Inspector

void TKZVBaseSector::CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) {
    using enum TKZVInsTypeBase;
    aPropsBase = aPropsBase & TKZVInpectorBaseTypes{iyID, iyLayer, iy2D, iyBack, iyBorder, iyAngle, iyRadio, iyCenter};
    aProps = aProps & TKZVInpectorTypes{TKZVInsType::iyLine, TKZVInsType::iySector};
}

void TKZVBaseSector::JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps,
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
    if (missing(iyRadio)) {
        // Radius and quarter turn share one entry when the angle group is requested too. Otherwise
        // the radius stands alone, limited to half the shorter label side: 30000 on a label of
        // 100000 by 60000.
        if (aPropsBase.Contains(iyAngle))
            TJSONUtils::AddPropRadioAngle(jA, Radio(), 0.5f, 1000, 0.5f, fAngle);
        else
            TJSONUtils::AddPropRadio(jA, 0, std::min(w / 2, h / 2), Radio(), 1, DrawScale(), iyRadio, Unit());
    }
    if (aProps.Contains(TKZVInsType::iySector) &&
        TJSONUtils::NotPropExists(jA, 2, static_cast<int32_t>(TKZVInsType::iySector)))
        TJSONUtils::AddPropSector(jA, fAngleStart, fAngleGap);
}

// SVG: a closed slice, or a circle for the whole disc; nothing for an outline without pen.
void TKZVBaseSector::WriteSVG(QStringList& svg, QStringList& /*defs*/, TKZVExportSVG ExportType, float Factor,
                              bool attrID) {
    if (!fFill && fPenWidth <= 0) return;
    const TKZVSvgNum num{ExportType, Factor};
    const QString cx = num(DistanceToMM(fDisc.X)), cy = num(DistanceToMM(fDisc.Y)), r = num(DistanceToMM(fDisc.R));
    const QString tail = KZVSvgStrokeText(fColor) + QStringLiteral(" stroke-width=\"") +
                         KZVSvgPenText(PenWidth(), Factor) + QStringLiteral("\" ") + KZVSvgDashText(fLineType) +
                         QStringLiteral("/>");
    // An SVG arc whose start and end coincide is not drawn, so a full turn needs a circle element.
    if (WholeDisc()) {
        const QString paint = fFill ? KZVSvgFillText(fBackColor) + u' ' : QStringLiteral("fill=\"none\" ");
        svg.append(QStringLiteral("<circle") + SvgID(attrID) + QStringLiteral(" cx=\"") + cx +
                   QStringLiteral("\" cy=\"") + cy + QStringLiteral("\" r=\"") + r + QStringLiteral("\" ") + paint +
                   tail);
        return;
    }
    const auto s = static_cast<float>(CalcStart() * KZVRadPerDeg);
    const auto e = static_cast<float>((CalcStart() + fAngleGap) * KZVRadPerDeg);
    // The path runs from the centre to the start of the arc and along the arc to its end. The
    // large-arc flag is 1 above 180 degrees, so a sweep of 270 takes the long way round; the
    // second flag of 1 selects clockwise.
    const QString path = QStringLiteral("<path") + SvgID(attrID) + QStringLiteral(" d=\"M") + cx + u',' + cy +
                         QStringLiteral(" L") + num(PolarXMM(fDisc.X, fDisc.R, s)) + u',' +
                         num(PolarYMM(fDisc.Y, fDisc.R, s)) + QStringLiteral(" A") + r + u',' + r +
                         QStringLiteral(" 0 ") + (fAngleGap > 180 ? u'1' : u'0') + QStringLiteral(",1 ") +
                         num(PolarXMM(fDisc.X, fDisc.R, e)) + u',' + num(PolarYMM(fDisc.Y, fDisc.R, e));
    // Z leads back to the centre and thereby draws the second radius, for an outline as well as
    // for a fill.
    const QString paint =
        fFill ? QStringLiteral(" Z\" ") + KZVSvgFillText(fBackColor) + u' ' : QStringLiteral(" Z\" fill=\"none\" ");
    svg.append(path + paint + tail);
}
