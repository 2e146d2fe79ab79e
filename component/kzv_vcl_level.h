#pragma once

#include "items/kzv_base_level.h"

class TKZVBaseLabel;

// The level gauge as the component makes it: it measures its caption's font.
class TKZVLevel : public TKZVBaseLevel {
public:
    TKZVLevel(TKZVBaseLabel& aOwner, bool aPreview);

    void CalcSize(int16_t aKind) override;
    void Draw(TKZVBaseDraw& aDrw) override;
    // A bound gauge prints the value of the current record.
    void Print(TKZVBaseDraw& aDrw) override;
};
