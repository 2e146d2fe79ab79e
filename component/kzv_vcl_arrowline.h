#pragma once

#include "items/kzv_base_arrowline.h"

class TKZVBaseLabel;

// The arrow line as the component makes it: it measures and places its caption.
class TKZVArrowLine : public TKZVBaseArrowLine {
public:
    TKZVArrowLine(TKZVBaseLabel& aOwner, bool aPreview);

    void CalcSize(int16_t aKind) override;
    void Draw(TKZVBaseDraw&) override {}
    void Print(TKZVBaseDraw&) override {}
};
