#pragma once

#include "core/kzv_basedraw.h"
#include "core/kzv_types.h"

#include <cstdint>
#include <vector>

// A point of the model: two micrometre coordinates.
struct TKZVPto {
    int64_t bX = 0;
    int64_t bY = 0;

    // Lifecycle
    static TKZVPto Define(float aX, float aY, TKZVUnits aUnit);
    static TKZVPto DefineBase(int64_t bX, int64_t bY);

    // Setting from unit values (rounded) or micrometres
    void SetValues(float aX, float aY, TKZVUnits aUnit);
    void SetX(float aX, TKZVUnits aUnit);
    void SetY(float aY, TKZVUnits aUnit);
    void SetBase(int64_t aX, int64_t aY);
    void SetBaseX(int64_t aX) { bX = aX; }
    void SetBaseY(int64_t aY) { bY = aY; }
    void SetValue(const TKZVPto& aValue) { *this = aValue; }
    void Reset() {
        bX = 0;
        bY = 0;
    }
    void Move(float aX, float aY, TKZVUnits aUnit);
    void BaseMove(int64_t mX, int64_t mY);

    // Reading in a unit
    float GetX(TKZVUnits aUnit) const;
    float GetY(TKZVUnits aUnit) const;

    // Pixels of a drawing context
    float DrawX(const TKZVBaseDraw& drw) const;
    float DrawY(const TKZVBaseDraw& drw) const;
    float DrawGapX(int32_t aGap, const TKZVBaseDraw& drw) const;
    float DrawGapY(int32_t aGap, const TKZVBaseDraw& drw) const;
    int32_t PrintX(const TKZVBaseDraw& drw) const;
    int32_t PrintY(const TKZVBaseDraw& drw) const;
    // round(aValue x aDPI / 25400).
    static int32_t GetDraw(int32_t aValue, int32_t aDPI);
    // Sets the coordinate from pixels at dpi.
    void SetDpIBaseX(float pixels, int32_t dpi);
    void SetDpIBaseY(float pixels, int32_t dpi);

    bool operator==(const TKZVPto&) const = default;
};

using TKZVPtoA = std::vector<TKZVPto>;
