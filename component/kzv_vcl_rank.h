#pragma once

#include "items/kzv_base_rank.h"

// The rating as the component makes it.
class TKZVRank : public TKZVBaseRank {
public:
    using TKZVBaseRank::TKZVBaseRank;

    void Draw(TKZVBaseDraw&) override {}
    void Print(TKZVBaseDraw&) override {}
};
