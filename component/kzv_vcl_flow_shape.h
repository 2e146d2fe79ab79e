#pragma once

#include "core/kzv_types.h"

#include <QPainterPath>
#include <QPointF>

// The outline of a flowchart node in the box from (x1, y1) to (x2, y2). The
// screen's curves are quadratic, the printed ones cubic; a printed outline is
// closed. A predefined process is its rectangle: its two inner lines apart.
struct TKZVFlowBox {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double w = 0, h = 0;
};
QPainterPath KZVFlowOutline(TKZVFlowType aType, const TKZVFlowBox& aBox, bool aPrint);
// The predefined process's two inner lines, a fifteenth of the width inside.
QPainterPath KZVFlowInnerLines(const TKZVFlowBox& aBox);
