#pragma once

#include "core/kzv_base_point.h"

class TKZVBaseLabel;

// The point item as the component makes it.
class TKZVPoint : public TKZVBasePoint {
public:
    TKZVPoint(TKZVBaseLabel& aOwner, bool aPreview);

    void Draw(TKZVBaseDraw& aDrw) override;
    // Points do not print.
    void Print(TKZVBaseDraw&) override {}
};
