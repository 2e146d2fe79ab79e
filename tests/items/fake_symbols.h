#pragma once

// The symbol item as the bench's renderer: the placement is the model's, so
// nothing is measured; drawing does nothing.

#include "items/kzv_base_symbol.h"

class TFakeSymbol : public TKZVBaseSymbol {
public:
    explicit TFakeSymbol(TKZVBaseLabel& aOwner, bool aPreview = false) : TKZVBaseSymbol(aOwner, aPreview) {}
    void Draw(TKZVBaseDraw&) override {}
    void Print(TKZVBaseDraw&) override {}
};
