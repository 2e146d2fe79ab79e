#include "core/kzv_utils_draw2d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/kzv_round.h"
#include "core/kzv_units.h"

namespace TDraw2D {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;

// Products of two coordinates are taken in 128 bits: 64-bit ones overflow
// beyond about 3e9 micrometres, which a large drawing at a big scale reaches.
using TWide = __int128;

TWide Mul(int64_t a, int64_t b) { return static_cast<TWide>(a) * b; }
TWide WideAbs(TWide v) { return v < 0 ? -v : v; }
TWide WideDot(int64_t x1, int64_t y1, int64_t x2, int64_t y2) { return Mul(x1, x2) + Mul(y1, y2); }

int64_t Saturate(TWide v) { return v > INT64_MAX ? INT64_MAX : v < INT64_MIN ? INT64_MIN : static_cast<int64_t>(v); }

// Square root truncated towards zero of a non-negative 128-bit value.
TWide WideSqrt(TWide v) {
    if (v <= 0) return 0;
    auto r = static_cast<TWide>(std::sqrt(static_cast<long double>(v)));
    while (r * r > v) --r;
    while ((r + 1) * (r + 1) <= v) ++r;
    return r;
}

// Squares feeding a square root are summed in extended precision (exact for
// any 32-bit difference, no overflow for larger ones).
long double SumSq(long double a, long double b) { return a * a + b * b; }

double Len(int64_t dx, int64_t dy) { return KZVBaseLength(dx, dy); }

// Wing ends of an arrow head at the tip, for direction theta and half opening pi / S.
struct TWings {
    double x1, y1, x2, y2;
};

TWings Wings(double theta, int32_t arrowSize, float S) {
    const double open = kPi / S;
    return {arrowSize * std::cos(theta - open), arrowSize * std::sin(theta - open), arrowSize * std::cos(theta + open),
            arrowSize * std::sin(theta + open)};
}

void PlaceWings(int64_t tipX, int64_t tipY, const TWings& w, int64_t& x1p, int64_t& y1p, int64_t& x2p, int64_t& y2p) {
    x1p = tipX - KZVRound(w.x1);
    y1p = tipY - KZVRound(w.y1);
    x2p = tipX - KZVRound(w.x2);
    y2p = tipY - KZVRound(w.y2);
}

void PlaceWings(float tipX, float tipY, const TWings& w, float& x1p, float& y1p, float& x2p, float& y2p) {
    x1p = static_cast<float>(tipX - w.x1);
    y1p = static_cast<float>(tipY - w.y1);
    x2p = static_cast<float>(tipX - w.x2);
    y2p = static_cast<float>(tipY - w.y2);
}

// Ends of a 45-degree tick through (x2, y2): offsets of half-length arrowSize.
QPointF TickOffset(double x1, double y1, double x2, double y2, int32_t arrowSize, double turn) {
    const double phi = std::atan2(y2 - y1, x2 - x1) + turn;
    return {arrowSize * std::cos(phi), arrowSize * std::sin(phi)};
}

bool Tick(float x1, float y1, float x2, float y2, int32_t arrowSize, float& x1p, float& y1p, float& x2p, float& y2p,
          double turn) {
    const QPointF o = TickOffset(x1, y1, x2, y2, arrowSize, turn);
    x1p = static_cast<float>(x2 - o.x());
    y1p = static_cast<float>(y2 - o.y());
    x2p = static_cast<float>(x2 + o.x());
    y2p = static_cast<float>(y2 + o.y());
    return arrowSize > 0;
}

bool Tick(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t arrowSize, int64_t& x1p, int64_t& y1p, int64_t& x2p,
          int64_t& y2p, double turn) {
    const QPointF o = TickOffset(x1, y1, x2, y2, arrowSize, turn);
    x1p = x2 - KZVRound(o.x());
    y1p = y2 - KZVRound(o.y());
    x2p = x2 + KZVRound(o.x());
    y2p = y2 + KZVRound(o.y());
    return arrowSize > 0;
}

// The perpendicular of 1-2 scaled to length aDist and rounded.
TKZVPto64 ScaledPerpendicular(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t aDist) {
    TKZVPto64 v = VectorPerpendicular(X1, Y1, X2, Y2);
    const double len = Len(v.X, v.Y);
    if (len == 0) return v;
    const double t = aDist / len;
    v.X = KZVRound(v.X * t);
    v.Y = KZVRound(v.Y * t);
    return v;
}

QPointF Bezier(double t, double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * t * u * u, c = 3 * u * t * t, d = t * t * t;
    return {a * x1 + b * x2 + c * x3 + d * x4, a * y1 + b * y2 + c * y3 + d * y4};
}

double EllipseSum(int64_t dx, int64_t dy, double rx, double ry) {
    const double ex = dx / rx, ey = dy / ry;
    return ex * ex + ey * ey;
}

// arcsin of a percentage rounded to single, as the filled-segment angles use.
double ArcsinPercent(double percent) { return std::asin(static_cast<float>(percent) / 100.0); }

}  // namespace

