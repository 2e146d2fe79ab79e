#pragma once

#include "items/kzv_base_poly.h"

class TKZVBaseLabel;

// The poly text as the component makes it: it measures its runs, or its code's caption font.
class TKZVPolyText : public TKZVBasePoly {
public:
    TKZVPolyText(TKZVBaseLabel& aOwner, bool aPreview);

    void CalcSize(int16_t aKind) override;
    void Draw(TKZVBaseDraw&) override {}
    void Print(TKZVBaseDraw&) override {}
};
