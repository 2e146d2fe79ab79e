#pragma once

#include "component/kzv_vcl_types_wrap.h"

// The box of the text inside a flowchart shape W x H: rows between the
// shape's own top and bottom, each as wide as the shape is there (less a
// letter where its sides slant) and centred in it.
TKZVWrapBox KZVFlowWrapBox(TKZVFlowType aType, int64_t aW, int64_t aH, int64_t aLineHeight, int64_t aLetter,
                           int64_t aPadV, std::function<int64_t(const QString&)> aWidth);
// Centres laid-out rows vertically in the shape: a single row in the middle,
// several by half the room left (not in terminators and decisions).
void KZVCentreFlowLines(TKZVFlowType aType, TxtLines& aLines, const TKZVWrapBox& aBox, int64_t aTextWidth);
