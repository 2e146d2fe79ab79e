#include "core/kzv_base_label.h"
#include "platform/exceptions.h"
#include "tests/items/item_bench.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

TFakeTable& NewTable(TBenchLabel& aLabel, int64_t aHeight = 50000) {
    auto& table = *aLabel.NewItem<TFakeTable>();
    // Two opposite corners give a table 80 mm wide and, by default, 50 mm high. The layout tests
    // rely on that height.
    SetPoints(table, {{10000, 10000}, {90000, 10000 + aHeight}});
    return table;
}

TEST(BaseTable, NewTableDefaults) {
    TBenchLabel label;
    TFakeTable table(label);
    EXPECT_EQ(table.ColumnCount(), 0);
    // Columns are numbered from 1, so 0 yields a null pointer and not the first column.
    EXPECT_EQ(table.GetColumn(0), nullptr);
    EXPECT_FALSE(table.Title().Visible());
    EXPECT_EQ(table.GridType(), TKZVGrid::gtBoth);
    EXPECT_FLOAT_EQ(table.GridWidth(), 0.1f);
    EXPECT_TRUE(table.FixedSize());
    EXPECT_TRUE(table.BottomFoot());
}

TEST(BaseTable, NewColumnsShareTheWidthAndCopyTheFirstFormat) {
    TBenchLabel label;
    auto& table = NewTable(label);
    TKZVColumn& first = table.AddColumn(QStringLiteral("Item"), QStringLiteral("sku"));
    // The format has to be set before the other columns are added, because they copy it from the
    // first column at that moment.
    first.ColumnHead().SetBold(true);
    first.ColumnHead().SetHeight(5);
    first.ColumnRow().SetFontName(QStringLiteral("Courier"));
    table.AddColumn(QStringLiteral("Qty"), QStringLiteral("qty"));
    table.AddColumn(QStringLiteral("Price"), QStringLiteral("price"));
    ASSERT_EQ(table.ColumnCount(), 3);
    // Adding a column shares the width out again, so the first column drops from 100 to a third as
    // well.
    for (int32_t k = 1; k <= 3; ++k) EXPECT_FLOAT_EQ(table.GetColumn(k)->Percent(), 100.0f / 3) << k;
    for (int32_t k = 2; k <= 3; ++k) {
        const TKZVColumn& column = *table.GetColumn(k);
        EXPECT_TRUE(column.ColumnHead().Bold()) << k;
        EXPECT_EQ(column.ColumnHead().BaseHeight(), 5000) << k;
        EXPECT_EQ(column.ColumnRow().FontName(), "Courier") << k;
        EXPECT_EQ(column.ColumnHead().Text(), column.ColumnRow().Text()) << k;
    }
    EXPECT_EQ(table.GetColumn(3)->Field(), "price");
    EXPECT_EQ(table.GetColumn(3)->ColumnIndex(), 3);
}

TEST(BaseTable, LayoutOfAFiftyMillimetreTable) {
    TBenchLabel label;
    auto& table = NewTable(label);
    table.Title().SetVisible(true);
    table.Title().SetHeight(8);
    table.AddColumn(QStringLiteral("Qty"), QStringLiteral("qty")).ColumnFoot().SetFooter(TKZVFooter::foSum);
    table.AddColumn(QStringLiteral("Note"), QStringLiteral("note"));
    table.CalcLayout(true, false);
    // Title, head and foot take 8 mm each, which leaves 26 of the 50 mm. Three rows of 8 mm fit
    // and 2 mm remain.
    EXPECT_EQ(table.RowsFit(false), 3);
    ASSERT_EQ(table.PosCount(), 7);
    EXPECT_EQ(table.LineCount(), 7);
    // Lower edges measured from the table's top: title, head, three rows, the 2 mm left over, and
    // the foot. The gap comes before the foot, so the foot ends exactly at the table's bottom
    // edge.
    const int32_t want[] = {8000, 16000, 24000, 32000, 40000, 42000, 50000};
    for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(table.GetLinePos(i), want[i]) << i;
    EXPECT_EQ(table.GetColumn(1)->GetLineTxt(1).aTxt, "Col-01");
    EXPECT_EQ(table.GetColumn(2)->GetLineTxt(1).aTxt, "Col-02");
    // In the design layout a footer shows the name of its function, and a column without a footer
    // shows nothing.
    EXPECT_EQ(table.GetColumn(1)->GetLineTxt(2).aTxt, "Sum");
    EXPECT_EQ(table.GetColumn(2)->GetLineTxt(2).aTxt, "");
}

