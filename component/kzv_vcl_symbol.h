#pragma once

#include "items/kzv_base_symbol.h"

// The symbol item as the component makes it.
class TKZVSymbol : public TKZVBaseSymbol {
public:
    using TKZVBaseSymbol::TKZVBaseSymbol;

    void Draw(TKZVBaseDraw&) override {}
    void Print(TKZVBaseDraw&) override {}
};
