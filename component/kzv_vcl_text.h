#pragma once

#include "items/kzv_base_text.h"

class TKZVBaseLabel;

// The text item as the component makes it: a new text is 10 mm high at scale 1.
class TKZVText : public TKZVBaseText {
public:
    TKZVText(TKZVBaseLabel& aOwner, bool aPreview);

    float GetScaleX() override { return ScaleX(); }
    void Draw(TKZVBaseDraw&) override {}
    void Print(TKZVBaseDraw&) override {}
};
