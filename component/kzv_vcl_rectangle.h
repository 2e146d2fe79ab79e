#pragma once

#include "items/kzv_base_rectangle.h"

// The rectangle as the component makes it.
class TKZVRectangle : public TKZVBaseRectangle {
public:
    using TKZVBaseRectangle::TKZVBaseRectangle;

    void Draw(TKZVBaseDraw& aDrw) override;
    void Print(TKZVBaseDraw& aDrw) override;
};
