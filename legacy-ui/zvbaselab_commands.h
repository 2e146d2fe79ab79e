#pragma once

#include "legacy/zvbaselab.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>

// Helpers of the editor's commands and of its surface.

// aElement moved so that its P1 is aP1, keeping its size (an absent second
// point stays absent); a layout takes its members along.
void ZVPlaceAt(TZVElement& aElement, TZVIntPoint aP1);
// A user's move or size: the element leaves its layout cell and its alignment in it.
void ZVLeaveCell(TZVElement& aElement);
// The same as a move of the user's: the element leaves its layout cell.
void ZVMoveTo(TZVElement& aElement, TZVIntPoint aP1);
// New points lay a layout's cells (and members) or a table's columns and rows out again.
void ZVLayOutAgain(TZVElement& aElement);
// The second point, or the first of a one-point element.
TZVIntPoint ZVFarPoint(const TZVElement& aElement);

// aP lies in aR: left and top edges inside, right and bottom outside.
inline bool ZVPointIn(const TZVIntRect& aR, TZVIntPoint aP) {
    return aP.X >= aR.Left && aP.X < aR.Right && aP.Y >= aR.Top && aP.Y < aR.Bottom;
}