double CrossProduct(double x1, double y1, double x2, double y2, double x3, double y3) {
    return (x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1);
}

int64_t DotProduct(int64_t x1, int64_t y1, int64_t x2, int64_t y2) { return Saturate(WideDot(x1, y1, x2, y2)); }

double Magnitude(int64_t x, int64_t y) { return Len(x, y); }

TKZVPto64 VectorPerpendicular(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2) {
    TKZVPto64 v;
    v.X = Y1 - Y2;
    v.Y = X2 - X1;
    return v;
}

QPointF VectorPerpendicular(float X1, float Y1, float X2, float Y2) { return {Y1 - Y2, X2 - X1}; }

int64_t PointSide(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t PX, int64_t PY) {
    const TKZVPto64 v = VectorPerpendicular(X1, Y1, X2, Y2);
    return Saturate(WideDot(v.X, v.Y, PX - X1, PY - Y1));
}

int32_t Distance(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    return static_cast<int32_t>(KZVBaseDistance(x1, y1, x2, y2));  // keeps the low 32 bits
}

int64_t Int64Sqrt(int64_t aValue) {
    if (aValue <= 0) return 0;
    auto r = static_cast<int64_t>(std::sqrt(static_cast<long double>(aValue)));
    while (static_cast<long double>(r) * r > aValue) --r;
    while (static_cast<long double>(r + 1) * (r + 1) <= aValue) ++r;
    return r;
}

int64_t DistancePointToLine(int64_t pX, int64_t pY, int64_t ax1, int64_t ay1, int64_t ax2, int64_t ay2) {
    const int64_t dy = ay2 - ay1, dx = ax1 - ax2;
    const TWide n = WideAbs(Mul(dy, pX) + Mul(dx, pY) + Mul(ax2, ay1) - Mul(ax1, ay2));
    const TWide len = WideSqrt(Mul(dy, dy) + Mul(dx, dx));
    return len == 0 ? 0 : Saturate(n / len);
}

double DistancePointToSegment(int64_t pX, int64_t pY, int64_t ax1, int64_t ay1, int64_t ax2, int64_t ay2) {
    using LD = long double;
    const LD dx = LD(ax2) - LD(ax1), dy = LD(ay2) - LD(ay1);
    const LD wx = LD(pX) - LD(ax1), wy = LD(pY) - LD(ay1);
    const LD len2 = dx * dx + dy * dy;
    const LD t = len2 > 0 ? std::clamp((wx * dx + wy * dy) / len2, LD(0), LD(1)) : LD(0);
    return static_cast<double>(std::hypot(wx - t * dx, wy - t * dy));
}

double AnglePointToLine(int64_t pX, int64_t pY, int64_t ax1, int64_t ay1, int64_t ax2, int64_t ay2) {
    const int64_t vx = ax2 - ax1, vy = ay2 - ay1, wx = pX - ax1, wy = pY - ay1;
    const double mags = Magnitude(vx, vy) * Magnitude(wx, wy);
    if (mags == 0) return 0;
    const double cosine = std::clamp(static_cast<double>(WideDot(vx, vy, wx, wy)) / mags, -1.0, 1.0);
    return std::acos(cosine) * KZVDegPerRad;
}

double NormalizeAngle(double angle) {
    if (angle >= 0 && angle <= kTwoPi) return angle;
    return angle - std::floor(angle / kTwoPi) * kTwoPi;
}

bool IsAngleWithinArc(double angle, double initialAngle, double finalAngle) {
    const auto wrap = [](double a) { return a - std::floor((a + kPi) / kTwoPi) * kTwoPi; };
    const double a = wrap(angle), lo = wrap(initialAngle), hi = wrap(finalAngle);
    if (hi >= lo) return lo <= a && a <= hi;
    return a >= lo || a <= hi;
}

