/*
 * Keeps a circular arc in two forms that must agree: three points with their middle, and a centre,
 * radius, angles and signed sweep. Build goes from points to circle when a point is set;
 * CalcBounds goes from the corner square and the angles back to the points. fCalcPoints decides
 * whether CalcBounds may overwrite the points. Angles grow clockwise on the page because Y grows
 * downwards, and hit testing, bounds, moving and SVG output all rely on that.
 */
#include "items/kzv_base_arc.h"

#include "core/kzv_base_cmd.h"
#include "core/kzv_base_label.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_draw2d.h"
#include "core/kzv_utils_json.h"
#include "items/kzv_item_chain.h"
#include "items/kzv_item_svg.h"
#include "items/kzv_shape_svg.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

}  // namespace

TKZVBaseArc::TKZVBaseArc(TKZVBaseLabel& aOwner, bool aPreview) : TKZVLineTyped(aOwner, TKZVItemType::itArc, aPreview) {
    InitTerms(aOwner.Settings());
}

TKZVBaseArc::TKZVBaseArc(TKZVBaseLabel& aOwner, TKZVLayer& aLayer, bool aPreview)
    : TKZVLineTyped(aOwner, TKZVItemType::itArc, aLayer, aPreview) {
    InitTerms(aOwner.Settings());
}

TKZVBaseArc::TKZVBaseArc(TKZVBaseLabel& aOwner, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3,
                         bool aPreview)
    : TKZVBaseArc(aOwner, aPreview) {
    // The delegated constructor has already set up the terminators, so the points and Build are
    // all that is left.
    fArcPoints[0] = {x1, y1};
    fArcPoints[1] = {x2, y2};
    fArcPoints[2] = {x3, y3};
    Build();
}

// Angles

void TKZVBaseArc::SetStartAngle(double aValue) { SetAngleOf(fStartAngle, aValue); }
void TKZVBaseArc::SetEndAngle(double aValue) { SetAngleOf(fEndAngle, aValue); }

// The arc points follow the angles at once, as a read of the file places them.
void TKZVBaseArc::SetAngleOf(double& aField, double aValue) {
    // The sweep has to be renewed before CalcBounds, which places arc point 4 from it.
    Change(aField, aValue, 0, TKZVNotify::ntRepaint, [this] {
        SweepFromAngles();
        CalcBounds();
    });
}

// A clockwise sweep from the start to the end, 0 to 2 pi.
void TKZVBaseArc::SweepFromAngles() {
    fClockWise = true;
    fSweepAngle = fEndAngle - fStartAngle;
    // One turn is added at most, so the two angles must not lie further apart than that. A start
    // of 3 pi/2 and an end of pi/2 give -pi, which becomes pi. Equal angles give a sweep of 0, not
    // a full circle.
    if (fSweepAngle < 0) fSweepAngle += 2 * kPi;
    fCalcPoints = true;
}

// Arc points

TKZVPto TKZVBaseArc::GetPto(int32_t Index) const {
    // An index outside 1 to 4 gives a default point and no error.
    return Index >= 1 && Index <= 4 ? fArcPoints[static_cast<size_t>(Index - 1)] : TKZVPto{};
}

float TKZVBaseArc::GetPtoMMX(int32_t Index) const { return BaseToMM(GetPto(Index).bX); }
float TKZVBaseArc::GetPtoMMY(int32_t Index) const { return BaseToMM(GetPto(Index).bY); }
float TKZVBaseArc::GetPX(int32_t Index) const { return GetPto(Index).GetX(Unit()); }
float TKZVBaseArc::GetPY(int32_t Index) const { return GetPto(Index).GetY(Unit()); }

void TKZVBaseArc::SetPX(int32_t Index, float aValue) { SetArcPoint(Index, aValue, false); }
void TKZVBaseArc::SetPY(int32_t Index, float aValue) { SetArcPoint(Index, aValue, true); }

// Compared as stored: a value that comes to the micrometres held changes nothing.
void TKZVBaseArc::SetArcPoint(int32_t Index, float aValue, bool aY) {
    // Point 4 is derived from the sweep, so it can be read but not set.
    if (Index < 1 || Index > 3) return;
    // The change is made on a copy, so the coordinate check runs before the arc itself is touched.
    TKZVPto set = fArcPoints[static_cast<size_t>(Index - 1)];
    aY ? set.SetY(aValue, Unit()) : set.SetX(aValue, Unit());
    KZVCheckCoords({set.bX, set.bY});
    ChangeWhole(set != fArcPoints[static_cast<size_t>(Index - 1)], TKZVNotify::ntRepaint, [&] {
        fArcPoints[static_cast<size_t>(Index - 1)] = set;
        Build();
    });
}

