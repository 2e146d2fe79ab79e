#include "core/kzv_basedraw.h"

#include "core/kzv_round.h"

#include <algorithm>

namespace {

// value x dpi / (DrawScale x 25400), the product exact in 64 bits.
double BaseToPixels(const TKZVBaseDraw& drw, int64_t value, int32_t dpi) {
    return static_cast<double>(value * dpi) / static_cast<double>(drw.ScaleBase());
}

float MMToPixels(float mm, int32_t dpi) { return static_cast<float>(dpi * static_cast<double>(mm) / 25.4); }

int32_t PrintMM(float mm, int32_t dpi) {
    if (mm == 0) return 0;
    return static_cast<int32_t>(KZVRound(static_cast<double>(mm) * dpi / 25.4));
}

}  // namespace

float TKZVBaseDraw::GetDrawX(int64_t value) const {
    return static_cast<float>(static_cast<double>(value) / static_cast<double>(ScaleBase()) * fDpix);
}

float TKZVBaseDraw::GetDrawY(int64_t value) const {
    return static_cast<float>(static_cast<double>(value) / static_cast<double>(ScaleBase()) * fDpiy);
}

float TKZVBaseDraw::BasePtoX(float mm) const { return MMToPixels(mm, fDpix); }
float TKZVBaseDraw::BasePtoY(float mm) const { return MMToPixels(mm, fDpiy); }
float TKZVBaseDraw::DrawBasePtoX(float mm) const { return std::max(1.0f, BasePtoX(mm)); }
float TKZVBaseDraw::DrawBasePtoY(float mm) const { return std::max(1.0f, BasePtoY(mm)); }
int32_t TKZVBaseDraw::PrintBasePtoX(float mm) const { return PrintMM(mm, fDpix); }
int32_t TKZVBaseDraw::PrintBasePtoY(float mm) const { return PrintMM(mm, fDpiy); }

float KZVDrawBaseX(const TKZVBaseDraw& drw, int64_t value) {
    return static_cast<float>(BaseToPixels(drw, value, drw.Dpix()));
}

float KZVDrawBaseY(const TKZVBaseDraw& drw, int64_t value) {
    return static_cast<float>(BaseToPixels(drw, value, drw.Dpiy()));
}

int64_t KZVPrintBaseX(const TKZVBaseDraw& drw, int64_t value) { return KZVRound(BaseToPixels(drw, value, drw.Dpix())); }

int64_t KZVPrintBaseY(const TKZVBaseDraw& drw, int64_t value) { return KZVRound(BaseToPixels(drw, value, drw.Dpiy())); }

float KZVDrawMMX(const TKZVBaseDraw& drw, float mm) { return drw.DrawBasePtoX(mm); }
float KZVDrawMMY(const TKZVBaseDraw& drw, float mm) { return drw.DrawBasePtoY(mm); }
