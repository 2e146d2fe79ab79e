#pragma once

// Lines and shapes whose drawing does nothing; the measured items among
// them place their text at fixed offsets.

#include "core/kzv_base_label.h"
#include "items/kzv_base_arc.h"
#include "items/kzv_base_arrowline.h"
#include "items/kzv_base_bezier.h"
#include "items/kzv_base_circle.h"
#include "items/kzv_base_dim.h"
#include "items/kzv_base_ellipse.h"
#include "items/kzv_base_line.h"
#include "items/kzv_base_polygon.h"
#include "items/kzv_base_polyline.h"
#include "items/kzv_base_rectangle.h"
#include "items/kzv_base_sector.h"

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
using TFakeSector = TFakeShape<TKZVBaseSector>;
using TFakeArc = TFakeShape<TKZVBaseArc>;

// The point at aPart of the way from a to b.
inline TKZVPto FakeAlong(const TKZVPto& a, const TKZVPto& b, double aPart) {
    return {a.bX + static_cast<int64_t>(static_cast<double>(b.bX - a.bX) * aPart),
            a.bY + static_cast<int64_t>(static_cast<double>(b.bY - a.bY) * aPart)};
}

// The caption takes the middle fifth of the line and is 10 mm wide.
class TFakeArrowLine : public TFakeShape<TKZVBaseArrowLine> {
public:
    static constexpr int32_t kTextWidth = 10000;
    using TFakeShape::TFakeShape;
    void CalcSize(int16_t aKind) override {
        TKZVBaseArrowLine::CalcSize(aKind);
        const TKZVPto a = GetPoint(1), b = GetPoint(2);
        const TKZVPto from = FakeAlong(a, b, 0.4), to = FakeAlong(a, b, 0.6);
        SetBase(3, from.bX, from.bY);
        SetBase(4, to.bX, to.bY);
        fTxtWidth = kTextWidth;
    }
};

// The label places the dimension's lines; the text takes the middle fifth of the dimension line.
class TFakeDim : public TFakeShape<TKZVBaseDim> {
public:
    static constexpr int32_t kTextWidth = 10000;
    using TFakeShape::TFakeShape;
    void CalcSize(int16_t aKind) override {
        TKZVBaseDim::CalcSize(aKind);
        fLabel.AsignDimPosition(*this, true);
        const TKZVPto a = GetPoint(5), b = GetPoint(6);
        const TKZVPto from = FakeAlong(a, b, 0.4), to = FakeAlong(a, b, 0.6);
        SetBase(9, from.bX, from.bY);
        SetBase(10, to.bX, to.bY);
        fTxtWidth = kTextWidth;
        CalcBounds();
    }
};
