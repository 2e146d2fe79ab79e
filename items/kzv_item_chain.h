#pragma once

#include "core/kzv_points.h"
#include "core/kzv_pto.h"
#include "core/kzv_records.h"
#include "core/kzv_types.h"

#include <cstdint>

// Point chains of polylines, polygons and Bezier curves.

// The mean of the points, summed in 64 bits and truncated; (0, 0) without points.
TKZVBase KZVChainCentre(const TKZVPtoA& aPoints);
// Puts aPoint after point aSegment (1-based), splitting that segment; false
// and nothing changed when aSegment is below 1 or past the last point.
bool KZVChainInsert(TKZVPtoA& aPoints, int32_t aSegment, const TKZVPto& aPoint);
// Grows a running box (-1: unset) by the point.
void KZVUnionPoint(const TKZVPto& aPoint, int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY);
// Offers aCandidate as a snap when (X, Y) lies within aTol of it on both axes (ends included).
bool KZVSnapTo(const TKZVPto& aCandidate, int32_t aTol, int64_t X, int64_t Y, TKZRefType aMarker, TKZVRef& aRef);
