#include "core/kzv_points.h"

#include "core/kzv_round.h"
#include "core/kzv_units.h"

#include <cmath>

void TKZVPto64::SetLocation(int64_t aX, int64_t aY) {
    X = aX;
    Y = aY;
}

void TKZVPto64::Offset(int64_t DX, int64_t DY) {
    X += DX;
    Y += DY;
}

double TKZVPto64::Distance(const TKZVPto64& P2) const { return KZVBaseLength(P2.X - X, P2.Y - Y); }

float TKZVPto64::Angle(const TKZVPto64& APoint) const {
    return static_cast<float>(std::atan2(static_cast<double>(Y - APoint.Y), static_cast<double>(X - APoint.X)));
}

bool TKZVPto64::PointInCircle(const TKZVPto64& Point, const TKZVPto64& Center, int64_t Radius) {
    return Point.Distance(Center) <= static_cast<double>(Radius);
}

TKZVBPoint TKZVBPoint::Valid(int64_t bX, int64_t bY) {
    TKZVBPoint p;
    p.Define(bX, bY);
    p.IsValid = true;
    return p;
}

TKZVBPoint TKZVBPoint::InValid() { return {}; }

void TKZVBPoint::Define(int64_t bX, int64_t bY) {
    X = bX;
    Y = bY;
}

TKZVPto TKZVBPoint::Define(TKZVUnits) const { return TKZVPto::DefineBase(X, Y); }

namespace {

TKZVBPoint Make(int64_t x, int64_t y) {
    TKZVBPoint p;
    p.Define(x, y);
    return p;
}

int64_t Scale(int64_t v, float factor) { return KZVRound(static_cast<double>(v) * factor); }

}  // namespace

TKZVBPoint TKZVBPoint::operator+(const TKZVBPoint& o) const { return Make(X + o.X, Y + o.Y); }
TKZVBPoint TKZVBPoint::operator-(const TKZVBPoint& o) const { return Make(X - o.X, Y - o.Y); }
TKZVBPoint TKZVBPoint::operator-() const { return Make(-X, -Y); }
TKZVBPoint TKZVBPoint::operator*(float factor) const { return Make(Scale(X, factor), Scale(Y, factor)); }

TKZVBPoint TKZVBPoint::operator/(float factor) const {
    if (factor == 0) return Make(X, Y);
    const float r = static_cast<float>(1.0 / factor);
    return Make(Scale(X, r), Scale(Y, r));
}

float TKZVBase::MMX(int32_t aScale) const { return static_cast<float>(static_cast<double>(X) / (aScale * 1000.0)); }

float TKZVBase::MMY(int32_t aScale) const { return static_cast<float>(static_cast<double>(Y) / (aScale * 1000.0)); }
