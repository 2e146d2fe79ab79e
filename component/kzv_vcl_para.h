#pragma once

#include "items/kzv_base_para.h"

class TKZVBaseLabel;

// The paragraph item as the component makes it.
class TKZVParagraph : public TKZVBasePara {
public:
    TKZVParagraph(TKZVBaseLabel& aOwner, bool aPreview);

    // A record without font height or line spacing keeps 6 mm and 1.0.
    using TKZVBasePara::ReadData;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;

    void CalcSize(int16_t aKind) override;
    void Draw(TKZVBaseDraw& aDrw) override;
    // Lays the text out again in printer pixels; the layout stays local to the call.
    void Print(TKZVBaseDraw& aDrw) override;
};