TEST(BaseTable, PercentsMoveBetweenTheFreeColumns) {
    struct Case {
        std::vector<float> before;
        int fixed;  // 1-based fixed column, 0 for none
        float set;
        std::vector<float> after;
    };
    // Column 1 is set and the free columns absorb the difference. With three columns at 20,
    // setting 30 leaves 70, split into 35 and 35. With column 2 fixed at 50, setting 20 leaves 30
    // for column 3, while 60 exceeds the 50 available and changes nothing. A single column stays
    // at 100.
    const Case cases[] = {
        {{50, 50}, 0, 30, {30, 70}},
        {{20, 20, 20}, 0, 30, {30, 35, 35}},
        {{25, 50, 25}, 2, 20, {20, 50, 30}},
        {{25, 50, 25}, 2, 60, {25, 50, 25}},  // no more than the fixed column leaves
        {{100}, 0, 40, {100}},
    };
    for (const Case& c : cases) {
        TBenchLabel label;
        auto& table = NewTable(label);
        for (size_t i = 0; i < c.before.size(); ++i) table.AddColumn(QString(), QString());
        // A second loop is needed because adding a column shares the widths out again, which would
        // overwrite percentages set earlier.
        for (size_t i = 0; i < c.before.size(); ++i) {
            TKZVColumn& column = *table.GetColumn(static_cast<int32_t>(i) + 1);
            column.SetBasePercent(c.before[i]);
            column.SetFixedWidth(static_cast<int>(i) + 1 == c.fixed);
        }
        table.GetColumn(1)->SetPercent(c.set);
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_FLOAT_EQ(table.GetColumn(static_cast<int32_t>(i) + 1)->Percent(), c.after[i])
                << c.set << " column " << i + 1;
    }
}

// Within 0 to 100, the range the binary reader keeps.
TEST(BaseTable, PercentIsStoredAsGivenWhileTheLabelUpdatesWithinTheReadersRange) {
    // The table has a single column, which would normally be held at 100. While the label is
    // updating, 40 is stored as it is, and only values outside the range are cut to 0 or 100.
    const std::pair<float, float> cases[] = {{40, 40}, {0, 0}, {100, 100}, {2.11e9f, 100}, {-40, 0}};
    for (const auto& [set, stored] : cases) {
        TBenchLabel label;
        auto& table = NewTable(label);
        table.AddColumn(QString(), QString());
        // The state is entered after the column is added and stays on while the percentage is set
        // and read.
        label.IncludeState(TKZorvekState::lsUpdating);
        table.GetColumn(1)->SetPercent(set);
        EXPECT_FLOAT_EQ(table.GetColumn(1)->Percent(), stored) << set;
    }
}

TEST(BaseTable, AdjustingWidthsKeepsFixedColumns) {
    TBenchLabel label;
    auto& table = NewTable(label);
    for (int i = 0; i < 3; ++i) table.AddColumn(QString(), QString());
    table.GetColumn(2)->SetBasePercent(50);
    table.GetColumn(2)->SetFixedWidth(true);
    // The fixed column keeps 50 and the two free columns share the other 50, 25 each, in place of
    // the thirds they got when added.
    table.AdjustColWidth();
    EXPECT_FLOAT_EQ(table.GetColumn(1)->Percent(), 25);
    EXPECT_FLOAT_EQ(table.GetColumn(2)->Percent(), 50);
    EXPECT_FLOAT_EQ(table.GetColumn(3)->Percent(), 25);
    // After the removal the two columns left must fill the whole width again, so each ends at 50.
    table.Remove(1);
    EXPECT_FLOAT_EQ(table.GetColumn(1)->Percent(), 50);
    EXPECT_FLOAT_EQ(table.GetColumn(2)->Percent(), 50);
}

