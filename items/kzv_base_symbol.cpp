/*
 * Places a library symbol on the drawing by insertion point, scale and angle. Place maps symbol
 * coordinates to the page, and both the four box corners in fBounds and the connection points come
 * from it. Changes of scale, angle or symbol therefore end in CalcBounds, which also refreshes the
 * upright fBoundsRect; hit test, union and move limits read the cached corners. Without a bound
 * symbol, the box shrinks to point 1 and neither hit test nor snapping finds anything.
 */
#include "items/kzv_base_symbol.h"

#include "core/kzv_base_libsymbol.h"
#include "core/kzv_round.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_draw2d.h"
#include "core/kzv_utils_json.h"

#include <algorithm>
#include <cmath>
#include <numbers>

TKZVBaseSymbol::TKZVBaseSymbol(TKZVItemHost& aOwner, bool aPreview)
    : TKZVBaseItem(aOwner, TKZVItemType::itSymbol, aPreview) {}

TKZVBaseSymbol::TKZVBaseSymbol(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview)
    : TKZVBaseItem(aOwner, TKZVItemType::itSymbol, aLayer, aPreview) {}

// Placement

float TKZVBaseSymbol::Angle() const { return static_cast<float>(fAngleRad * KZVDegPerRad); }

float TKZVBaseSymbol::AngleRadIn(float aRadians) {
    constexpr auto kFullTurn = static_cast<float>(360 * KZVRadPerDeg);
    // Anything out of range, NaN included, fails the comparisons and becomes 0. The full turn is
    // rounded to float just like the stored angle, so an angle of exactly 360 degrees is kept.
    return aRadians >= 0 && aRadians <= kFullTurn ? aRadians : 0;
}

float TKZVBaseSymbol::ScaleIn(float aValue) { return std::isnan(aValue) ? 0.1f : std::clamp(aValue, 0.1f, 100.0f); }

void TKZVBaseSymbol::SetAngle(float aValue) {
    // Not wrapped: 370 becomes 0, not 10.
    const float value = aValue >= 0 && aValue <= 360 ? aValue : 0;
    Change(fAngleRad, static_cast<float>(value * KZVRadPerDeg), 0, TKZVNotify::ntNone, [this] { CalcBounds(); });
}

void TKZVBaseSymbol::SetScale(float aValue) {
    Change(fScale, ScaleIn(aValue), 0, TKZVNotify::ntChanged, [this] { CalcBounds(); });
}

namespace {

// A placed coordinate, kept inside the drawing whatever a record holds.
int64_t SymbolCoord(double aValue) {
    // Rounding to an integer is meaningless for infinity or NaN, so these fall back to 0 before
    // the clamp.
    if (!std::isfinite(aValue)) return 0;
    const auto limit = static_cast<double>(KZVMaxCoord);
    return KZVRound(std::clamp(aValue, -limit, limit));
}

}  // namespace

TKZVBase TKZVBaseSymbol::Place(int64_t px, int64_t py) const {
    const TKZVPto p1 = GetPoint(1);
    if (!fSymbol) return {p1.bX, p1.bY};
    double factor = fScale;
    // The drawing scale joins the factor only for a millimetre symbol flagged NotDrawScale; other
    // symbols use their own scale alone.
    if (fSymbol->NotDrawScale() && fSymbol->Units() == TKZVUnits::unMM) factor *= DrawScale();
    // Scale first, then turn, then shift to point 1. With factor 2, a quarter turn and point 1 at
    // (1000, 1000), the symbol point (300, 0) becomes (600, 0), then (0, 600), and lands on (1000,
    // 1600).
    const auto sx = static_cast<double>(SymbolCoord(static_cast<double>(px) * factor));
    const auto sy = static_cast<double>(SymbolCoord(static_cast<double>(py) * factor));
    const double c = std::cos(double{fAngleRad});
    const double s = std::sin(double{fAngleRad});
    return {KZVClampCoord(p1.bX + SymbolCoord(c * sx - s * sy)), KZVClampCoord(p1.bY + SymbolCoord(s * sx + c * sy))};
}

// Library symbol

