#include "items/kzv_item_chain.h"

TKZVBase KZVChainCentre(const TKZVPtoA& aPoints) {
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
    aPoints.insert(aPoints.begin() + aSegment, aPoint);
    return true;
}
