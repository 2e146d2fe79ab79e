#pragma once

#include "items/kzv_base_flow.h"

class TKZVBaseLabel;

// The flowchart node as the component makes it: it lays its text out in its shape.
class TKZVFlow : public TKZVBaseFlow {
public:
    TKZVFlow(TKZVBaseLabel& aOwner, bool aPreview);

    void CalcSize(int16_t aLevel) override;
    void Draw(TKZVBaseDraw& aDrw) override;
    void Print(TKZVBaseDraw& aDrw) override;
};
