#pragma once

#include "items/kzv_base_circle.h"

// The circle as the component makes it.
class TKZVCircle : public TKZVBaseCircle {
public:
    using TKZVBaseCircle::TKZVBaseCircle;

    void Draw(TKZVBaseDraw& aDrw) override;
    void Print(TKZVBaseDraw& aDrw) override;
};
