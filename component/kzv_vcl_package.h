#pragma once

#include "items/kzv_base_package.h"

class TKZVBaseLabel;
class TKZVDraw;

// The package as the component makes it: it measures the fonts of its captions and of its list.
class TKZVPackage : public TKZVBasePackage {
public:
    TKZVPackage(TKZVBaseLabel& aOwner, bool aPreview);

    void CalcSize(int16_t aKind) override;
    void Draw(TKZVBaseDraw& aDrw) override;
    void Print(TKZVBaseDraw& aDrw) override;

private:
    // Both paths: the screen in fractional pixels, paper in whole ones.
    void Render(TKZVDraw& drw, bool aPrint);
};
