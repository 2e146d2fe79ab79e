#include "core/kzv_basedraw.h"

#include "core/kzv_round.h"

#include <algorithm>

namespace {

float MMToPixels(float mm, int32_t dpi) { return static_cast<float>(KZVMMToPixels(mm, dpi)); }

int32_t PrintMM(float mm, int32_t dpi) {
    if (mm == 0) return 0;
    return static_cast<int32_t>(KZVRound(KZVMMToPixels(mm, dpi)));
}

}  // namespace

float TKZVBaseDraw::GetDrawX(int64_t value) const {
    return static_cast<float>(KZVBaseToPixels(value, fDpix, fDrawScale));
}

float TKZVBaseDraw::GetDrawY(int64_t value) const {
    return static_cast<float>(KZVBaseToPixels(value, fDpiy, fDrawScale));
}

float TKZVBaseDraw::BasePtoX(float mm) const { return MMToPixels(mm, fDpix); }
float TKZVBaseDraw::BasePtoY(float mm) const { return MMToPixels(mm, fDpiy); }
float TKZVBaseDraw::DrawBasePtoX(float mm) const { return std::max(1.0f, BasePtoX(mm)); }
float TKZVBaseDraw::DrawBasePtoY(float mm) const { return std::max(1.0f, BasePtoY(mm)); }
int32_t TKZVBaseDraw::PrintBasePtoX(float mm) const { return PrintMM(mm, fDpix); }
int32_t TKZVBaseDraw::PrintBasePtoY(float mm) const { return PrintMM(mm, fDpiy); }

float KZVDrawBaseX(const TKZVBaseDraw& drw, int64_t value) { return drw.GetDrawX(value); }
float KZVDrawBaseY(const TKZVBaseDraw& drw, int64_t value) { return drw.GetDrawY(value); }

int64_t KZVPrintBaseX(const TKZVBaseDraw& drw, int64_t value) {
    return KZVRound(KZVBaseToPixels(value, drw.Dpix(), drw.DrawScale()));
}

int64_t KZVPrintBaseY(const TKZVBaseDraw& drw, int64_t value) {
    return KZVRound(KZVBaseToPixels(value, drw.Dpiy(), drw.DrawScale()));
}

float KZVDrawMMX(const TKZVBaseDraw& drw, float mm) { return drw.DrawBasePtoX(mm); }
float KZVDrawMMY(const TKZVBaseDraw& drw, float mm) { return drw.DrawBasePtoY(mm); }
