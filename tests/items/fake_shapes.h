#pragma once

// Lines and shapes whose drawing does nothing; the measured items among
// them place their text at fixed offsets.

#include "core/kzv_base_label.h"
#include "items/kzv_base_bezier.h"
#include "items/kzv_base_circle.h"
#include "items/kzv_base_ellipse.h"
#include "items/kzv_base_line.h"
#include "items/kzv_base_polygon.h"
#include "items/kzv_base_polyline.h"
#include "items/kzv_base_rectangle.h"

// A shape of the bench: drawn by nobody, made as T(label) or T(label, preview).
template <typename Base>
class TFakeShape : public Base {
public:
    explicit TFakeShape(TKZVBaseLabel& aOwner, bool aPreview = false) : Base(aOwner, aPreview) {}
    // Items that grow point by point, with n points at (0, 0).
    TFakeShape(TKZVBaseLabel& aOwner, int32_t n, bool aPreview) : Base(aOwner, n, aPreview) {}
    void Draw(TKZVBaseDraw&) override {}
    void Print(TKZVBaseDraw&) override {}
};

using TFakeCircle = TFakeShape<TKZVBaseCircle>;
using TFakeLine = TFakeShape<TKZVBaseLine>;
using TFakePolyLine = TFakeShape<TKZVBasePolyLine>;
using TFakePolygon = TFakeShape<TKZVBasePolygon>;
using TFakeBezier = TFakeShape<TKZVBaseBezier>;
using TFakeRectangle = TFakeShape<TKZVBaseRectangle>;
using TFakeEllipse = TFakeShape<TKZVBaseEllipse>;
