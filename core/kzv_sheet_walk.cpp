#include "core/kzv_sheet_walk.h"

#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "core/kzv_basedraw.h"
#include "core/kzv_round.h"
#include "core/kzv_types.h"

#include <algorithm>

int32_t KZVWalkSheet(const TKZVMeasure& aMeasure, const TKZVBasePrintInfo& aPrint, int32_t aPage, int32_t aLabel,
                     const std::function<void(const TKZVSheetCell&)>& aVisit) {
    using enum TKZVMeasureType;
    const int64_t left = aMeasure.GetSize(mtMarginLeft, false), top = aMeasure.GetSize(mtMarginTop, false);
    const int64_t stepX = aMeasure.GetSize(mtLabelWidth, false) + aMeasure.GetSize(mtGapHorz, false);
    const int64_t stepY = aMeasure.GetSize(mtLabelHeight, false) + aMeasure.GetSize(mtGapVert, false);
    const bool first = aPage <= 1;
    const int32_t firstRow = first ? std::max(aPrint.FirstRow(), 1) : 1;
    int32_t label = std::max(aLabel, 1);
    const int32_t from = label;
    for (int32_t row = firstRow; row <= aMeasure.Rows() && label <= aPrint.LabelsToPrint; ++row)
        for (int32_t col = first && row == firstRow ? std::max(aPrint.FirstCol(), 1) : 1;
             col <= aMeasure.Columns() && label <= aPrint.LabelsToPrint; ++col, ++label)
            aVisit({label, row, col, left + stepX * (col - 1), top + stepY * (row - 1)});
    return label - from;
}

void KZVPlaceCell(TKZVBaseDraw& drw, const TKZVSheetCell& aCell) {
    const double x = static_cast<double>(aCell.Left) * drw.Dpix() / KZVBasePerInch;
    const double y = static_cast<double>(aCell.Top) * drw.Dpiy() / KZVBasePerInch;
    drw.aRow = static_cast<int16_t>(aCell.Row);
    drw.aCol = static_cast<int16_t>(aCell.Col);
    drw.SetDSX(static_cast<float>(x));
    drw.SetDSY(static_cast<float>(y));
    drw.SetDX(static_cast<int32_t>(KZVRound(x)));
    drw.SetDY(static_cast<int32_t>(KZVRound(y)));
}
