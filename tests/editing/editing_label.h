#pragma once

#include "component/kzv_vcl.h"
#include "component/kzv_vcl_types_calc.h"
#include "core/kzv_base_item.h"
#include "editing/kzv_updateprop.h"
#include "platform/json.h"
#include "platform/text_measurer.h"
#include "tests/component/every_item.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>

// Labels of the editing tests measure their texts with fixed metrics.
class TEditingTest : public ::testing::Test {
protected:
    void SetUp() override { TKZVCalc::SetMeasurer(&fMeasurer); }
    void TearDown() override { TKZVCalc::SetMeasurer(nullptr); }
    TFixedTextMeasurer fMeasurer;
};

// The first item of a type; null when the label has none.
inline TKZVBaseItem* FirstOf(const TKZVBaseLabel& aLabel, TKZVItemType aType) {
    for (int32_t i = 1; i <= aLabel.ItemsCount(); ++i)
        if (aLabel.GetItem(i)->ItemType() == aType) return aLabel.GetItem(i);
    return nullptr;
}

// The selection, in this order.
inline void SelectItems(TKZVBaseLabel& aLabel, std::initializer_list<TKZVBaseItem*> aItems) {
    aLabel.ClearSelection(false);
    for (TKZVBaseItem* item : aItems) aLabel.AddToSelection(item);
    aLabel.UpdateSelPoints();
}

// One cell edit with the value written as JSON text.
inline TJson EditCell(TKZVBaseLabel& aLabel, TKZVInsProp aProp, int32_t aKind, int32_t aType, int32_t aPos,
                      const char* aValue) {
    return UpdateProp(aLabel, aProp, aKind, aType, aPos, KZVJson::Parse(QByteArray(aValue)));
}

inline std::string Record(const TKZVBaseItem& aItem) { return KZVJson::Dump(aItem.JsonObject(), -1).toStdString(); }
