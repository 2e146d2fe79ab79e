/*
 * Widens four extents held by the caller to take in a rectangle, testing each one separately for
 * the unset mark.
 */
#include "items/kzv_item_placement.h"

#include "core/kzv_rect.h"

void KZVUnionRect(const TKZVRect& aRect, int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) {
    if (aMinX == -1 || aRect.Left < aMinX) aMinX = aRect.Left;
    if (aMinY == -1 || aRect.Top < aMinY) aMinY = aRect.Top;
    if (aMaxX == -1 || aRect.Right > aMaxX) aMaxX = aRect.Right;
    if (aMaxY == -1 || aRect.Bottom > aMaxY) aMaxY = aRect.Bottom;
}
