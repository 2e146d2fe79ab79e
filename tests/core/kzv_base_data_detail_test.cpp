/*
 * Checks how the rows of a detail list follow the current master record and how footers are
 * computed over them. Each test sets a source, a selection and the link before PrepareData, which
 * leaves the run on the first master. FirstDetail returns the row count and goes to the first row,
 * NextDetail moves on, and DataDetailValue reads the row in between. NextRecord changes the master
 * and with it the list. GetDetailCalc runs over the whole list of that master and needs no
 * FirstDetail before it.
 */
#include "core/kzv_base_data.h"

#include "tests/core/fake_data_owner.h"
#include "tests/platform/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

// Two orders; the first has three lines with qty 2, 4 and 9, the second one
// line without qty and one with 1.
const char* kOrders = R"({"orders": [
    {"no": 1, "lines": [{"sku": "a", "qty": 2}, {"sku": "b", "qty": 4}, {"sku": "c", "qty": 9}]},
    {"no": 2, "lines": [{"sku": "d"}, {"sku": "e", "qty": 1}]},
    {"no": 3, "lines": []}]})";

void SelectOrders(TFakeDataOwner& aOwner) {
    aOwner.Data.SetJson(kOrders);
    aOwner.Data.SetDataSel("orders");
    aOwner.Data.SetLinkData(true);
    aOwner.Data.PrepareData();
}

}  // namespace

TEST(DataDetails, JsonDetailRowsOfTheCurrentMaster) {
    TFakeDataOwner owner;
    SelectOrders(owner);
    TKZVData& data = owner.Data;
    // The text alone creates the detail item: nobody adds one, yet "LINES" finds the array
    // "lines", whatever the case of the name.
    EXPECT_EQ(data.GetDetail("LINES"), &data.Datasets().Items(0).DataDetails().Items(0));
    EXPECT_EQ(data.GetDetail("other"), nullptr);
    ASSERT_EQ(data.FirstDetail("lines"), 3);
    QStringList skus;
    for (int i = 0; i < 3; ++i) {
        // The format pads the quantity, so 2 reads as "02", while the sku has no format and stays
        // as it is.
        skus << data.DataDetailValue("lines", "sku", "") + "=" + data.DataDetailValue("lines", "qty", "00");
        data.NextDetail("lines");
    }
    EXPECT_EQ(skus, QStringList({"a=02", "b=04", "c=09"}));
    // Three steps over three rows leave Pos one past the last index, where reading throws and a
    // further step changes nothing.
    EXPECT_EQ(data.GetDetail("lines")->Pos, 3);
    EXPECT_THROW(data.DataDetailValue("lines", "sku", ""), EArgumentOutOfRangeException);
    data.NextDetail("lines");
    EXPECT_EQ(data.GetDetail("lines")->Pos, 3);

    data.NextRecord();
    // The list now belongs to order 2, so the count drops from 3 to 2. An unknown detail gives an
    // empty value and a count of 0 instead of an exception.
    EXPECT_EQ(data.FirstDetail("lines"), 2);
    EXPECT_EQ(data.DataDetailValue("lines", "sku", ""), "d");
    EXPECT_EQ(data.DataDetailValue("nothing", "sku", ""), "");
    EXPECT_EQ(data.FirstDetail("nothing"), 0);
}

TEST(DataFooters, EightStatisticsOfAJsonDetail) {
    TFakeDataOwner owner;
    SelectOrders(owner);
    // For 2, 4 and 9 the mean is 5, and the squared deviations 9, 1 and 16 add up to 26. A sample
    // variance would divide by 2 and give 13.
    struct Case {
        TKZVFooter type;
        const char* text;
    };
    // The variance is the population variance: 26/3.
    const Case cases[] = {
        {TKZVFooter::foNone, "0"},
        {TKZVFooter::foCount, "3"},
        {TKZVFooter::foMin, "2"},
        {TKZVFooter::foMax, "9"},
        {TKZVFooter::foSum, "15"},
        {TKZVFooter::foMean, "5"},
        {TKZVFooter::foMedian, "4"},
        {TKZVFooter::foVariance, "8.66666666666667"},
        {TKZVFooter::foStdDev, "2.94392028877595"},
    };
    ASSERT_EQ(owner.Data.FirstDetail("lines"), 3);
    for (const Case& c : cases)
        EXPECT_EQ(owner.Data.GetDetailCalc("lines", "qty", "", c.type), c.text) << static_cast<int>(c.type);
    // The format shapes the finished result, not the values that go into it.
    EXPECT_EQ(owner.Data.GetDetailCalc("lines", "qty", "0.00", TKZVFooter::foStdDev), "2.94");
}

