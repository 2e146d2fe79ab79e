#pragma once

#include "legacy/zvutils.h"

#include <cstdint>

class TZVCustomLab;

// The sheet a run prints on: NuVer labels across and NuHor down each page,
// from a first row and column. Counts below 1 count as 1 and the first
// position lies on the sheet; the stored values stay as they are.
class TZVSheet {
public:
    explicit TZVSheet(const TZVCustomLab& aLab);

    int32_t Across() const { return fAcross; }
    int32_t Down() const { return fDown; }
    int32_t FirstCol() const { return fFirstCol; }
    int32_t FirstRow() const { return fFirstRow; }
    int32_t FirstPageCapacity() const;
    int32_t PageCapacity() const;
    int32_t PagesFor(int32_t aLabels) const;
    // Labels printed on the pages before aPageNo.
    int32_t LabelsBefore(int32_t aPageNo) const;
    // The label's top-left corner at column aCol and row aRow (1-based) less aOffset.
    TZVIntPoint Position(int32_t aCol, int32_t aRow, TZVIntPoint aOffset) const;
    TZVIntRect LabelRect(int32_t aCol, int32_t aRow, TZVIntPoint aOffset) const;

private:
    int32_t fAcross, fDown, fFirstCol, fFirstRow;
    int64_t fMarLeft, fMarTop, fPitchX, fPitchY, fWidth, fHeight;
};