void TKZVBaseArc::MoveBasePoint(int32_t aIndex, int64_t aValX, int64_t aValY) {
    if (aIndex < 1 || aIndex > 3) return;
    // Takes micrometres and rebuilds at once, without the comparison and the ChangeWhole step that
    // SetArcPoint goes through.
    fArcPoints[static_cast<size_t>(aIndex - 1)] = {aValX, aValY};
    Build();
}

TKZVPto TKZVBaseArc::OnCircle(double a) const {
    const auto r = static_cast<double>(fBaseRadio);
    // Rounded to whole micrometres. With centre (1000, 1000) and radius 500, angle pi/2 gives
    // (1000, 1500), the lowest point on the page.
    return {fBaseX + std::llround(r * std::cos(a)), fBaseY + std::llround(r * std::sin(a))};
}

bool TKZVBaseArc::OnArc(double a) const { return TDraw2D::ArcContainsAngle(fStartAngle, fEndAngle, a, fClockWise); }

void TKZVBaseArc::Build() {
    const auto& p = fArcPoints;
    // Fills in the centre, radius, angles, sweep and direction by reference; the steps below
    // depend on these results.
    TDraw2D::ArcThreePoints(p[0].bX, p[0].bY, p[1].bX, p[1].bY, p[2].bX, p[2].bY, fBaseX, fBaseY, fBaseRadio,
                            fStartAngle, fEndAngle, fSweepAngle, fClockWise);
    // The corners are clamped to the coordinate range, while the centre and radius keep the values
    // just computed.
    SetBase(1, KZVClampCoord(fBaseX - fBaseRadio), KZVClampCoord(fBaseY - fBaseRadio));
    SetBase(2, KZVClampCoord(fBaseX + fBaseRadio), KZVClampCoord(fBaseY + fBaseRadio));
    // The sweep is signed, so half of it leads to the middle in either direction: a start of 0 and
    // a sweep of -pi/2 give -pi/4 before normalising.
    fArcPoints[3] = OnCircle(TDraw2D::NormalizeAngle(fStartAngle + fSweepAngle / 2));
    // The base version is called on purpose. The arc's own CalcBounds would derive the centre from
    // the corners again and could replace the points just given with rounded ones.
    TKZVBaseItem::CalcBounds();
}

// Geometry

void TKZVBaseArc::CalcBounds() {
    const TKZVPto p1 = GetPoint(1), p2 = GetPoint(2);
    // Integer halves drop the remainder: corners at 0 and 5 give centre 2 and radius 2. The radius
    // comes from the width alone, so the corners must span a square with point 1 at the left.
    fBaseX = p1.bX + (p2.bX - p1.bX) / 2;
    fBaseY = p1.bY + (p2.bY - p1.bY) / 2;
    fBaseRadio = (p2.bX - p1.bX) / 2;
    if (fCalcPoints) {
        fArcPoints[0] = OnCircle(fStartAngle);
        fArcPoints[2] = OnCircle(fEndAngle);
        // The middle of the clockwise way. A start of 3 pi/2 and an end of pi/2 need the extra
        // turn: the sum becomes 4 pi and the middle 2 pi, which is angle 0.
        double m = fEndAngle > fStartAngle ? (fStartAngle + fEndAngle) / 2 : (fStartAngle + fEndAngle + 2 * kPi) / 2;
        // A counter-clockwise arc covers the other side of the circle. From 0 to pi/2 the
        // clockwise middle is pi/4, and half a turn more gives 5 pi/4.
        if (!fClockWise) m += kPi;
        fArcPoints[1] = OnCircle(TDraw2D::NormalizeAngle(m));
        fArcPoints[3] = OnCircle(TDraw2D::NormalizeAngle(fStartAngle + fSweepAngle / 2));
    }
    TKZVBaseItem::CalcBounds();
}

