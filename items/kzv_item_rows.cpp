/*
 * Helpers for filling an item's property rows in JSON: one tells whether a wanted group is still
 * absent, the other adds the border radius row.
 */
#include "items/kzv_item_rows.h"

#include "core/kzv_base_measure.h"
#include "core/kzv_itemhost.h"
#include "core/kzv_utils_json.h"

#include <algorithm>

bool KZVRowMissing(const TKZVInpectorBaseTypes& aPropsBase, const TJson& jA, TKZVInsTypeBase aGroup) {
    return aPropsBase.Contains(aGroup) && TJSONUtils::NotPropExists(jA, 1, static_cast<int32_t>(aGroup));
}

void KZVAddBorderRadio(TJson& jA, TKZVItemHost& aLabel, float aRadio, int32_t aDrawScale) {
    const TKZVMeasure& measure = aLabel.Measure();
    // Half the larger side is passed on: 100000 by 60000 gives 50000.
    const int64_t larger = std::max(measure.GetSize(TKZVMeasureType::mtLabelWidth, false),
                                    measure.GetSize(TKZVMeasureType::mtLabelHeight, false));
    TJSONUtils::AddPropRadio(jA, 0, larger / 2, aRadio, 3, aDrawScale, TKZVInsTypeBase::iyBorder, aLabel.Units());
}
