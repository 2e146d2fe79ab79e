/*
 * Exercises a table and its columns in memory. Column widths are percentages: adding, widening,
 * removing and exchanging columns move the shares about, and positions follow from the result.
 * TTableBench builds a table with the widths a test asks for, and the tests then call the setters
 * that rebalance. The remaining tests cover row counts, undo of a title, the field kind taken from
 * a dataset and properties reached through the element registry.
 */
#include "legacy/zvelement_registry.h"
#include "legacy/zvtable.h"
#include "platform/dataset.h"
#include "tests/legacy/test_lab.h"

#include <gtest/gtest.h>

namespace {

// A table 10000 wide and 5000 along its rows, with columns of the given widths.
struct TTableBench {
    explicit TTableBench(std::vector<int32_t> aWidths = {}) {
        Table.P1 = {0, 0};
        Table.P2 = {10000, 5000};
        for (int32_t width : aWidths) {
            auto column = std::make_unique<TZVColumn>(Table);
            // AddColumn keeps a stored width other than 0, so a list such as 40, 30, 30 arrives
            // unchanged.
            column->SetWidthStored(width);
            Table.AddColumn(std::move(column));
        }
    }
    std::vector<int32_t> Widths() const {
        std::vector<int32_t> widths;
        for (int32_t i = 0; i < Table.ColumnCount(); ++i) widths.push_back(Table.Column(i)->Width());
        return widths;
    }

    TTestLab Lab;
    // Lab must stay declared before Table: members are initialised in that order, and the table is
    // created in Lab, which owns it.
    TZVTable& Table = Lab.Add(std::make_unique<TZVTable>(Lab));
};

}  // namespace

TEST(ZVTable, NewTableAndColumnDefaults) {
    TTableBench b;
    EXPECT_EQ(b.Table.ID(), QByteArray("Table1"));
    EXPECT_EQ(b.Table.PenWidthHundredths(), 20);
    EXPECT_EQ(b.Table.GridStyle(), TZVGridStyle::gsBoth);
    EXPECT_EQ(b.Table.RowHeightHundredths(), 1000);
    EXPECT_EQ(b.Table.TitleText(), QStringLiteral("Table Title"));
    const TZVColumn column(b.Table);
    EXPECT_EQ(column.Color(), TColor(0xFFFFFF));
    EXPECT_EQ(column.TitleColor(), TColor(0xFFFFFF));
    EXPECT_EQ(column.FooterColor(), TColor(0xFFFFFF));
    EXPECT_TRUE(column.ShowTitle());
    EXPECT_FALSE(column.ShowFooter());
    for (const TZVCellStyle* style : {&column.BodyStyle(), &column.TitleStyle(), &column.FooterStyle()}) {
        EXPECT_EQ(style->FontName, QByteArray("Arial"));
        EXPECT_EQ(style->FontHeight, 400);
    }
    EXPECT_EQ(column.TitleHeightHundredths(), 800);
    EXPECT_EQ(column.FooterHeightHundredths(), 800);
    EXPECT_EQ(column.FooterType(), TZVFooterType::ftCount);
    EXPECT_EQ(column.FieldKind, TZVFieldKind::fkFloat);
}

TEST(ZVTable, AddedColumnsTakeTheirShareFromTheOthers) {
    // A stored width of 0 leaves the share to AddColumn, which gives a sole column all 100.
    TTableBench b({0});
    EXPECT_EQ(b.Widths(), (std::vector<int32_t>{100}));
    b.Table.AddColumn(std::make_unique<TZVColumn>(b.Table));
    EXPECT_EQ(b.Widths(), (std::vector<int32_t>{90, 10}));
}

