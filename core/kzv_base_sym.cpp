#include "core/kzv_base_sym.h"

// The base element has no points and draws nothing.

float TKZVBaseSym::GetPointX(int32_t) const { return 0; }
void TKZVBaseSym::SetPointX(int32_t, float) {}
float TKZVBaseSym::GetPointY(int32_t) const { return 0; }
void TKZVBaseSym::SetPointY(int32_t, float) {}

float TKZVBaseSym::DrawX(int16_t, const TKZVBaseDraw&) const { return 0; }
int32_t TKZVBaseSym::PrintX(int16_t, const TKZVBaseDraw&) const { return 0; }
float TKZVBaseSym::DrawY(int16_t, const TKZVBaseDraw&) const { return 0; }
int32_t TKZVBaseSym::PrintY(int16_t, const TKZVBaseDraw&) const { return 0; }
float TKZVBaseSym::PointMMX(int16_t, const TKZVBaseDraw&) const { return 0; }
float TKZVBaseSym::PointMMY(int16_t, const TKZVBaseDraw&) const { return 0; }