bool ArcContainsAngle(double angStart, double angEnd, double angFind, bool ClockWise) {
    const double lo = std::min(angStart, angEnd), hi = std::max(angStart, angEnd);
    const bool inside = angEnd >= angStart ? ClockWise : !ClockWise;
    if (inside) return lo <= angFind && angFind <= hi;
    return angFind <= lo || angFind >= hi;
}

bool CircleTwoPoints(double x1, double y1, double x2, double y2, int64_t& cx, int64_t& cy, int64_t& r) {
    const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    cx = KZVRound(mx);
    cy = KZVRound(my);
    r = KZVRound(static_cast<double>(std::sqrt(SumSq(x1 - mx, y1 - my))));
    return true;
}

bool CircleThreePoints(double x1, double y1, double x2, double y2, double x3, double y3, int64_t& cx, int64_t& cy,
                       int64_t& r) {
    const double g = x1 * x1 - x2 * x2 + y1 * y1 - y2 * y2;
    const double k = y1 * y1 + (x1 * x1 - x3 * x3) - y3 * y3;
    const double den = (y1 - y3) * 2 * (x1 - x2) - 2 * (y1 - y2) * (x1 - x3);
    if (den == 0) return false;  // collinear: no circle
    const double mx = ((y1 - y3) * g - (y1 - y2) * k) / den;
    const double my = (k * (x1 - x2) - g * (x1 - x3)) / den;
    cx = KZVRound(mx);
    cy = KZVRound(my);
    r = KZVRound(static_cast<double>(std::sqrt(SumSq(x1 - mx, y1 - my))));
    return r > 0;
}

bool ArcThreePoints(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3, int64_t& cx, int64_t& cy,
                    int64_t& r, double& angStart, double& angEnd, double& angSweep, bool& ClockWise) {
    const double X1 = x1, Y1 = y1, X2 = x2, Y2 = y2, X3 = x3, Y3 = y3;
    const double u = (X2 - X1) * (Y3 - Y2) - (Y2 - Y1) * (X3 - X2);
    if (u == 0) return false;
    const double A = (X3 - X2) * (X3 + X2) + (Y3 - Y2) * (Y3 + Y2);
    const double D = (X2 - X1) * (X2 + X1) + (Y2 - Y1) * (Y2 + Y1);
    const double mx = ((Y3 - Y2) * D - (Y2 - Y1) * A) / (2 * u);
    const double my = ((X2 - X1) * A - (X3 - X2) * D) / (2 * u);
    cx = KZVRound(mx);
    cy = KZVRound(my);
    r = KZVRound(static_cast<double>(std::sqrt(SumSq(X2 - mx, Y2 - my))));
    angStart = NormalizeAngle(std::atan2(Y1 - my, X1 - mx));
    angEnd = NormalizeAngle(std::atan2(Y3 - my, X3 - mx));
    ClockWise = CrossProduct(X1, Y1, X2, Y2, X3, Y3) > 0;
    angSweep = angEnd - angStart;
    if (ClockWise && angSweep < 0) angSweep += kTwoPi;
    if (!ClockWise && angSweep > 0) angSweep -= kTwoPi;
    return true;
}

int16_t LineCrossCircle(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t cx, int64_t cy, int64_t r, int64_t& p1x,
                        int64_t& p1y, int64_t& p2x, int64_t& p2y) {
    const int64_t fx = x1 - cx, fy = y1 - cy;
    const double dx = static_cast<double>(x2 - x1), dy = static_cast<double>(y2 - y1);
    const double a = dx * dx + dy * dy;
    if (!(a > 1e-7)) return 0;
    const double b = 2 * (fx * dx + fy * dy);
    const double c = static_cast<double>(Mul(fx, fx) + Mul(fy, fy) - Mul(r, r));
    const double disc = b * b - 4 * a * c;
    if (disc < 0) return 0;
    const auto at = [&](double t, int64_t& px, int64_t& py) {
        px = x1 + KZVRound(dx * t);
        py = y1 + KZVRound(dy * t);
    };
    if (std::abs(disc) < 1e-7) {
        at(-b / (2 * a), p1x, p1y);
        return 1;
    }
    const double s = std::sqrt(disc);
    at((-b + s) / (2 * a), p1x, p1y);
    at((-b - s) / (2 * a), p2x, p2y);
    return 2;
}