// Bound to the symbol its record names, the file holds nothing new.
void TKZVBaseSymbol::SetSymbol(TKZVBaseLibSymbol* aValue) {
    if (aValue == fSymbol) return;
    // Only a symbol with another Guid counts as an edit and replaces fGuid. Passing null keeps
    // fGuid, so the same symbol can be bound again later without going through ChangeWhole.
    if (aValue && aValue->Guid() != fGuid) {
        ChangeWhole(true, TKZVNotify::ntChanged, [&] {
            fSymbol = aValue;
            fGuid = aValue->Guid();
            CalcBounds();
        });
        return;
    }
    fSymbol = aValue;
    CalcBounds();
}

// Bounds: the box of the symbol's shapes placed; a box at point 1 without them.
void TKZVBaseSymbol::CalcBounds() {
    if (fSymbol && fSymbol->HasBounds()) {
        const TKZVBaseLibSymbol& s = *fSymbol;
        // The corners go round the box in sequence, because IsPointIn takes neighbouring entries
        // as edges.
        fBounds = {Place(s.BLeft(), s.BTop()), Place(s.BRight(), s.BTop()), Place(s.BRight(), s.BBottom()),
                   Place(s.BLeft(), s.BBottom())};
    } else {
        const TKZVPto p1 = GetPoint(1);
        fBounds.fill({p1.bX, p1.bY});
    }
    // After a turn any corner may be the outermost, so all four are compared for the upright
    // rectangle.
    const auto [left, right] = std::minmax({fBounds[0].X, fBounds[1].X, fBounds[2].X, fBounds[3].X});
    const auto [top, bottom] = std::minmax({fBounds[0].Y, fBounds[1].Y, fBounds[2].Y, fBounds[3].Y});
    fBoundsRect = TKZVRect::Create(left, top, right, bottom);
}

void TKZVBaseSymbol::UnionBounds(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) {
    for (const TKZVBase& c : fBounds) {
        // A bound of -1 means not set yet, and the first corner then replaces it whatever its
        // value.
        if (c.X < aMinX || aMinX == -1) aMinX = c.X;
        if (c.X > aMaxX || aMaxX == -1) aMaxX = c.X;
        if (c.Y < aMinY || aMinY == -1) aMinY = c.Y;
        if (c.Y > aMaxY || aMaxY == -1) aMaxY = c.Y;
    }
}

// Connection points

int16_t TKZVBaseSymbol::NumLinks() const { return fSymbol ? fSymbol->NumLinks() : int16_t{0}; }

TKZVBase TKZVBaseSymbol::LinkPoint(uint16_t aPos) {
    // Positions start at 51, so 51 is link 1 of the symbol. Without a symbol Place ignores the
    // link and returns point 1.
    const TKZVk link = fSymbol ? fSymbol->GetLink(int32_t{aPos} - 50) : TKZVk{};
    return Place(link.bX, link.bY);
}

bool TKZVBaseSymbol::CheckLink(int64_t bx, int64_t by, TKZLink& aLink) {
    for (int32_t k = 1; k <= NumLinks(); ++k) {
        const TKZVBase p = LinkPoint(static_cast<uint16_t>(50 + k));
        // The reach is a square of 1000 to each side, edges included; where several links are in
        // reach, the lowest number wins.
        if (bx < p.X - 1000 || bx > p.X + 1000 || by < p.Y - 1000 || by > p.Y + 1000) continue;
        aLink.ID = InID();
        aLink.draw = true;
        aLink.SetPos(static_cast<int16_t>(50 + k));
        // The link stores 32-bit coordinates while placed points have 64, so larger values stop at
        // the limits instead of wrapping.
        aLink.bX = static_cast<int32_t>(std::clamp<int64_t>(p.X, INT32_MIN, INT32_MAX));
        aLink.bY = static_cast<int32_t>(std::clamp<int64_t>(p.Y, INT32_MIN, INT32_MAX));
        return true;
    }
    return false;
}

// Editing geometry

float TKZVBaseSymbol::GetRefX() { return PointX(1); }
float TKZVBaseSymbol::GetRefY() { return PointY(1); }

TKZVBase TKZVBaseSymbol::CenterPoint() {
    // The centre is the insertion point, not the middle of the box; snRefSymbol snaps to it.
    const TKZVPto p1 = GetPoint(1);
    return {p1.bX, p1.bY};
}

