#pragma once

#include "items/kzv_base_datamatrix.h"

class TKZVBaseLabel;

// The Data Matrix symbol as the component makes it.
class TKZVDataMatrix : public TKZVBaseDataMatrix {
public:
    TKZVDataMatrix(TKZVBaseLabel& aOwner, bool aPreview);

    void CalcSize(int16_t aKind) override;
    void Draw(TKZVBaseDraw& aDrw) override;
    // Encodes the printed value for this print; a value no symbol holds prints nothing.
    void Print(TKZVBaseDraw& aDrw) override;
};
