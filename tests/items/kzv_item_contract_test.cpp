#include "core/kzv_base_label.h"
#include "tests/items/item_bench.h"

#include <gtest/gtest.h>

// What every item type keeps, checked for each type: one line per type below.

namespace {

struct TextContract {
    static TKZVBaseItem& New(TBenchLabel& aLabel) {
        auto& text = aLabel.NewItem<TFakeText>();
        text.SetBase(1, 20000, 30000);
        text.SetText(QStringLiteral("Hello"));
        text.CalcSize(0);
        return text;
    }
    static int64_t Measured(TKZVBaseItem& aItem) { return dynamic_cast<TFakeText&>(aItem).MeasuredWidth(); }
};

struct ParaContract {
    static TKZVBaseItem& New(TBenchLabel& aLabel) {
        auto& para = aLabel.NewItem<TFakePara>();
        SetPoints(para, {{10000, 10000}, {60000, 40000}});
        para.SetText(QStringLiteral("Hello world"));
        para.CalcSize(0);
        return para;
    }
    static int64_t Measured(TKZVBaseItem& aItem) { return dynamic_cast<TFakePara&>(aItem).LineSize(); }
};

struct TableContract {
    static TKZVBaseItem& New(TBenchLabel& aLabel) {
        auto& table = aLabel.NewItem<TFakeTable>();
        SetPoints(table, {{10000, 10000}, {60000, 50000}});
        table.AddColumn(QStringLiteral("Qty"), QStringLiteral("qty"));
        table.CalcSize(0);
        return table;
    }
    static int64_t Measured(TKZVBaseItem& aItem) { return dynamic_cast<TFakeTable&>(aItem).RowHeight(); }
};

template <typename Contract>
class ItemContract : public ::testing::Test {
protected:
    // The item's measured size is that of the original and not zero.
    static void ExpectMeasured(TKZVBaseItem* aRead, TKZVBaseItem& aOriginal) {
        ASSERT_NE(aRead, nullptr);
        EXPECT_NE(Contract::Measured(aOriginal), 0);
        EXPECT_EQ(Contract::Measured(*aRead), Contract::Measured(aOriginal));
        EXPECT_EQ(aRead->BoundsRect(), aOriginal.BoundsRect());
    }
};

using Contracts = ::testing::Types<TextContract, ParaContract, TableContract>;
TYPED_TEST_SUITE(ItemContract, Contracts);

TYPED_TEST(ItemContract, LoadedItemIsMeasured) {
    TBenchLabel label;
    TKZVBaseItem& item = TypeParam::New(label);
    TBenchLabel fromBinary;
    fromBinary.LoadBinary(label.SaveBinary());
    this->ExpectMeasured(fromBinary.GetItem(1), item);
    TBenchLabel fromJson;
    fromJson.LoadJson(label.GetJsonString(false).toUtf8());
    this->ExpectMeasured(fromJson.GetItem(1), item);
}

TYPED_TEST(ItemContract, PastedItemIsMeasured) {
    TBenchLabel label;
    TKZVBaseItem& item = TypeParam::New(label);
    label.AddSelection(item);
    label.CopySelection();
    label.PasteFromMemCopy();
    ASSERT_EQ(label.ItemsCount(), 2);
    EXPECT_EQ(TypeParam::Measured(*label.GetItem(2)), TypeParam::Measured(item));
    EXPECT_NE(TypeParam::Measured(item), 0);
}

TYPED_TEST(ItemContract, ItemRestoredByUndoIsMeasured) {
    TBenchLabel original;
    TKZVBaseItem& kept = TypeParam::New(original);
    TBenchLabel label;
    label.DeleteItem(&TypeParam::New(label), true);
    ASSERT_EQ(label.ItemsCount(), 0);
    label.Undo();
    this->ExpectMeasured(label.GetItem(1), kept);
}

}  // namespace
