#include "component/kzv_vcl.h"
#include "component/kzv_vcl_table.h"
#include "component/kzv_vcl_types_calc.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_measure.h"
#include "items/kzv_base_column.h"
#include "platform/text_measurer.h"
#include "tests/core/test_label.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Row cells: font 2 mm (each character 0.9 mm on the fixed measurer), rows
// 4 mm, paddings 1 mm across and 0.5 mm down; header 5 mm in a 3 mm font. The
// table is 80 mm wide and 50 mm high, two columns of 40 mm: 38 mm of text, 42 characters.
class TableLayout : public ::testing::Test {
protected:
    void SetUp() override { TKZVCalc::SetMeasurer(&fMeasurer); }
    void TearDown() override { TKZVCalc::SetMeasurer(nullptr); }

    // A record per row of the texts of the two columns.
    TKZVTable& Table(const QList<QStringList>& aRows, bool aWrapFirst) {
        QString rows;
        for (const QStringList& r : aRows)
            rows += QStringLiteral("%1{\"t\": \"%2\", \"n\": \"%3\"}").arg(rows.isEmpty() ? "" : ",", r[0], r[1]);
        fLabel = std::make_unique<TKZorvek>();
        TKZVData& data = *fLabel->Data();
        data.SetJson(QStringLiteral("{\"m\": [{\"rows\": [%1]}]}").arg(rows));
        data.SetDataSel(QStringLiteral("m"));
        data.SetLinkData(true);
        data.PrepareData();
        auto& table = *fLabel->NewItem<TKZVTable>(false);
        SetPoints(table, {{10000, 10000}, {90000, 60000}});
        table.SetDetail(QStringLiteral("rows"));
        table.SetPaddingX(1);
        table.SetPaddingY(0.5f);
        for (const char* field : {"t", "n"}) {
            TKZVColumn& column = table.AddColumn(QString::fromLatin1(field), QString::fromLatin1(field));
            column.ColumnHead().SetHeight(5);
            column.ColumnHead().SetFontHeight(3);
            column.ColumnRow().SetHeight(4);
            column.ColumnRow().SetFontHeight(2);
            column.ColumnRow().SetWrapText(false);
        }
        table.GetColumn(1)->ColumnRow().SetWrapText(aWrapFirst);
        return table;
    }

    static void Print(TKZVTable& aTable) {
        aTable.SetDrawState(TKZVDrawState::dsPrint);
        aTable.UpdateData(true);
    }

    TFixedTextMeasurer fMeasurer;
    std::unique_ptr<TKZorvek> fLabel;
};

}  // namespace

// A wrapped cell is as tall as its lines and both paddings; a row is as tall as its tallest cell, so that the
// cells of the next row start under all of them.
TEST_F(TableLayout, AWrappedRowIsAsTallAsItsLines) {
    const QString word = QStringLiteral("aaaaaaaaa");  // four words and three spaces fit a line
    QStringList words;
    for (int i = 0; i < 12; ++i) words << word;
    TKZVTable& table =
        Table({{words.join(u' '), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("2")}}, true);
    Print(table);

    ASSERT_EQ(table.PrintCount(), 2);
    const TKZVRowCol row = table.GetColumn(1)->GetLineTxt(3);
    ASSERT_EQ(row.aLines.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(row.aLines[k].txF, 1 + 40 * k) << k;
        EXPECT_EQ(row.aLines[k].bX, 1000) << k;
        EXPECT_EQ(row.aLines[k].bY, 500 + 2000 * k) << k;
    }
    EXPECT_EQ(row.aHeight, 3 * 2000 + 2 * 500);
    EXPECT_EQ(table.GetColumn(2)->GetLineTxt(3).aHeight, 4000);  // not wrapped: the row height
    EXPECT_EQ(table.GetLinePos(0), 5000);                        // the header
    EXPECT_EQ(table.GetLinePos(1), 5000 + 7000);
    // The second row's wrapped cell needs 3 mm, the other one 4 mm.
    EXPECT_EQ(table.GetColumn(1)->GetLineTxt(4).aHeight, 2000 + 2 * 500);
    EXPECT_EQ(table.GetLinePos(2), 5000 + 7000 + 4000);
}

