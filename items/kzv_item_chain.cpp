/*
 * Averages, extends and measures against point lists; nothing is kept between calls, as running
 * extents and snap results belong to the caller.
 */
#include "items/kzv_item_chain.h"

TKZVBase KZVChainCentre(const TKZVPtoA& aPoints) {
    // Avoids a division by zero below.
    if (aPoints.empty()) return {};
    int64_t x = 0, y = 0;
    for (const TKZVPto& p : aPoints) {
        x += p.bX;
        y += p.bY;
    }
    const auto n = static_cast<int64_t>(aPoints.size());
    return TKZVBase::Create(x / n, y / n);
}

bool KZVChainInsert(TKZVPtoA& aPoints, int32_t aSegment, const TKZVPto& aPoint) {
    if (aSegment < 1 || static_cast<size_t>(aSegment) > aPoints.size()) return false;
    // The 1-based segment number serves as the 0-based insert position: with three points, segment
    // 1 inserts between the first two and segment 3 appends after the last.
    aPoints.insert(aPoints.begin() + aSegment, aPoint);
    return true;
}

void KZVUnionPoint(const TKZVPto& aPoint, int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) {
    if (aMinX == -1 || aPoint.bX < aMinX) aMinX = aPoint.bX;
    if (aMaxX == -1 || aPoint.bX > aMaxX) aMaxX = aPoint.bX;
    if (aMinY == -1 || aPoint.bY < aMinY) aMinY = aPoint.bY;
    if (aMaxY == -1 || aPoint.bY > aMaxY) aMaxY = aPoint.bY;
}

bool KZVSnapTo(const TKZVPto& aCandidate, int32_t aTol, int64_t X, int64_t Y, TKZRefType aMarker, TKZVRef& aRef) {
    if (X < aCandidate.bX - aTol || X > aCandidate.bX + aTol || Y < aCandidate.bY - aTol || Y > aCandidate.bY + aTol)
        return false;
    aRef.bX = aCandidate.bX;
    aRef.bY = aCandidate.bY;
    aRef.FindRef(aMarker);
    return true;
}