// Even-odd test against the placed box.
bool TKZVBaseSymbol::IsPointIn(int32_t /*aGap*/, int64_t X, int64_t Y) {
    if (!fSymbol) return false;
    bool inside = false;
    for (size_t i = 0, j = fBounds.size() - 1; i < fBounds.size(); j = i++) {
        const TKZVBase& a = fBounds[i];
        const TKZVBase& b = fBounds[j];
        // Treating equality alike at both ends counts a corner shared by two edges correctly, and
        // it skips level edges, which would otherwise divide by zero below.
        if ((a.Y >= Y) == (b.Y >= Y)) continue;
        // The x at which the edge crosses the height Y: from (0, 0) to (100, 200) at Y = 50 it is
        // 25, so a point at X = 40 flips the state.
        const double crossing =
            static_cast<double>(Y - a.Y) / static_cast<double>(b.Y - a.Y) * static_cast<double>(b.X - a.X) +
            static_cast<double>(a.X);
        if (static_cast<double>(X) > crossing) inside = !inside;
    }
    return inside;
}

bool TKZVBaseSymbol::SnapPoint(int32_t aTol, TKZVSnap aSnap, int64_t X, int64_t Y, TKZVRef& aRef) {
    const auto near = [&](const TKZVBase& p) { return std::abs(p.X - X) <= aTol && std::abs(p.Y - Y) <= aTol; };
    const auto found = [&](const TKZVBase& p, TKZRefType aType) {
        aRef.bX = p.X;
        aRef.bY = p.Y;
        aRef.FindRef(aType);
        return true;
    };
    if (!fSymbol) return false;
    if (aSnap == TKZVSnap::snPoint) {
        for (int32_t k = 1; k <= NumLinks(); ++k) {
            const TKZVBase p = LinkPoint(static_cast<uint16_t>(50 + k));
            if (near(p)) return found(p, TKZRefType::rtyRect);
        }
    } else if (aSnap == TKZVSnap::snRefSymbol) {
        if (const TKZVBase p = CenterPoint(); near(p)) return found(p, TKZRefType::rtyCircle);
    }
    return false;
}

// Moves keep every corner of the placed box on the label.
void TKZVBaseSymbol::CheckMove(int64_t& dX, int64_t& dY, TKZVMoveOpt /*aOpt*/) {
    // dX and dY pass from corner to corner, so each call works on the move as limited by the ones
    // before.
    for (const TKZVBase& c : fBounds) ClampPoint(c.X, c.Y, LabelWidth(), LabelHeight(), dX, dY);
}

void TKZVBaseSymbol::CheckMoveUnits(float& dX, float& dY) { CheckMoveUnitsInBase(dX, dY); }

void TKZVBaseSymbol::Turn(double aQuarter) {
    // Written straight to the field, not through Change, so the box has to be recalculated
    // explicitly.
    fAngleRad = static_cast<float>(TDraw2D::NormalizeAngle(double{fAngleRad} + aQuarter));
    CalcBounds();
}

void TKZVBaseSymbol::RotateLeft() {
    TKZVBaseItem::RotateLeft();
    // Follows the base rotation so that the box is placed from point 1 as that call leaves it.
    // Left is negative because positive angles turn clockwise.
    Turn(-std::numbers::pi / 2);
}

void TKZVBaseSymbol::RotateRight() {
    TKZVBaseItem::RotateRight();
    Turn(std::numbers::pi / 2);
}

// Inspector

void TKZVBaseSymbol::CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) {
    using enum TKZVInsTypeBase;
    aPropsBase = aPropsBase & TKZVInpectorBaseTypes{iyID, iyLayer, iy1D};
    aProps = aProps & TKZVInpectorTypes{TKZVInsType::iySymbol};
}

void TKZVBaseSymbol::JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps,
                                   TJson& jA) {
    TKZVBaseItem::JsonInspector(aPropsBase, aProps, jA);
    if (aProps.Contains(TKZVInsType::iySymbol) &&
        TJSONUtils::NotPropExists(jA, 2, static_cast<int32_t>(TKZVInsType::iySymbol)))
        TJSONUtils::AddPropSymbol(jA, Angle(), fScale, 1, 2);
}
