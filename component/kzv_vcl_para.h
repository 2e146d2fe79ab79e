#pragma once

#include "items/kzv_base_para.h"

class TKZVBaseLabel;

// The paragraph item as the component makes it.
class TKZVParagraph : public TKZVBasePara {
public:
    TKZVParagraph(TKZVBaseLabel& aOwner, bool aPreview);

    void Draw(TKZVBaseDraw&) override {}
    void Print(TKZVBaseDraw&) override {}
};
