#pragma once

#include "items/kzv_base_arc.h"

// The arc as the component makes it.
class TKZVArc : public TKZVBaseArc {
public:
    using TKZVBaseArc::TKZVBaseArc;

    void Draw(TKZVBaseDraw& aDrw) override;
    void Print(TKZVBaseDraw& aDrw) override;
};
