#pragma once

#include "core/kzv_capabilities.h"
#include "core/kzv_types.h"

#include <cstdint>

struct TKZVRect;

// Grows the running extents (-1 while empty) by a rectangle.
void KZVUnionRect(const TKZVRect& aRect, int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY);

// Where a text-like item puts its text: the alignments and the paddings
// (micrometres), and what IKZVPadding and IKZVAlign read of them. The
// setters are the item's own.
class TKZVItemPlacement : public IKZVPadding, public IKZVAlign {
public:
    float PaddingX() const { return static_cast<float>(fPaddingX) / 1000.0f; }
    float PaddingY() const { return static_cast<float>(fPaddingY) / 1000.0f; }
    int32_t GetPaddingXBase() const { return fPaddingX; }
    int32_t GetPaddingYBase() const { return fPaddingY; }
    float GetPaddingX() override { return PaddingX(); }
    float GetPaddingY() override { return PaddingY(); }
    TKZVHorzAlign HorzAlign() const { return fHorzAlign; }
    TKZVVertAlign VertAlign() const { return fVertAlign; }
    TKZVHorzAlign GetHorzAlign() override { return fHorzAlign; }
    TKZVVertAlign GetVertAlign() override { return fVertAlign; }

protected:
    TKZVHorzAlign fHorzAlign = TKZVHorzAlign::haLeft;
    TKZVVertAlign fVertAlign = TKZVVertAlign::vaTop;
    int32_t fPaddingX = 0;
    int32_t fPaddingY = 0;
};