bool IntersectLines(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3, int64_t x4, int64_t y4,
                    bool Cross, bool EndLine, int64_t& xi, int64_t& yi) {
    const double m = static_cast<double>(y2 - y1), o = static_cast<double>(x3 - x4);
    const double r = static_cast<double>(x1 - x2), t = static_cast<double>(y4 - y3);
    const double u = m * o - r * t;
    if (u == 0) return false;
    const double A = t * x3 + o * y3;
    const double D = m * x1 + r * y1;
    xi = KZVRound((o * D - r * A) / u);
    yi = KZVRound((m * A - t * D) / u);
    if (!Cross) return true;
    if (!EndLine) {
        const auto at = [&](int64_t x, int64_t y) { return xi == x && yi == y; };
        if (at(x1, y1) || at(x2, y2) || at(x3, y3) || at(x4, y4)) return false;
    }
    return KZVIsBetween(xi, x1, x2) && KZVIsBetween(xi, x3, x4) && KZVIsBetween(yi, y1, y2) && KZVIsBetween(yi, y3, y4);
}

bool ExtendLines(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3, int64_t x4, int64_t y4,
                 int32_t /*px*/, int32_t /*py*/, int64_t& ax1, int64_t& ay1, int64_t& ax2, int64_t& ay2) {
    int64_t xi = 0, yi = 0;
    if (!IntersectLines(x1, y1, x2, y2, x3, y3, x4, y4, false, false, xi, yi)) {
        ax1 = x3;
        ay1 = y3;
        ax2 = x4;
        ay2 = y4;
        return false;
    }
    if (KZVIsBetween(xi, x3, x4) && KZVIsBetween(yi, y3, y4)) return false;
    ax1 = xi;
    ay1 = yi;
    const bool keep3 = KZVBaseDistance(xi, yi, x3, y3) >= KZVBaseDistance(xi, yi, x4, y4);
    ax2 = keep3 ? x3 : x4;
    ay2 = keep3 ? y3 : y4;
    return true;
}

namespace {

// One segment of a join: the pressed side remains when the intersection cuts
// it, otherwise the end nearer to the intersection moves onto it. Decided
// along the segment, so that vertical and horizontal segments are alike.
void JoinSegment(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t xi, int64_t yi, int64_t px, int64_t py,
                 int64_t& ax1, int64_t& ay1, int64_t& ax2, int64_t& ay2) {
    const auto along = [&](int64_t ax, int64_t ay, int64_t bx, int64_t by) {
        return CompareAlong(x1, y1, x2, y2, ax, ay, bx, by);
    };
    const bool cuts = along(x1, y1, xi, yi) >= 0 && along(xi, yi, x2, y2) >= 0;
    const bool keepEnd = cuts ? along(xi, yi, px, py) >= 0 : along(xi, yi, x1, y1) > 0;
    ax1 = keepEnd ? xi : x1;
    ay1 = keepEnd ? yi : y1;
    ax2 = keepEnd ? x2 : xi;
    ay2 = keepEnd ? y2 : yi;
}

}  // namespace

int CompareAlong(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t ax, int64_t ay, int64_t bx, int64_t by) {
    const TWide d = WideDot(bx - ax, by - ay, x2 - x1, y2 - y1);
    return d > 0 ? 1 : d < 0 ? -1 : 0;
}

bool JoinLines(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3, int64_t x4, int64_t y4,
               int64_t px1, int64_t py1, int64_t px2, int64_t py2, int64_t& ax1, int64_t& ay1, int64_t& ax2,
               int64_t& ay2, int64_t& ax3, int64_t& ay3, int64_t& ax4, int64_t& ay4) {
    int64_t xi = 0, yi = 0;
    if (!IntersectLines(x1, y1, x2, y2, x3, y3, x4, y4, false, false, xi, yi)) {
        ax1 = x1, ay1 = y1, ax2 = x2, ay2 = y2;
        ax3 = x3, ay3 = y3, ax4 = x4, ay4 = y4;
        return false;
    }
    JoinSegment(x1, y1, x2, y2, xi, yi, px1, py1, ax1, ay1, ax2, ay2);
    JoinSegment(x3, y3, x4, y4, xi, yi, px2, py2, ax3, ay3, ax4, ay4);
    return true;
}

