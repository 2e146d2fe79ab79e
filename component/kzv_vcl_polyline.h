#pragma once

#include "items/kzv_base_polyline.h"

// The polyline as the component makes it.
class TKZVPolyLine : public TKZVBasePolyLine {
public:
    using TKZVBasePolyLine::TKZVBasePolyLine;

    void Draw(TKZVBaseDraw& aDrw) override;
    void Print(TKZVBaseDraw& aDrw) override;
};