TEST(ZVTable, WidthTakesFromTheNextColumnsDownToFive) {
    struct Case {
        std::vector<int32_t> Before;
        int32_t Column, Value;
        std::vector<int32_t> After;
    };
    // In the first case column 0 needs 30 more: the next column gives 25 and stops at 5, the third
    // gives the other 5. In the next two the others can give only 50 together, so 40 ends at 90
    // however much is asked. A sole column has no other to trade with and stays at 100.
    const Case cases[] = {
        {{40, 30, 30}, 0, 70, {70, 5, 25}},
        {{40, 30, 30}, 0, 99, {90, 5, 5}},
        {{40, 30, 30}, 0, 150, {90, 5, 5}},
        {{40, 30, 30}, 2, 20, {50, 30, 20}},  // a shrinking column gives to the first above 5
        {{5, 5, 90}, 2, 95, {5, 5, 90}},      // the others are at 5: nothing to take
        {{90, 5, 5}, 1, 1, {90, 5, 5}},       // at least 5
        {{100}, 0, 150, {100}},
        {{100}, 0, 40, {100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Column << " := " << c.Value);
        TTableBench b(c.Before);
        ASSERT_EQ(b.Widths(), c.Before);
        b.Table.Column(c.Column)->SetWidth(c.Value);
        EXPECT_EQ(b.Widths(), c.After);
    }
}

TEST(ZVTable, GrowthBeyondWhatTheOthersHaveIsDropped) {
    TTableBench b({80, 10, 10});
    // The stored setter does not rebalance, so the widths now add up to 91. Growing column 0 by 10
    // finds a single point to take, from the third column; the other nine are dropped and the sum
    // is 100 again.
    b.Table.Column(1)->SetWidthStored(5);
    b.Table.Column(2)->SetWidthStored(6);
    b.Table.Column(0)->SetWidth(90);
    EXPECT_EQ(b.Widths(), (std::vector<int32_t>{90, 5, 5}));
}

TEST(ZVTable, RemovedWidthGoesToTheFirstColumn) {
    TTableBench b({50, 30, 20});
    b.Table.RemoveColumn(1);
    EXPECT_EQ(b.Widths(), (std::vector<int32_t>{80, 20}));
    // There is no column 5, so this call changes nothing.
    b.Table.RemoveColumn(5);
    b.Table.ExchangeColumns(0, 1);
    EXPECT_EQ(b.Widths(), (std::vector<int32_t>{20, 80}));
    EXPECT_EQ(b.Table.Column(1)->PosT, 2000);
}

TEST(ZVTable, ColumnPositionsRoundAndTheLastTakesTheRest) {
    TTableBench b({33, 33, 34});
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(b.Table.Column(i)->PosT, 3300 * i);
        // The last column takes what the others leave, 10000 - 2 * 3300, so the columns end at the
        // table's edge.
        EXPECT_EQ(b.Table.Column(i)->ColWidth, i == 2 ? 3400 : 3300);
    }
    b.Table.SetAngle(90);  // the width now runs along Y: 5000
    EXPECT_EQ(b.Table.Column(1)->PosT, 1650);
    EXPECT_EQ(b.Table.Column(2)->ColWidth, 1700);
}

TEST(ZVTable, RowsFitBetweenTheBands) {
    TTableBench b({100});
    EXPECT_EQ(b.Table.HeaderH(), 800);
    EXPECT_FALSE(b.Table.FooterVisible());
    EXPECT_EQ(b.Table.Rows(), 3);  // (5000 - 1000 - 800) div 1000
    b.Table.Column(0)->SetShowFooter(true);
    // The footer takes 800 and leaves 2400 for rows; hiding the title below gives back 1000, so
    // three fit again.
    EXPECT_EQ(b.Table.Rows(), 2);
    b.Table.SetTitleVisible(false);
    EXPECT_EQ(b.Table.Rows(), 3);
    b.Table.SetRowHeight(0);
    EXPECT_EQ(b.Table.Rows(), 0);
}

