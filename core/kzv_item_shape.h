#pragma once

#include "platform/enum_set.h"

#include <cstdint>

// How the shared geometry treats an item: each item class declares its set
// (TKZVBaseItem::Shape) and the geometry asks it, never the type code.
enum class TKZVShape : uint8_t {
    shGrowsByPoint,    // as many points as drawn (polylines, polygons, Bezier curves)
    shClosed,          // the last point joins the first
    shKeepsCorners,    // points stay as drawn: corners are never ordered
    shThin,            // hit within the gap around its bounds
    shSegment,         // from point 1 to point 2: snaps at its ends and middle, spaced along its axes
    shFirstTwoPoints,  // bounds and move limits from points 1 and 2 alone
    shSnapVertices,    // snaps at every point and at the middle of every side
    shSnapEnds,        // snaps at its first and last point
    shNotSpaced,       // left out of even spacing
    shExtentCorners,   // spaced by points 1 and 2
    shExtentBounds,    // spaced by its bounds
    shExtentPoint,     // spaced by point 1
    shUnclamped,       // moves are not kept on the label
    shPastedInPlace,   // a pasted copy keeps its place and is not selected
    shSidedByPoint,    // its other points lie on the side of the segment one of them marks
};

using TKZVShapes = TEnumSet<TKZVShape>;