TEST(BaseTable, ExchangeSwapsColumnsAndRenumbersTheCaptions) {
    TBenchLabel label;
    auto& table = NewTable(label);
    table.AddColumn(QStringLiteral("A"), QStringLiteral("a"));
    table.AddColumn(QStringLiteral("B"), QStringLiteral("b"));
    // Exchange counts columns from 0, unlike GetColumn, so this swaps columns 1 and 2.
    table.Exchange(0, 1);
    EXPECT_EQ(table.GetColumn(1)->Field(), "b");
    // The design caption follows the position and not the column: the column bound to "b" is now
    // first and reads Col-01.
    EXPECT_EQ(table.GetColumn(1)->GetLineTxt(1).aTxt, "Col-01");
    EXPECT_EQ(table.UpdateColumn(), -1);
}

TEST(BaseTable, PaddingIsNeverNegative) {
    TBenchLabel label;
    TFakeTable table(label);
    table.SetPaddingX(-2);
    EXPECT_EQ(table.GetBasePaddingX(), 0);
    table.SetPaddingY(1.5f);
    EXPECT_EQ(table.GetBasePaddingY(), 1500);
}

// Two orders of three and no lines.
const char* kOrders = R"({"orders": [
    {"no": 1, "lines": [{"sku": "a", "qty": 2}, {"sku": "b", "qty": 4}, {"sku": "c", "qty": 9}]},
    {"no": 2, "lines": []}]})";

TEST(BaseTable, UpdateDataFillsRowsAndFootersAndFreshFootersWithoutRows) {
    TBenchLabel label;
    TKZVData& data = *label.Data();
    // The data must be loaded, selected, linked and prepared before the table reads it. The
    // selection picks the orders, and the table's detail then picks the lines of the current
    // order.
    data.SetJson(kOrders);
    data.SetDataSel(QStringLiteral("orders"));
    data.SetLinkData(true);
    data.PrepareData();
    auto& table = NewTable(label);
    table.SetDetail(QStringLiteral("lines"));
    table.AddColumn(QStringLiteral("Item"), QStringLiteral("sku")).ColumnFoot().SetFooter(TKZVFooter::foCount);
    table.AddColumn(QStringLiteral("Qty"), QStringLiteral("qty")).ColumnFoot().SetFooter(TKZVFooter::foSum);
    table.SetDrawState(TKZVDrawState::dsPrint);
    EXPECT_TRUE(table.IsData());

    table.UpdateData(true);
    // These references are kept across the second UpdateData, which refills the same columns.
    const TKZVColumn& sku = *table.GetColumn(1);
    const TKZVColumn& qty = *table.GetColumn(2);
    EXPECT_EQ(sku.GetLineTxt(3).aTxt, "a");
    EXPECT_EQ(sku.GetLineTxt(5).aTxt, "c");
    EXPECT_EQ(qty.GetLineTxt(4).aTxt, "4");
    EXPECT_EQ(sku.GetLineTxt(2).aTxt, "3");
    EXPECT_EQ(qty.GetLineTxt(2).aTxt, "15");

    data.NextRecord();
    table.UpdateData(true);
    EXPECT_FALSE(table.IsData());
    // The second order has no lines. Its footers must be worked out afresh as 0; otherwise the 3
    // and 15 of the first order would still be shown.
    EXPECT_EQ(sku.GetLineTxt(2).aTxt, "0");
    EXPECT_EQ(qty.GetLineTxt(2).aTxt, "0");
}

TEST(BaseTable, SixtyRowsLayOutWithoutOverflow) {
    QString rows;
    // The first row gets no leading comma, so the joined rows form a valid JSON array.
    for (int i = 0; i < 60; ++i) rows += QStringLiteral("%1{\"n\": %2}").arg(i ? "," : "").arg(i);
    TBenchLabel label;
    TKZVData& data = *label.Data();
    data.SetJson(QStringLiteral("{\"m\": [{\"rows\": [%1]}]}").arg(rows));
    data.SetDataSel(QStringLiteral("m"));
    data.SetLinkData(true);
    data.PrepareData();
    auto& table = NewTable(label, 600000);
    table.SetDetail(QStringLiteral("rows"));
    table.AddColumn(QStringLiteral("N"), QStringLiteral("n")).ColumnRow().SetHeight(1);
    table.GetColumn(1)->ColumnRow().SetFontHeight(1);

    table.CalcLayout(true, false);  // 592 design rows of 1 mm
    // The 8 mm head leaves 592 mm for rows of 1 mm. The two further positions are the head's lower
    // edge and the closing one, which lies at the full 600 mm since there is no footer to take up
    // height.
    EXPECT_EQ(table.PosCount(), 2 + 592);
    EXPECT_EQ(table.GetLinePos(table.PosCount() - 1), 600000);

    table.SetDrawState(TKZVDrawState::dsPrint);
    table.UpdateData(true);
    EXPECT_EQ(table.GetColumn(1)->GetLineTxt(62).aTxt, "59");
    // With no title, position 0 is the head's lower edge at 8000, so position 60 is the lower edge
    // of the last row, at 68000.
    EXPECT_EQ(table.GetLinePos(60), 8000 + 60 * 1000);
}

