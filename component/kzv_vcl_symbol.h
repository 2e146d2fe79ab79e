#pragma once

#include "items/kzv_base_symbol.h"

class TKZVDraw;

// The symbol item as the component makes it: its library symbol interpreted
// at point 1, scaled and turned.
class TKZVSymbol : public TKZVBaseSymbol {
public:
    using TKZVBaseSymbol::TKZVBaseSymbol;

    void Draw(TKZVBaseDraw& aDraw) override;
    void Print(TKZVBaseDraw& aDraw) override;

    // Interprets the symbol on the screen canvas, whose origin is the
    // symbol's and whose scale is aScale already; nothing without a symbol.
    void DrawSymbol(TKZVDraw& drw, const TKZVBaseLibSymbol* aSymbol, float aScale) const;
};