// Rows that do not fit are not printed: the print count is the number of rows that fitted, with or without a title;
// a footer goes to the table's bottom.
TEST_F(TableLayout, RowsStopWhereTheTableIsFull) {
    struct Case {
        bool title, footer;
        int32_t fitted;
    } cases[] = {
        {false, false, 11},  // 45 mm under the header
        {true, false, 9},    // less the 8 mm title
        {false, true, 10},   // less the 5 mm footer
        {true, true, 8},
    };
    for (const Case& c : cases) {
        QList<QStringList> rows;
        for (int i = 0; i < 20; ++i) rows << QStringList{QString::number(i), QString::number(i)};
        TKZVTable& table = Table(rows, false);
        table.Title().SetVisible(c.title);
        table.Title().SetFontHeight(4);
        if (c.footer) {
            TKZVColumnFooter& foot = table.GetColumn(2)->ColumnFoot();
            foot.SetFooter(TKZVFooter::foCount);
            foot.SetHeight(5);
            foot.SetFontHeight(2);
        }
        Print(table);
        EXPECT_EQ(table.PrintCount(), c.fitted) << c.title << c.footer;
        const int32_t top = (c.title ? 8000 : 0) + 5000;
        const int32_t last = c.fitted + (c.title ? 1 : 0);
        EXPECT_EQ(table.GetLinePos(last), top + 4000 * c.fitted) << c.title << c.footer;
        if (c.footer) {
            EXPECT_EQ(table.GetLinePos(last + 1), 50000 - 5000);
            EXPECT_EQ(table.GetLinePos(last + 2), 50000);
        }
    }
}

// A loaded table has its title, header and sample row wrapped and its fonts measured.
TEST_F(TableLayout, ALoadedTableMeasuresItsCells) {
    TKZVTable& table = Table({}, true);
    table.Title().SetVisible(true);
    table.Title().SetFontHeight(4);
    table.Title().SetText(QStringLiteral("Stock"));
    for (int form = 0; form < 2; ++form) {
        TKZorvek read;
        if (form == 0)
            read.LoadBinary(fLabel->SaveBinary());
        else
            read.LoadJson(fLabel->GetJsonString(false).toUtf8());
        const auto* loaded = dynamic_cast<const TKZVTable*>(read.GetItem(1));
        ASSERT_NE(loaded, nullptr);
        ASSERT_EQ(loaded->Title().Lines().size(), 1u) << form;
        EXPECT_EQ(loaded->Title().Lines()[0].txT, 5) << form;
        EXPECT_EQ(loaded->Title().BaseAscent(), 4000 * 4 / 5) << form;
        const TKZVColumn& column = *loaded->GetColumn(2);
        const TKZVRowCol head = column.GetLineTxt(0);
        EXPECT_EQ(head.aTxt, QStringLiteral("n")) << form;
        EXPECT_EQ(head.aType, TKZVRowType::rwHead) << form;
        ASSERT_EQ(head.aLines.size(), 1u) << form;
        const TKZVRowCol sample = column.GetLineTxt(1);
        EXPECT_EQ(sample.aTxt, QStringLiteral("Col-02")) << form;
        ASSERT_EQ(sample.aLines.size(), 1u) << form;
        EXPECT_EQ(sample.aLines[0].bX, 1000) << form;
        EXPECT_EQ(sample.aLines[0].bY, 500) << form;
        EXPECT_EQ(column.AscFont(1), 3000 * 4 / 5) << form;
        EXPECT_EQ(column.AscFont(2), 2000 * 4 / 5) << form;
        EXPECT_DOUBLE_EQ(column.RatFont(2), 2000.0 / (2000 + 2000 / 9)) << form;
    }
}

// A table that may grow places every printed row under the one before, also past its own height.
TEST_F(TableLayout, AGrowingTablePrintsPastItsOwnHeight) {
    QList<QStringList> rows;
    for (int i = 0; i < 14; ++i) rows << QStringList{QString::number(i), QString::number(i)};
    TKZVTable& table = Table(rows, false);
    fLabel->Measure().SetLabelSizeMM(100, 150);
    table.SetFixedSize(false);
    TKZVColumnFooter& foot = table.GetColumn(2)->ColumnFoot();
    foot.SetFooter(TKZVFooter::foCount);
    foot.SetHeight(8);
    foot.SetFontHeight(2);
    Print(table);
    ASSERT_EQ(table.PrintCount(), 14);
    for (int32_t p = 1; p <= 14; ++p) EXPECT_EQ(table.GetLinePos(p), 5000 + 4000 * p) << p;
    EXPECT_EQ(table.GetLinePos(15), 5000 + 4000 * 14 + 8000);  // the footer under the last row
}