TEST(BaseTable, WrapFlagSurvivesJsonButNotTheBinaryRecord) {
    TBenchLabel label;
    auto& table = NewTable(label);
    table.AddColumn(QStringLiteral("A"), QStringLiteral("a")).ColumnRow().SetWrapText(false);
    const std::string json = JsonOfItem(table);
    // The head cell still wraps, yet no true flag may appear in the text. The head's flag must
    // nevertheless read back as true below.
    EXPECT_EQ(json.find("\"WrapText\": true"), std::string::npos);
    TBenchLabel other;
    EXPECT_FALSE(ReadItemJsonText<TFakeTable>(other, json).GetColumn(1)->ColumnRow().WrapText());
    EXPECT_TRUE(ReadItemJsonText<TFakeTable>(other, json).GetColumn(1)->ColumnHead().WrapText());
    // The binary record does not carry the flag, so the row cell that was set to false comes back
    // as true.
    EXPECT_TRUE(ReadItemBinary<TFakeTable>(other, BinaryOfItem(table)).GetColumn(1)->ColumnRow().WrapText());
}

// The title's height is in the label's unit, as its ascent and descent.
TEST(BaseTable, TitleHeightIsInTheLabelUnitAsItsAscentAndDescent) {
    struct Case {
        TKZVUnits units;
        float height;   // 7.62 mm
        float descent;  // 1.27 mm
    };
    for (const Case& c : {Case{TKZVUnits::unMM, 7.62f, 1.27f}, Case{TKZVUnits::unINCH, 0.3f, 0.05f}}) {
        TBenchLabel label(c.units);
        auto& table = NewTable(label);
        table.Title().SetHeight(c.height);
        EXPECT_EQ(table.Title().BaseHeight(), 7620) << c.height;
        EXPECT_FLOAT_EQ(table.Title().Height(), c.height);
        // The ascent passed in equals the stored height, 7620, so both must convert to the same
        // value in either unit. The descent of 1270 is 1.27 mm or 0.05 inch.
        table.Title().SetBaseSize(0, 7620, 1270, 1.0);
        EXPECT_FLOAT_EQ(table.Title().Ascent(), table.Title().Height());
        EXPECT_FLOAT_EQ(table.Title().Descent(), c.descent);
    }
}

// Its JSON form in inches reads back to the micrometre.
TEST(BaseTable, TitleHeightInTheLabelUnitReadsBackToTheMicrometre) {
    TBenchLabel label(TKZVUnits::unINCH);
    auto& table = NewTable(label);
    table.Title().SetHeight(0.3149f);  // 7998.46 micrometres
    const int32_t height = table.Title().BaseHeight();
    EXPECT_EQ(height, 7998);
    TBenchLabel other(TKZVUnits::unINCH);
    // The JSON needs enough decimals for this to hold: rounded to 0.315 inch, the height would
    // read back as 8001 and not 7998.
    EXPECT_EQ(ReadItemJsonText<TFakeTable>(other, JsonOfItem(table)).Title().BaseHeight(), height);
}

TEST(BaseTable, CellInterlineIsClampedToAFifthAndThree) {
    TBenchLabel label;
    auto& table = NewTable(label);
    TKZVTableCell& cell = table.AddColumn(QString(), QString()).ColumnRow();
    // The two limits themselves are tried as well, to show that 0.2 and 3 are accepted unchanged.
    ExpectClamps([&](float v) { cell.SetInterline(v); }, [&] { return cell.Interline(); },
                 {{0.1f, 0.2f}, {5, 3}, {0.2f, 0.2f}, {3, 3}});
}

}  // namespace
