#pragma once

#include "items/kzv_base_link.h"

// The flowchart link as the component makes it: it routes itself between its ends.
class TKZVLink : public TKZVBaseLink {
public:
    using TKZVBaseLink::TKZVBaseLink;

    void CalcSize(int16_t) override { CalcRoute(); }
    void Draw(TKZVBaseDraw&) override {}
    void Print(TKZVBaseDraw&) override {}
};
