/*
 * Does the page arithmetic of a label sheet. The constructor takes the measures and first position
 * from the lab once, so a TZVSheet doesn't follow later changes; the capacities then give the page
 * counts, and Position turns a cell into coordinates.
 */
#include "legacy/zvbaselab_sheet.h"

#include "legacy/zvbaselab.h"

#include <algorithm>

TZVSheet::TZVSheet(const TZVCustomLab& aLab) {
    const TZVMeasure& m = aLab.Measure();
    fAcross = std::max(m.NuVer(), 1);
    fDown = std::max(m.NuHor(), 1);
    // std::clamp needs an upper bound of at least 1, which the max calls above ensure.
    fFirstCol = std::clamp(aLab.PrintInfo().FirstCol(), 1, fAcross);
    fFirstRow = std::clamp(aLab.PrintInfo().FirstRow(), 1, fDown);
    fMarLeft = m.MarLeftHundredths();
    fMarTop = m.MarTopHundredths();
    fWidth = m.WidthHundredths();
    fHeight = m.HeightHundredths();
    fPitchX = fWidth + m.DiHorHundredths();
    fPitchY = fHeight + m.DiVerHundredths();
}

int32_t TZVSheet::FirstPageCapacity() const {
    // With 3 across, 8 down and a start at row 2, column 2, this is 3 * 7 - 2 + 1 = 20.
    return ZVClamp32(int64_t{fAcross} * (fDown - fFirstRow + 1) - fFirstCol + 1);
}

int32_t TZVSheet::PageCapacity() const { return ZVClamp32(int64_t{fAcross} * fDown); }

int32_t TZVSheet::PagesFor(int32_t aLabels) const {
    const int64_t first = FirstPageCapacity();
    if (aLabels <= first) return 1;
    const int64_t rest = aLabels - first;
    const int64_t page = PageCapacity();
    // With capacities 20 and 24, 50 labels leave 30, so 1 + 1 + 1 = 3 pages.
    return ZVClamp32(1 + rest / page + (rest % page != 0 ? 1 : 0));
}

int32_t TZVSheet::LabelsBefore(int32_t aPageNo) const {
    if (aPageNo <= 1) return 0;
    return ZVClamp32(int64_t{aPageNo - 2} * PageCapacity() + FirstPageCapacity());
}

TZVIntPoint TZVSheet::Position(int32_t aCol, int32_t aRow, TZVIntPoint aOffset) const {
    return {ZVClamp32(fMarLeft + (int64_t{aCol} - 1) * fPitchX - aOffset.X),
            ZVClamp32(fMarTop + (int64_t{aRow} - 1) * fPitchY - aOffset.Y)};
}

TZVIntRect TZVSheet::LabelRect(int32_t aCol, int32_t aRow, TZVIntPoint aOffset) const {
    const TZVIntPoint at = Position(aCol, aRow, aOffset);
    return {at.X, at.Y, ZVClamp32(at.X + fWidth), ZVClamp32(at.Y + fHeight)};
}
