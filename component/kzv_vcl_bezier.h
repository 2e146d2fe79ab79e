#pragma once

#include "items/kzv_base_bezier.h"

// The Bézier curve as the component makes it.
class TKZVBezier : public TKZVBaseBezier {
public:
    using TKZVBaseBezier::TKZVBaseBezier;

    void Draw(TKZVBaseDraw& aDrw) override;
    void Print(TKZVBaseDraw& aDrw) override;
};
