#pragma once

#include "core/kzv_pto.h"
#include "core/kzv_types.h"

#include <QPoint>
#include <cstdint>

// A 64-bit integer point: the corner type of TKZVRect.
struct TKZVPto64 {
    int64_t X = 0;
    int64_t Y = 0;

    void Create(int64_t aX, int64_t aY) { SetLocation(aX, aY); }
    void Create(const TKZVPto64& P) { *this = P; }
    void SetLocation(int64_t aX, int64_t aY);
    void SetLocation(const TKZVPto64& P) { *this = P; }
    void Offset(int64_t DX, int64_t DY);
    void Offset(const TKZVPto64& Point) { Offset(Point.X, Point.Y); }
    TKZVPto64 Add(const TKZVPto64& Point) const { return *this + Point; }
    TKZVPto64 Subtract(const TKZVPto64& Point) const { return *this - Point; }
    bool IsZero() const { return X == 0 && Y == 0; }
    static TKZVPto64 Zero() { return {}; }

    double Distance(const TKZVPto64& P2) const;
    // Radians of the vector from APoint to this point.
    float Angle(const TKZVPto64& APoint) const;
    static bool PointInCircle(const TKZVPto64& Point, const TKZVPto64& Center, int64_t Radius);

    TKZVPto64 operator+(const TKZVPto64& o) const { return {X + o.X, Y + o.Y}; }
    TKZVPto64 operator-(const TKZVPto64& o) const { return {X - o.X, Y - o.Y}; }
    bool operator==(const TKZVPto64&) const = default;
};

// A point that may be absent (results of geometric constructions). The
// operators set X and Y only; IsValid is set through Valid or InValid.
struct TKZVBPoint {
    int64_t X = 0;
    int64_t Y = 0;
    bool IsValid = false;

    TKZVBPoint() = default;
    TKZVBPoint(const QPoint& p) : X(p.x()), Y(p.y()) {}  // NOLINT: implicit, as the platform's point converts

    static TKZVBPoint Valid(int64_t bX, int64_t bY);
    static TKZVBPoint InValid();
    void Define(int64_t bX, int64_t bY);
    // The same coordinates as a model point (the unit changes nothing).
    TKZVPto Define(TKZVUnits aUnit) const;

    TKZVBPoint operator+(const TKZVBPoint& o) const;
    TKZVBPoint operator-(const TKZVBPoint& o) const;
    TKZVBPoint operator-() const;
    TKZVBPoint operator*(float factor) const;
    friend TKZVBPoint operator*(float factor, const TKZVBPoint& p) { return p * factor; }
    // Division by 0 gives a copy of the point.
    TKZVBPoint operator/(float factor) const;
    bool operator==(const TKZVBPoint& o) const { return X == o.X && Y == o.Y; }
};

// A point of two singles (pixel or millimetre positions).
struct TKZVSPoint {
    float X = 0;
    float Y = 0;

    static TKZVSPoint Define(float aX, float aY) { return {aX, aY}; }
};

// A micrometre value pair read out in millimetres at a drawing scale.
struct TKZVBase {
    int64_t X = 0;
    int64_t Y = 0;

    static TKZVBase Create(int64_t bX, int64_t bY) { return {bX, bY}; }
    // Millimetres at the drawing scale 1:aScale.
    float MMX(int32_t aScale) const;
    float MMY(int32_t aScale) const;
};
