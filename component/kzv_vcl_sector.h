#pragma once

#include "items/kzv_base_sector.h"

// The sector as the component makes it.
class TKZVSector : public TKZVBaseSector {
public:
    using TKZVBaseSector::TKZVBaseSector;

    void Draw(TKZVBaseDraw& aDrw) override;
    void Print(TKZVBaseDraw& aDrw) override;
};
