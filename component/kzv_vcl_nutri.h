#pragma once

#include "items/kzv_base_nutri.h"

// The Nutri-Score mark as the component makes it.
class TKZVNutriScore : public TKZVBaseNutri {
public:
    using TKZVBaseNutri::TKZVBaseNutri;

    void Draw(TKZVBaseDraw&) override {}
    void Print(TKZVBaseDraw&) override {}
};
