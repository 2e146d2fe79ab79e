#pragma once

#include "legacy/zvbaselab.h"

// The legacy label component that forms and the migration hold.
class TZVLab : public TZVCustomLab {
public:
    // The property dialogs belong to the designer.
    void ShowElementProp() override {}
};