bool LinePerpenFromPoint(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t px, int64_t py, bool Cross,
                         int32_t& xi, int32_t& yi) {
    int64_t fx, fy;
    if (x1 == x2) {
        if (px == x1 || (Cross && !KZVIsBetween(py, y1, y2))) return false;
        fx = x1;
        fy = py;
    } else if (y1 == y2) {
        if (py == y1 || (Cross && !KZVIsBetween(px, x1, x2))) return false;
        fx = px;
        fy = y1;
    } else {
        // Oblique line: the foot by projection; a point on the line has none.
        const int64_t dx = x2 - x1, dy = y2 - y1;
        if (CrossProduct(x1, y1, x2, y2, px, py) == 0) return false;
        const double t = static_cast<double>(WideDot(px - x1, py - y1, dx, dy)) / SumSq(dx, dy);
        if (Cross && (t < 0 || t > 1)) return false;
        fx = x1 + KZVRound(dx * t);
        fy = y1 + KZVRound(dy * t);
    }
    xi = static_cast<int32_t>(fx);
    yi = static_cast<int32_t>(fy);
    return true;
}

bool DrawParallelLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t distance, int64_t& x1p, int64_t& y1p,
                      int64_t& x2p, int64_t& y2p) {
    const double len = Len(x2 - x1, y2 - y1);
    if (distance == 0 || len == 0) return false;
    const double ox = distance * static_cast<double>(y1 - y2) / len;
    const double oy = distance * static_cast<double>(x2 - x1) / len;
    x1p = KZVRound(x1 + ox);
    y1p = KZVRound(y1 + oy);
    x2p = KZVRound(x2 + ox);
    y2p = KZVRound(y2 + oy);
    return true;
}

void DrawParalLine(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t PX, int64_t PY, int64_t Distance,
                   int64_t& X3, int64_t& Y3, int64_t& X4, int64_t& Y4) {
    TKZVPto64 v = ScaledPerpendicular(X1, Y1, X2, Y2, Distance);
    if (PointSide(X1, Y1, X2, Y2, PX, PY) < 0) {
        v.X = -v.X;
        v.Y = -v.Y;
    }
    X3 = X1 + v.X;
    Y3 = Y1 + v.Y;
    X4 = X2 + v.X;
    Y4 = Y2 + v.Y;
}

void PosMidParal(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t Distance, int64_t& aPosX, int64_t& aPosY) {
    const TKZVPto64 v = ScaledPerpendicular(X1, Y1, X2, Y2, Distance);
    aPosX = (X1 + X2 + 2 * v.X) / 2;
    aPosY = (Y1 + Y2 + 2 * v.Y) / 2;
}

void PosMidParal(float X1, float Y1, float X2, float Y2, float Distance, float& aPosX, float& aPosY) {
    const QPointF v = VectorPerpendicular(X1, Y1, X2, Y2);
    const double len = std::hypot(v.x(), v.y());
    const double t = len == 0 ? 0 : Distance / len;
    aPosX = static_cast<float>((X1 + X2 + 2 * v.x() * t) / 2);
    aPosY = static_cast<float>((Y1 + Y2 + 2 * v.y() * t) / 2);
}

TKZVPtoA PoligonParalel(std::span<const TKZVPto> aPoints, int64_t aDist, bool aIn) {
    TKZVPtoA result(aPoints.size());
    const double sign = aIn ? -1 : 1;
    for (size_t i = 0; i < aPoints.size(); ++i) {
        const TKZVPto& p = aPoints[i];
        const TKZVPto& next = aPoints[(i + 1) % aPoints.size()];
        const int64_t dx = next.bX - p.bX, dy = next.bY - p.bY;
        const double len = Len(dx, dy);
        // Two equal consecutive points give no edge direction: the point stays.
        const double ox = len == 0 ? 0 : aDist * (-dy / len);
        const double oy = len == 0 ? 0 : aDist * (dx / len);
        result[i].bX = KZVRound(p.bX + sign * ox);
        result[i].bY = KZVRound(p.bY + sign * oy);
    }
    return result;
}

