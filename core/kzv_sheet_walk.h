#pragma once

#include <cstdint>
#include <functional>

class TKZVBaseDraw;
class TKZVBasePrintInfo;
class TKZVMeasure;

// A label's place on a sheet: its number in the run, its row and column
// (from 1) and its top-left corner in micrometres from the sheet's corner.
struct TKZVSheetCell {
    int32_t Label = 1;
    int32_t Row = 1;
    int32_t Col = 1;
    int64_t Left = 0;
    int64_t Top = 0;
    bool operator==(const TKZVSheetCell&) const = default;
};

// The one walk of a sheet that printing, exports, the preview and the data
// steps share: the cells of page aPage in reading order, row by row, for the
// labels aLabel up to the print settings' LabelsToPrint. Page 1 starts at the
// settings' first row and column, any later page at the top-left. Answers the
// number of cells visited.
int32_t KZVWalkSheet(const TKZVMeasure& aMeasure, const TKZVBasePrintInfo& aPrint, int32_t aPage, int32_t aLabel,
                     const std::function<void(const TKZVSheetCell&)>& aVisit);

// Puts the drawing at a cell: its row and column, and its corner in pixels of
// the context's resolution, fractional (DSX, DSY) and rounded (DX, DY).
void KZVPlaceCell(TKZVBaseDraw& drw, const TKZVSheetCell& aCell);