bool TKZVBaseArc::IsPointIn(int32_t aGap, int64_t X, int64_t Y) {
    if (!TKZVBaseItem::IsPointIn(aGap, X, Y)) return false;
    const int64_t d = TDraw2D::Distance(fBaseX, fBaseY, X, Y);
    // Keeps a ring around the circle: radius 5000 and gap 100 accept distances from 4900 to 5100.
    if (d < fBaseRadio - aGap || d > fBaseRadio + aGap) return false;
    // atan2 returns -pi to pi, so the angle is normalised before it is compared with those of the
    // arc.
    const double a = std::atan2(static_cast<double>(Y - fBaseY), static_cast<double>(X - fBaseX));
    return OnArc(TDraw2D::NormalizeAngle(a));
}

bool TKZVBaseArc::SnapPoint(int32_t aTol, TKZVSnap aSnap, int64_t X, int64_t Y, TKZVRef& aRef) {
    const auto snap = [&](const TKZVPto& p) { return KZVSnapTo(p, aTol, X, Y, TKZRefType::rtyRect, aRef); };
    if (aSnap == TKZVSnap::snMiddle) return snap(fArcPoints[3]);
    // The start is tried before the end, so it wins when both are within the tolerance. Other snap
    // kinds find nothing.
    return aSnap == TKZVSnap::snEnd && (snap(fArcPoints[0]) || snap(fArcPoints[2]));
}

void TKZVBaseArc::UnionBounds(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) {
    const auto grow = [&](const TKZVPto& p) { KZVUnionPoint(p, aMinX, aMaxX, aMinY, aMaxY); };
    // An arc reaches its extremes at its ends or where it crosses an axis of the circle. An arc
    // from 0 clockwise to pi/2 thus counts the right and bottom points, but not the left and top
    // ones.
    grow(OnCircle(fStartAngle));
    grow(OnCircle(fEndAngle));
    for (const double a : {0.0, kPi / 2, kPi, 3 * kPi / 2})
        if (OnArc(a)) grow(OnCircle(a));
}

void TKZVBaseArc::RotateLeft() {
    // Both angles turn by the same quarter, so the sweep and the direction stay valid. With the
    // flag set, the next CalcBounds places the points from the turned angles.
    fStartAngle = TDraw2D::NormalizeAngle(fStartAngle - kPi / 2);
    fEndAngle = TDraw2D::NormalizeAngle(fEndAngle - kPi / 2);
    fCalcPoints = true;
    TKZVBaseItem::RotateLeft();
}

void TKZVBaseArc::RotateRight() {
    fStartAngle = TDraw2D::NormalizeAngle(fStartAngle + kPi / 2);
    fEndAngle = TDraw2D::NormalizeAngle(fEndAngle + kPi / 2);
    fCalcPoints = true;
    TKZVBaseItem::RotateRight();
}

// The arc points stay on the label; so do the extreme points of the circle the arc passes.
void TKZVBaseArc::CheckMove(int64_t& dX, int64_t& dY, TKZVMoveOpt /*aOpt*/) {
    const int64_t w = LabelWidth(), h = LabelHeight();
    // Each call can shorten dX and dY further, so the move left at the end suits all three points.
    for (size_t i = 0; i < 3; ++i) ClampPoint(fArcPoints[i].bX, fArcPoints[i].bY, w, h, dX, dY);
    const TKZVPto p1 = GetPoint(1), p2 = GetPoint(2);
    // Stands in for the axis that is not being tested. It is passed with a coordinate of 0 and no
    // movement of its own, so that the unused axis leaves the real one alone.
    int64_t none = 0;
    // The right edge of the circle matters just when the arc passes angle 0; otherwise that part
    // of the circle may leave the label.
    if (dX > 0 && OnArc(0)) ClampPoint(p2.bX, 0, w, h, dX, none);
    if (dX < 0 && OnArc(kPi)) ClampPoint(p1.bX, 0, w, h, dX, none);
    if (dY > 0 && OnArc(kPi / 2)) ClampPoint(0, p2.bY, w, h, none, dY);
    if (dY < 0 && OnArc(3 * kPi / 2)) ClampPoint(0, p1.bY, w, h, none, dY);
}