void CurvePoints(const TKZVBase& p1, const TKZVBase& p2, uint16_t aPos1, uint16_t aPos2, TKZVBase& pt1, TKZVBase& pt2) {
    const auto in = [](uint16_t v, uint16_t lo, uint16_t hi) { return v >= lo && v <= hi; };
    const bool vertical = ((aPos1 == 0 || in(aPos1, 5, 9)) && (aPos2 <= 1 || in(aPos2, 13, 16))) ||
                          ((aPos1 == 1 || in(aPos1, 13, 16)) && in(aPos2, 5, 9)) || aPos1 > 50 || aPos2 > 50;
    if (vertical) {
        const int64_t mx = p1.X + (p2.X - p1.X) / 2;
        pt1.X = mx, pt1.Y = p1.Y;
        pt2.X = mx, pt2.Y = p2.Y;
    } else if ((aPos1 < 6 && in(aPos2, 9, 13)) || (in(aPos1, 9, 13) && aPos2 < 6)) {
        const int64_t my = p1.Y + (p2.Y - p1.Y) / 2;
        pt1.X = p1.X, pt1.Y = my;
        pt2.X = p2.X, pt2.Y = my;
    }
}

bool CursorOnPos(int32_t x1, int32_t y1, int32_t posX, int32_t posY, int32_t gap) {
    return x1 - gap < posX && posX < x1 + gap && y1 - gap < posY && posY < y1 + gap;
}

bool PointInLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t posX, int64_t posY, int32_t gap) {
    if (x1 == x2) return KZVIsBetween(posY, y1, y2);
    if (y1 == y2) return KZVIsBetween(posX, x1, x2);
    const TWide n = WideAbs(Mul(y2 - y1, posX) - Mul(x2 - x1, posY) + Mul(x2, y1) - Mul(y2, x1));
    return gap >= KZVRound(static_cast<double>(n) / Len(x2 - x1, y2 - y1));
}

bool PointInCircle(int64_t cx, int64_t cy, int64_t r, int64_t posX, int64_t posY, int32_t gap) {
    return Len(posX - cx, posY - cy) <= r + gap;
}

bool PointOnCircle(int64_t cx, int64_t cy, int64_t r, int64_t posX, int64_t posY, int32_t gap) {
    const double d = Len(posX - cx, posY - cy);
    return r - gap <= d && d <= r + gap;
}

bool PointInEllipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry, int64_t posX, int64_t posY) {
    return EllipseSum(posX - cx, posY - cy, rx, ry) <= 1;
}

bool PointOnEllipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry, int64_t posX, int64_t posY, int32_t gap) {
    const int64_t g = gap / 2, dx = posX - cx, dy = posY - cy;
    return EllipseSum(dx, dy, rx + g, ry + g) <= 1 && EllipseSum(dx, dy, rx - g, ry - g) > 1;
}

bool PointInArc(int64_t cx, int64_t cy, int64_t r, int64_t posX, int64_t posY, int32_t aGap, double dgAngStart,
                double dgAngSweep) {
    const double d = Len(posX - cx, posY - cy);
    if (d < r - aGap || d > r + aGap) return false;
    const double a = NormalizeAngle(std::atan2(static_cast<double>(posY - cy), static_cast<double>(posX - cx)));
    // Either sign of sweep covers |sweep| radians from its lower end, counted
    // modulo a full turn, so that an arc across angle 0 is hit on both sides.
    const double sweep = std::abs(dgAngSweep);
    const double from = dgAngSweep < 0 ? dgAngStart + dgAngSweep : dgAngStart;
    return sweep >= kTwoPi || std::fmod(NormalizeAngle(a - from), kTwoPi) <= sweep;
}

bool PointInBezier(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3, int64_t x4, int64_t y4,
                   int64_t x, int64_t y, int32_t gap) {
    for (int i = 0; i <= 100; ++i) {
        const QPointF b = Bezier(i / 100.0, x1, y1, x2, y2, x3, y3, x4, y4);
        if (std::hypot(b.x() - static_cast<double>(x), b.y() - static_cast<double>(y)) < gap) return true;
    }
    return false;
}

bool PosPoint(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py) {
    if (y1 == y2) return py < y1;
    if (x1 == x2) return x1 < px;
    const double m = static_cast<double>(y2 - y1) / (x2 - x1);
    return py < m * px + (y1 - m * x1);
}

