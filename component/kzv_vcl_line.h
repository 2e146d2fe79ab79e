#pragma once

#include "items/kzv_base_line.h"

// The line as the component makes it.
class TKZVLine : public TKZVBaseLine {
public:
    using TKZVBaseLine::TKZVBaseLine;

    void Draw(TKZVBaseDraw& aDrw) override;
    void Print(TKZVBaseDraw& aDrw) override;
};
