#include "core/kzv_pto.h"

#include "core/kzv_round.h"
#include "core/kzv_units.h"

namespace {

float DrawCoord(int64_t value, const TKZVBaseDraw& drw, int32_t dpi) {
    return static_cast<float>(KZVBaseToPixels(value, dpi, drw.DrawScale()));
}

int32_t PrintCoord(int64_t value, const TKZVBaseDraw& drw, int32_t dpi) {
    return static_cast<int32_t>(KZVRound(KZVBaseToPixels(value, dpi, drw.DrawScale())));
}

}  // namespace

TKZVPto TKZVPto::Define(float aX, float aY, TKZVUnits aUnit) {
    TKZVPto p;
    p.SetValues(aX, aY, aUnit);
    return p;
}

TKZVPto TKZVPto::DefineBase(int64_t bX, int64_t bY) { return {bX, bY}; }

void TKZVPto::SetValues(float aX, float aY, TKZVUnits aUnit) {
    SetX(aX, aUnit);
    SetY(aY, aUnit);
}

// A unit outside the enumeration leaves the coordinate unchanged.
void TKZVPto::SetX(float aX, TKZVUnits aUnit) {
    if (KZVUnitFactor(aUnit) != 0) bX = KZVUnitToBase(aUnit, aX);
}

void TKZVPto::SetY(float aY, TKZVUnits aUnit) {
    if (KZVUnitFactor(aUnit) != 0) bY = KZVUnitToBase(aUnit, aY);
}

void TKZVPto::SetBase(int64_t aX, int64_t aY) {
    bX = aX;
    bY = aY;
}

void TKZVPto::Move(float aX, float aY, TKZVUnits aUnit) {
    BaseMove(KZVUnitToBase(aUnit, aX), KZVUnitToBase(aUnit, aY));
}

void TKZVPto::BaseMove(int64_t mX, int64_t mY) {
    bX += mX;
    bY += mY;
}

float TKZVPto::GetX(TKZVUnits aUnit) const { return KZVBaseToUnit(aUnit, bX); }
float TKZVPto::GetY(TKZVUnits aUnit) const { return KZVBaseToUnit(aUnit, bY); }

float TKZVPto::DrawX(const TKZVBaseDraw& drw) const { return DrawCoord(bX, drw, drw.Dpix()); }
float TKZVPto::DrawY(const TKZVBaseDraw& drw) const { return DrawCoord(bY, drw, drw.Dpiy()); }
float TKZVPto::DrawGapX(int32_t aGap, const TKZVBaseDraw& drw) const { return DrawCoord(bX + aGap, drw, drw.Dpix()); }
float TKZVPto::DrawGapY(int32_t aGap, const TKZVBaseDraw& drw) const { return DrawCoord(bY + aGap, drw, drw.Dpiy()); }
int32_t TKZVPto::PrintX(const TKZVBaseDraw& drw) const { return PrintCoord(bX, drw, drw.Dpix()); }
int32_t TKZVPto::PrintY(const TKZVBaseDraw& drw) const { return PrintCoord(bY, drw, drw.Dpiy()); }

int32_t TKZVPto::GetDraw(int32_t aValue, int32_t aDPI) {
    return static_cast<int32_t>(KZVRound(KZVBaseToPixels(aValue, aDPI)));
}

void TKZVPto::SetDpIBaseX(float pixels, int32_t dpi) { bX = KZVPixelsToBase(pixels, dpi); }
void TKZVPto::SetDpIBaseY(float pixels, int32_t dpi) { bY = KZVPixelsToBase(pixels, dpi); }
