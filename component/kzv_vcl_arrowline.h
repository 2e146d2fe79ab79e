#pragma once

#include "component/kzv_vcl_types_shape.h"
#include "items/kzv_base_arrowline.h"

class TKZVBaseLabel;

// The arrow line as the component makes it: it measures and places its caption.
class TKZVArrowLine : public TKZVBaseArrowLine {
public:
    TKZVArrowLine(TKZVBaseLabel& aOwner, bool aPreview);

    void CalcSize(int16_t aKind) override;
    // The line's ends, and the gap's when the caption interrupts the line, each grown by half the pen.
    void UnionBounds(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) override;
    void Draw(TKZVBaseDraw& aDrw) override;
    void Print(TKZVBaseDraw& aDrw) override;

private:
    TKZVLineCaption Caption() const;
};
