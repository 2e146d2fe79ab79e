#pragma once

#include "items/kzv_base_table.h"

class TKZVBaseLabel;

// The data table as the component makes it.
class TKZVTable : public TKZVBaseTable {
public:
    TKZVTable(TKZVBaseLabel& aOwner, bool aPreview);

    void Draw(TKZVBaseDraw&) override {}
    void Print(TKZVBaseDraw&) override {}
};