bool DrawArrow(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t arrowSize, int64_t& x1p, int64_t& y1p,
               int64_t& x2p, int64_t& y2p, float S) {
    const double theta = std::atan2(static_cast<double>(y2 - y1), static_cast<double>(x2 - x1));
    PlaceWings(x2, y2, Wings(theta, arrowSize, S), x1p, y1p, x2p, y2p);
    return arrowSize > 0;
}

bool DrawArrow(float x1, float y1, float x2, float y2, int32_t arrowSize, float& x1p, float& y1p, float& x2p,
               float& y2p, float S) {
    PlaceWings(x2, y2, Wings(std::atan2(y2 - y1, x2 - x1), arrowSize, S), x1p, y1p, x2p, y2p);
    return arrowSize > 0;
}

bool DrawArrow(float x1, float y1, float angle, int32_t arrowSize, float& x1p, float& y1p, float& x2p, float& y2p,
               float S) {
    PlaceWings(x1, y1, Wings(angle, arrowSize, S), x1p, y1p, x2p, y2p);
    return arrowSize > 0;
}

bool DrawArrow(int64_t x1, int64_t y1, int32_t arrowSize, TKZVAngle angle, int64_t& x1p, int64_t& y1p, int64_t& x2p,
               int64_t& y2p, float S) {
    static constexpr double kTheta[] = {0, -kPi / 2, kPi, kPi / 2};
    PlaceWings(x1, y1, Wings(kTheta[static_cast<int>(angle)], arrowSize, S), x1p, y1p, x2p, y2p);
    return arrowSize > 0;
}

bool DrawArrowArc(int64_t cx, int64_t cy, int64_t px, int64_t py, int32_t arrowSize, int64_t& x1p, int64_t& y1p,
                  int64_t& x2p, int64_t& y2p, bool clockWise, float S) {
    double theta =
        std::atan2(static_cast<double>(py - cy), static_cast<double>(px - cx)) + (clockWise ? kPi / 2 : 3 * kPi / 2);
    if (std::abs(theta) < 0.0001) theta = 0;
    PlaceWings(px, py, Wings(theta, arrowSize, S), x1p, y1p, x2p, y2p);
    return true;
}

bool DrawLeft(float x1, float y1, float x2, float y2, int32_t arrowSize, float& x1p, float& y1p, float& x2p,
              float& y2p) {
    return Tick(x1, y1, x2, y2, arrowSize, x1p, y1p, x2p, y2p, kPi / 4);
}

bool DrawLeft(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t arrowSize, int64_t& x1p, int64_t& y1p,
              int64_t& x2p, int64_t& y2p) {
    return Tick(x1, y1, x2, y2, arrowSize, x1p, y1p, x2p, y2p, kPi / 4);
}

bool DrawRight(float x1, float y1, float x2, float y2, int32_t arrowSize, float& x1p, float& y1p, float& x2p,
               float& y2p) {
    return Tick(x1, y1, x2, y2, arrowSize, x1p, y1p, x2p, y2p, -kPi / 4);
}

bool DrawRight(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t arrowSize, int64_t& x1p, int64_t& y1p,
               int64_t& x2p, int64_t& y2p) {
    return Tick(x1, y1, x2, y2, arrowSize, x1p, y1p, x2p, y2p, -kPi / 4);
}

namespace {

// Quarter turn about (cx, cy); ag90 is counter-clockwise on the page.
template <typename T>
void QuarterTurn(T& x, T& y, T cx, T cy, TKZVAngle Angle) {
    const T px = x, py = y;
    switch (Angle) {
        case TKZVAngle::ag0: return;
        case TKZVAngle::ag90: x = cx + py - cy, y = cy + cx - px; return;
        case TKZVAngle::ag180: x = 2 * cx - px, y = 2 * cy - py; return;
        case TKZVAngle::ag270: x = cx + cy - py, y = cy + px - cx; return;
    }
}

}  // namespace

void RotatePoint(QPoint& aPo, const QPoint& Center, TKZVAngle Angle) {
    QuarterTurn(aPo.rx(), aPo.ry(), Center.x(), Center.y(), Angle);
}

void Rotate(QRectF& Re, const QPointF& Center, TKZVAngle Angle) {
    qreal x1 = Re.left(), y1 = Re.top(), x2 = Re.right(), y2 = Re.bottom();
    QuarterTurn(x1, y1, Center.x(), Center.y(), Angle);
    QuarterTurn(x2, y2, Center.x(), Center.y(), Angle);
    Re = QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)), QPointF(std::max(x1, x2), std::max(y1, y2)));
}

