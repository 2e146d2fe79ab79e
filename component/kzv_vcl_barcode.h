#pragma once

#include "items/kzv_base_barcode.h"

class TKZVBaseLabel;

// The linear barcode as the component makes it.
class TKZVBarcode : public TKZVBaseBarcode {
public:
    TKZVBarcode(TKZVBaseLabel& aOwner, bool aPreview);

    // Measures the number's font, then encodes and sizes (kinds 1 and 2 only).
    void CalcSize(int16_t aKind) override;
    // An invalid code shows a red cross over its bounds.
    void Draw(TKZVBaseDraw& aDrw) override;
    // Encodes the printed value for this print only; an invalid one prints nothing.
    void Print(TKZVBaseDraw& aDrw) override;
    using TKZVBaseBarcode::ReadData;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;
};
