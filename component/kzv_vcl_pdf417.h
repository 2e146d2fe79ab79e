#pragma once

#include "items/kzv_base_pdf417.h"

class TKZVBaseLabel;

// The PDF417 symbol as the component makes it.
class TKZVPDF417 : public TKZVBasePDF417 {
public:
    TKZVPDF417(TKZVBaseLabel& aOwner, bool aPreview);

    void CalcSize(int16_t aKind) override;
    void Draw(TKZVBaseDraw& aDrw) override;
    // Encodes the printed value into words of its own: the item's stay.
    void Print(TKZVBaseDraw& aDrw) override;
};