namespace {

// Turn by aAngle degrees; the angle in radians is taken as a single.
QPointF TurnDegrees(double pX, double pY, double aCx, double aCy, float aAngle) {
    const float a = static_cast<float>(aAngle * KZVRadPerDeg);
    const double c = std::cos(a), s = std::sin(a);
    return {aCx + (pX - aCx) * c - (pY - aCy) * s, aCy + (pX - aCx) * s + (pY - aCy) * c};
}

}  // namespace

QPoint RotatePoint(int32_t pX, int32_t pY, int32_t aCx, int32_t aCy, float aAngle) {
    const QPointF p = TurnDegrees(pX, pY, aCx, aCy, aAngle);
    return {static_cast<int>(KZVRound(p.x())), static_cast<int>(KZVRound(p.y()))};
}

QPointF RotatePoint(float pX, float pY, float aCx, float aCy, float aAngle) {
    const QPointF p = TurnDegrees(pX, pY, aCx, aCy, aAngle);
    return {static_cast<float>(p.x()), static_cast<float>(p.y())};
}

QRectF CenteredRect(float OriginalWidth, float OriginalHeight, const QRectF& WindowRect) {
    const double k = std::min(WindowRect.height() / OriginalHeight, WindowRect.width() / OriginalWidth);
    const float w = static_cast<float>(OriginalWidth * k), h = static_cast<float>(OriginalHeight * k);
    return {WindowRect.left() + (WindowRect.width() - w) / 2, WindowRect.top() + (WindowRect.height() - h) / 2, w, h};
}

TKZVRect CenteredRect(float OriginalWidth, float OriginalHeight, const TKZVRect& WindowRect) {
    const int64_t ww = WindowRect.Right - WindowRect.Left, wh = WindowRect.Bottom - WindowRect.Top;
    const double k = std::min(static_cast<double>(wh) / OriginalHeight, static_cast<double>(ww) / OriginalWidth);
    const int64_t w = KZVRound(OriginalWidth * k), h = KZVRound(OriginalHeight * k);
    TKZVRect r;
    r.Left = WindowRect.Left + (ww - w) / 2;
    r.Top = WindowRect.Top + (wh - h) / 2;
    r.Right = r.Left + w;
    r.Bottom = r.Top + h;
    return r;
}

void OrderPoints(std::span<QPoint> aPoint) {
    const auto exchange = [&](size_t i, size_t j) {
        if (aPoint[j].x() >= aPoint[i].x()) return;
        std::swap(aPoint[i], aPoint[j]);
        if (aPoint.size() > 3) aPoint[3] = aPoint[j];  // the exchange space keeps the last point moved
    };
    exchange(0, 1);
    exchange(0, 2);
    exchange(1, 2);
}

void AngleSegment(float aUPercent, bool aRadian, bool aVert, float& angFrom, float& angMove) {
    const double p = aUPercent;
    double from, move;
    if (p > 0.5) {
        const double a = ArcsinPercent((p - 0.5) * 100 / 0.5);
        from = -a, move = kPi + 2 * a;
    } else if (p < 0.5) {
        const double s = ArcsinPercent(100 - p * 200);
        from = s, move = kPi - 2 * s;
    } else {
        from = kPi, move = -kPi;
    }
    if (aVert) from -= kPi / 2;
    const double scale = aRadian ? 1 : KZVDegPerRad;
    angFrom = static_cast<float>(from * scale);
    angMove = static_cast<float>(move * scale);
}

void ArcSegment(float aUPercent, bool aVert, float& angFrom, float& angTo) {
    const double p = aUPercent;
    double from, to;
    if (p > 0.5) {
        const double a = ArcsinPercent((p - 0.5) * 100 / 0.5);
        from = a - kPi, to = -a;
    } else if (p < 0.5) {
        const double s = ArcsinPercent(100 - p * 200);
        from = kPi - s, to = s;
    } else {
        from = -kPi, to = 0;
    }
    const double turn = aVert ? kPi / 2 : 0;
    angFrom = static_cast<float>(from - turn);
    angTo = static_cast<float>(to - turn);
}

}  // namespace TDraw2D