TEST(ZVTable, TitleChangesByCaseAndRecordsUndo) {
    TTableBench b({100});
    TZVColumn& column = *b.Table.Column(0);
    column.SetTitle(QStringLiteral("Code"));
    const int32_t undo = b.Lab.UndoCount();
    column.SetTitle(QStringLiteral("Code"));
    EXPECT_EQ(b.Lab.UndoCount(), undo);
    column.SetTitle(QStringLiteral("CODE"));
    EXPECT_EQ(column.Title(), QStringLiteral("CODE"));
    EXPECT_EQ(b.Lab.UndoCount(), undo + 1);
    column.SetTitleHeight(column.TitleHeight());  // the height it holds
    EXPECT_EQ(b.Lab.UndoCount(), undo + 1);
    b.Lab.UndoRedo(TZVURAction::urUndo);
    ASSERT_EQ(b.Table.ColumnCount(), 1);
    // The column is fetched from the table again, because the reference taken before the undo may
    // no longer be the one the table holds.
    EXPECT_EQ(b.Table.Column(0)->Title(), QStringLiteral("Code"));
}

TEST(ZVTable, FieldNameTakesItsKindFromTheDetailField) {
    TTestLab lab;
    TMemDataSet detail;
    detail.SetName(QStringLiteral("Lines"));
    detail.AddField(QStringLiteral("QTY"), TFieldType::ftInteger);
    detail.AddField(QStringLiteral("DAY"), TFieldType::ftDate);
    detail.AddField(QStringLiteral("NAME"), TFieldType::ftString);
    lab.SetDetail(&detail);
    lab.SetLinkData(true);
    TZVTable& table = lab.Add(std::make_unique<TZVTable>(lab));
    TZVColumn& column = table.AddColumn(std::make_unique<TZVColumn>(table));
    column.SetFieldName(QStringLiteral("QTY"));
    EXPECT_EQ(column.FieldKind, TZVFieldKind::fkNumber);
    // Finding the field's kind leaves the dataset closed.
    EXPECT_FALSE(detail.Active());
    column.SetFieldName(QStringLiteral("DAY"));
    EXPECT_EQ(column.FieldKind, TZVFieldKind::fkTime);
    column.SetFieldName(QStringLiteral("NAME"));
    // A string field does not change the kind, so fkTime stays from DAY while the name moves on.
    EXPECT_EQ(column.FieldKind, TZVFieldKind::fkTime);
    EXPECT_EQ(column.MigrateFieldName(), QStringLiteral("NAME"));
    EXPECT_EQ(column.FieldName(), QStringLiteral("NAME"));
    // The dataset is declared after the label and so destroyed first; the label has to let go of
    // it before that.
    lab.SetDetail(nullptr);
    EXPECT_EQ(column.FieldName(), QStringLiteral("-"));
}

TEST(ZVTable, TableAndLayoutPublishTheirProperties) {
    TTestLab lab;
    struct Case {
        TZVEle Code;
        const char* Name;
        QVariant Value;
    };
    const Case cases[] = {
        {TZVEle::deLayout, "ColCount", 3},     {TZVEle::deLayout, "EqualRows", false},
        {TZVEle::deTable, "RowHeight", 12.5f}, {TZVEle::deTable, "TitleText", QStringLiteral("Stock")},
        {TZVEle::deTable, "GridStyle", 2},     {TZVEle::deTable, "TitleVisible", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TZVElementClass* elementClass = ZVElementClasses().Find(uint8_t(c.Code));
        ASSERT_NE(elementClass, nullptr);
        TZVElement& element = lab.AddElement(elementClass->Create(lab), false);
        element.P2 = {10000, 5000};
        EXPECT_EQ(element.ElementType(), c.Code);
        for (const char* common : {"ID", "X1", "Y2", "PenWidth", "EleAlign"})
            EXPECT_NE(ZVFindProperty(*elementClass, QLatin1String(common)), nullptr) << common;
        const TZVPropInfo* property = ZVFindProperty(*elementClass, QLatin1String(c.Name));
        ASSERT_NE(property, nullptr);
        property->Set(element, c.Value);
        // 12.5 has an exact float value, so the round trip can be tested for equality.
        EXPECT_EQ(property->Get(element), c.Value);
    }
}
