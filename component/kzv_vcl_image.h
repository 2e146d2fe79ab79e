#pragma once

#include "items/kzv_base_image.h"

class TKZVBaseLabel;

// The image as the component makes it: it decodes its picture for its pixel size.
class TKZVImage : public TKZVBaseImage {
public:
    TKZVImage(TKZVBaseLabel& aOwner, bool aPreview);

    void CalcSize(int16_t aKind) override;
    void Draw(TKZVBaseDraw&) override {}
    void Print(TKZVBaseDraw&) override {}
};
