#pragma once

#include "core/kzv_points.h"
#include "core/kzv_pto.h"

#include <cstdint>

// Point chains of polylines, polygons and Bezier curves.

// The mean of the points, summed in 64 bits and truncated; (0, 0) without points.
TKZVBase KZVChainCentre(const TKZVPtoA& aPoints);
// Puts aPoint after point aSegment (1-based), splitting that segment; false
// and nothing changed when aSegment is below 1 or past the last point.
bool KZVChainInsert(TKZVPtoA& aPoints, int32_t aSegment, const TKZVPto& aPoint);
