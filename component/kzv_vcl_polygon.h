#pragma once

#include "items/kzv_base_polygon.h"

// The polygon as the component makes it.
class TKZVPolygon : public TKZVBasePolygon {
public:
    using TKZVBasePolygon::TKZVBasePolygon;

    void Draw(TKZVBaseDraw& aDrw) override;
    void Print(TKZVBaseDraw& aDrw) override;
};
