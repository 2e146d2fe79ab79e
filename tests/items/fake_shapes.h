#pragma once

// Lines and shapes whose drawing does nothing; the measured items among
// them place their text at fixed offsets.

#include "core/kzv_base_label.h"
#include "items/kzv_base_circle.h"

// A shape of the bench: drawn by nobody, made as T(label) or T(label, preview).
template <typename Base>
class TFakeShape : public Base {
public:
    explicit TFakeShape(TKZVBaseLabel& aOwner, bool aPreview = false) : Base(aOwner, aPreview) {}
    void Draw(TKZVBaseDraw&) override {}
    void Print(TKZVBaseDraw&) override {}
};

using TFakeCircle = TFakeShape<TKZVBaseCircle>;