TEST(DataFooters, MissingMembersCountAsZero) {
    TFakeDataOwner owner;
    SelectOrders(owner);
    owner.Data.NextRecord();
    // qty of d is missing: values 0 and 1.
    EXPECT_EQ(owner.Data.GetDetailCalc("lines", "qty", "", TKZVFooter::foCount), "2");
    // The line without qty still takes part as a row: (0 + 1) / 2 is 0.5, while skipping it would
    // give 1.
    EXPECT_EQ(owner.Data.GetDetailCalc("lines", "qty", "", TKZVFooter::foMean), "0.5");
    EXPECT_EQ(owner.Data.GetDetailCalc("lines", "qty", "0.00", TKZVFooter::foMedian), "0.50");
    // Text that is no number adds 0 to the sum.
    EXPECT_EQ(owner.Data.GetDetailCalc("lines", "sku", "", TKZVFooter::foSum), "0");
}

TEST(DataFooters, EmptyDetailGivesZeroForEveryStatistic) {
    TFakeDataOwner owner;
    SelectOrders(owner);
    // Two steps lead from order 1 to order 3, whose list has no lines.
    owner.Data.NextRecord();
    owner.Data.NextRecord();
    ASSERT_EQ(owner.Data.FirstDetail("lines"), 0);
    for (int type = 0; type <= static_cast<int>(TKZVFooter::foStdDev); ++type)
        EXPECT_EQ(owner.Data.GetDetailCalc("lines", "qty", "", static_cast<TKZVFooter>(type)), "0") << type;
}

TEST(DataFooters, WithoutLinkOrListTheFooterIsEmpty) {
    TFakeDataOwner owner;
    SelectOrders(owner);
    // A detail that does not exist gives an empty text, unlike an existing empty list, which gives
    // "0".
    EXPECT_EQ(owner.Data.GetDetailCalc("nothing", "qty", "", TKZVFooter::foSum), "");
    owner.Data.SetLinkData(false);
    EXPECT_EQ(owner.Data.GetDetailCalc("lines", "qty", "", TKZVFooter::foSum), "");
    // Without the link a detail value falls back to the name of its field.
    EXPECT_EQ(owner.Data.DataDetailValue("lines", "qty", ""), "qty");
}

TEST(DataFooters, MedianOfAnEvenCountIsTheMiddleMean) {
    TFakeDataOwner owner;
    // The values are out of order on purpose: the two middle ones as stored, 1 and 3, would give
    // 2, while sorting first gives (2 + 3) / 2.
    owner.Data.SetJson(R"({"m": [{"d": [{"v": 4}, {"v": 1}, {"v": 3}, {"v": 2}]}]})");
    owner.Data.SetDataSel("m");
    owner.Data.SetLinkData(true);
    owner.Data.PrepareData();
    EXPECT_EQ(owner.Data.GetDetailCalc("d", "v", "", TKZVFooter::foMedian), "2.5");
    EXPECT_EQ(owner.Data.GetDetailCalc("d", "v", "", TKZVFooter::foVariance), "1.25");
}

TEST(DataFooters, DatasetDetailFollowsItsDataset) {
    TMemDataSet master;
    master.SetName("Orders");
    master.AddField("no", TFieldType::ftInteger);
    master.AppendRecord({qlonglong(1)});
    master.Open();
    TMemDataSet lines;
    lines.SetName("Lines");
    lines.AddField("qty", TFieldType::ftSmallint);
    lines.AddField("price", TFieldType::ftCurrency);
    lines.AddField("sku", TFieldType::ftString);
    lines.AppendRecord({qlonglong(2), 1.5, QString("a")});
    lines.AppendRecord({qlonglong(6), 2.5, QString("b")});
    lines.Open();
    // Declared after both datasets, the owner is destroyed before them and so never outlives the
    // pointers it is given.
    TFakeDataOwner owner;
    TKZVDatasetItem& source = owner.Data.Datasets().Add();
    source.SetDataset(&master);
    TKZVDetailItem& detail = source.DataDetails().Add();
    detail.SetCaption("Lines");
    detail.SetDataset(&lines);
    owner.Data.SetDataSel("Orders");
    owner.Data.SetLinkData(true);
    owner.Data.PrepareData();
    ASSERT_EQ(owner.Data.FirstDetail("lines"), 2);
    EXPECT_EQ(owner.Data.DataDetailValue("lines", "price", "0.00"), "1.50");
    owner.Data.NextDetail("lines");
    EXPECT_EQ(owner.Data.DataDetailValue("lines", "sku", ""), "b");
    EXPECT_EQ(owner.Data.GetDetailCalc("lines", "qty", "", TKZVFooter::foSum), "8");
    EXPECT_EQ(owner.Data.GetDetailCalc("lines", "price", "", TKZVFooter::foMean), "2");
    EXPECT_EQ(owner.Data.GetDetailCalc("lines", "sku", "", TKZVFooter::foMax), "0");
    // The footer moves the dataset's own cursor and leaves it at the end, not on the row that was
    // current before.
    EXPECT_TRUE(lines.Eof());
    // An unknown field raises for a dataset, whereas a missing JSON member counts as 0.
    EXPECT_THROW(owner.Data.GetDetailCalc("lines", "weight", "", TKZVFooter::foSum), EDatabaseError);
}
