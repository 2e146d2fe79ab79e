#pragma once

#include "component/kzv_vcl_types_shape.h"
#include "items/kzv_base_dim.h"

class TKZVBaseLabel;

// The dimension as the component makes it: the label places its lines, then
// it measures and places its caption on the dimension line.
class TKZVDim : public TKZVBaseDim {
public:
    TKZVDim(TKZVBaseLabel& aOwner, bool aPreview);
    TKZVDim(TKZVBaseLabel& aOwner, TKZDimType aType, bool aPreview);

    // Reason 3 keeps the text and only places the lines and the caption again.
    void CalcSize(int16_t aKind) override;
    void Draw(TKZVBaseDraw& aDrw) override;
    void Print(TKZVBaseDraw& aDrw) override;

private:
    TKZVLineCaption Caption() const;
    bool AntiAliased(const TKZVDraw& drw) const;
};
