#pragma once

#include "core/kzv_points.h"

#include <cstdint>

// A rectangle of micrometres; Y grows downwards. Empty when Right <= Left
// or Bottom <= Top.
struct TKZVRect {
    int64_t Left = 0;
    int64_t Top = 0;
    int64_t Right = 0;
    int64_t Bottom = 0;

    // Lifecycle
    static TKZVRect Create(int64_t aLeft, int64_t aTop, int64_t aRight, int64_t aBottom);
    static TKZVRect Create(const TKZVPto64& Origin, int32_t Width, int32_t Height);
    static TKZVRect Empty() { return {}; }

    // Corners
    TKZVPto64 TopLeft() const { return {Left, Top}; }
    TKZVPto64 BottomRight() const { return {Right, Bottom}; }
    void SetTopLeft(const TKZVPto64& p);
    void SetBottomRight(const TKZVPto64& p);

    // Size
    int64_t GetWidth() const { return Right - Left; }
    int64_t GetHeight() const { return Bottom - Top; }
    void SetWidth(int64_t v) { Right = Left + v; }
    void SetHeight(int64_t v) { Bottom = Top + v; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    void NormalizeRect();

    // Geometry; right and bottom edges lie outside.
    bool Contains(int64_t DX, int64_t DY) const;
    bool Contains(const TKZVPto64& Point) const { return Contains(Point.X, Point.Y); }
    bool IntersectsWith(const TKZVRect& R) const;
    void Offset(int64_t DX, int64_t DY);
    void Inflate(int64_t DX, int64_t DY) { Inflate(DX, DY, DX, DY); }
    void Inflate(int64_t DL, int64_t DT, int64_t DR, int64_t DB);

    // Intersection and union: an empty result becomes all zeros; true when not empty.
    static bool IntersectRect(TKZVRect& Rect, const TKZVRect& R1, const TKZVRect& R2);
    static TKZVRect Intersect(const TKZVRect& R1, const TKZVRect& R2);
    void Intersect(const TKZVRect& R);
    static bool UnionRect(TKZVRect& Rect, const TKZVRect& R1, const TKZVRect& R2);
    static TKZVRect Union(const TKZVRect& R1, const TKZVRect& R2);
    void Union(const TKZVRect& R);

    TKZVRect operator*(const TKZVRect& R) const { return Intersect(*this, R); }
    TKZVRect operator+(const TKZVRect& R) const { return Union(*this, R); }
    bool operator==(const TKZVRect&) const = default;
};
