#pragma once

#include "items/kzv_base_ellipse.h"

// The ellipse as the component makes it.
class TKZVEllipse : public TKZVBaseEllipse {
public:
    using TKZVBaseEllipse::TKZVBaseEllipse;

    void Draw(TKZVBaseDraw& aDrw) override;
    void Print(TKZVBaseDraw& aDrw) override;
};