void TKZVBaseArc::MoveSize(TKZVMoveOpt aOpt, bool aCalc, int64_t dX, int64_t dY, int64_t aX, int64_t aY) {
    const TKZVHostCallsWait calls(fOwner);
    const TKZVPto before = GetPoint(1);
    // The base is told not to calculate yet, because the arc points have not followed the move at
    // this stage.
    TKZVBaseItem::MoveSize(aOpt, false, dX, dY, aX, aY);
    if (aOpt == TKZVMoveOpt::moAll) {
        const TKZVPto after = GetPoint(1);
        // The shift is what point 1 really moved, not the dX and dY asked for. If it went from (0,
        // 0) to (300, -200), all four points move by that much.
        for (TKZVPto& p : fArcPoints) p.BaseMove(after.bX - before.bX, after.bY - before.bY);
    }
    if (!aCalc) return;
    // Keeps the points as they were moved; placing them from the angles would round them anew.
    fCalcPoints = false;
    CalcBounds();
    fCalcPoints = true;
}

// The middle of the curve, not the centre of the circle, which can lie far from the visible arc.
TKZVBase TKZVBaseArc::CenterPoint() { return TKZVBase::Create(fArcPoints[3].bX, fArcPoints[3].bY); }

// Inspector

void TKZVBaseArc::CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) {
    using enum TKZVInsTypeBase;
    // Intersecting can only narrow the sets, so properties already ruled out by the caller stay
    // out.
    aPropsBase = aPropsBase & TKZVInpectorBaseTypes{iyID, iyLayer, iyBorder, iySize};
    aProps = aProps & TKZVInpectorTypes{TKZVInsType::iyLine, TKZVInsType::iyLink};
}

void TKZVBaseArc::JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) {
    TKZVBaseItem::JsonInspector(aPropsBase, aProps, jA);
    if (aPropsBase.Contains(TKZVInsTypeBase::iyBorder) && aProps.Contains(TKZVInsType::iyLine))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
    TermsInspector(aPropsBase, aProps, jA);
}

// SVG: one path, then the terminators along the circle's tangents.
void TKZVBaseArc::WriteSVG(QStringList& svg, QStringList& /*defs*/, TKZVExportSVG ExportType, float Factor,
                           bool attrID) {
    const TKZVSvgNum num{ExportType, Factor};
    const auto s = static_cast<float>(fStartAngle), e = static_cast<float>(fEndAngle);
    const QString r = num(BaseToMM(fBaseRadio));
    // An SVG arc needs two flags: the first is 1 when the sweep exceeds half a turn, the second is
    // 1 for clockwise. A clockwise sweep of 3 pi/2 therefore writes "1,1".
    svg.append(QStringLiteral("<path") + SvgID(attrID) + QStringLiteral(" d=\"M ") +
               num(PolarXMM(fBaseX, fBaseRadio, s)) + u',' + num(PolarYMM(fBaseY, fBaseRadio, s)) +
               QStringLiteral(" A ") + r + u',' + r + QStringLiteral(" 0 ") +
               (std::abs(fSweepAngle) > kPi ? u'1' : u'0') + u',' + (fClockWise ? u'1' : u'0') + u' ' +
               num(PolarXMM(fBaseX, fBaseRadio, e)) + u',' + num(PolarYMM(fBaseY, fBaseRadio, e)) +
               QStringLiteral("\" ") + KZVSvgStrokeText(fColor) + QStringLiteral(" fill=\"none\" stroke-width=\"") +
               KZVSvgPenText(PenWidth(), Factor) + u'"' + KZVSvgDashText(fLineType) + QStringLiteral("/>"));
    // The tangent at an arc point, turned back at the start of a clockwise arc.
    const auto tangent = [&](int32_t aIndex) {
        const TKZVPto p = GetPto(aIndex);
        // This is the counter-clockwise tangent. A point straight to the right of the centre gives
        // atan2(-r, 0), or -pi/2, which points up the page.
        return static_cast<float>(std::atan2(static_cast<double>(fBaseX - p.bX), static_cast<double>(p.bY - fBaseY)));
    };
    const auto term = [&](int32_t aIndex, const TKZVSvgTerm& aTerm, bool aTurn) {
        if (aTerm.Type == TKZVTermType::ttNone) return;
        const float t = tangent(aIndex) + (aTurn ? static_cast<float>(kPi) : 0.0f);
        svg.append(KZVSvgTermText(aTerm, ExportType, Factor, fColor, PenWidth(), GetPtoMMX(aIndex), GetPtoMMY(aIndex),
                                  t, 0, true));
    };
    // Both terminators point away from the arc. A clockwise arc leaves its start against the
    // tangent, so the start needs no half turn and the end does; for the other direction it is the
    // reverse.
    term(1, {fFromType, fFromColor, SizeFrom()}, !fClockWise);
    term(3, {fToType, fToColor, SizeTo()}, fClockWise);
}
