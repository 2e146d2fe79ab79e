/*
 * Builds label files from one fixture table, loads them and compares what the table reports with
 * what went in. One test goes the other way and matches a saved 2810 record with the fixture's
 * bytes. The others cover the edges of the format: the row colour, which stays out of the file,
 * row heights that leave no rows, and files cut short or given false counts. LoadErrorOf returns
 * an empty string on success, so the tests assert on it before they use the loaded table.
 */
#include "legacy/zvtable.h"
#include "tests/legacy/lab_loading.h"
#include "tests/legacy/legacy_fixture_table.h"
#include "tests/legacy/test_lab.h"

#include <gtest/gtest.h>

namespace {

// Three columns with every field away from its default, one per column.
fixture::Table ThreeColumns() {
    fixture::Table t;
    t.Record.ID = "Table3";
    t.Record.Transparent = false;
    t.GridColor = 0x112233;
    t.GridStyle = 2;
    t.FixedHeight = true;
    t.RowHeight = 700;
    t.TitleBold = true;
    t.TitleUnderline = true;
    t.TitleFontHeight = 600;
    t.TitleHeight = 1200;
    t.TitleBackColor = 0x445566;
    t.TitleFontColor = 0x778899;
    t.TitleAlignment = 1;
    t.DrawTable = 1;
    t.TitleText = QStringLiteral("Stock");
    t.TitleFontName = QStringLiteral("Courier");
    fixture::Column a;
    a.Width = 40;
    a.Title = QStringLiteral("Code");
    a.FieldName = "CODE";
    a.Bold = true;
    a.FontHeight = 350;
    a.Align = 2;
    fixture::Column b;
    b.Width = 30;
    b.Title = QStringLiteral("Price");
    b.FieldName = "PRICE";
    b.Format = "0.00";
    // No other column shows a footer, so this one's height of 900 sets the footer band.
    b.ShowFooter = true;
    b.FooterType = 0;
    b.FooterUnderline = true;  // and not italic: the two are stored underline first
    b.FooterHeight = 900;
    b.FooterFontHeight = 450;
    b.FooterColor = 0xABCDEF;
    b.FooterFontName = "Verdana";
    fixture::Column c;
    c.Width = 30;
    // The title is hidden, so its height of 1000 does not raise the header band above the 800 of
    // the other two.
    c.ShowTitle = false;
    c.Italic = true;
    c.TitleHeight = 1000;
    c.TitleFontHeight = 300;
    c.TitleItalic = true;
    c.TitleAlign = 1;
    c.TitleFontName = "Times";
    c.Color = 0x0000FF;
    t.Columns = {a, b, c};
    return t;
}

}  // namespace

TEST(ZVTableRecord, ReadsTablesOfEachVersion) {
    for (int32_t version : {18, 19, 2810}) {
        SCOPED_TRACE(version);
        TTestLab lab;
        ASSERT_EQ(LoadErrorOf(lab, fixture::OneElementFile(version, ThreeColumns())), QString());
        const TZVTable& t = FirstElement<TZVTable>(lab);
        EXPECT_EQ(t.ID(), QByteArray("Table3"));
        EXPECT_EQ(t.GridColor(), TColor(0x112233));
        // Enums are stored by number, each with its own meaning: 2 is gsVert for the grid but
        // taCenter for an alignment.
        EXPECT_EQ(t.GridStyle(), TZVGridStyle::gsVert);
        EXPECT_TRUE(t.FixedHeight);
        EXPECT_EQ(t.RowHeightHundredths(), 700);
        EXPECT_EQ(t.RowColor(), TColor(0xC0C0C0));
        const TTableTitle& title = t.TableTitle();
        EXPECT_TRUE(title.Visible);
        EXPECT_TRUE(title.Bold);
        EXPECT_FALSE(title.Italic);
        EXPECT_TRUE(title.Underline);
        EXPECT_EQ(title.FontHeight, 600);
        EXPECT_EQ(title.Height, 1200);
        EXPECT_EQ(title.BackColor, TColor(0x445566));
        EXPECT_EQ(title.FontColor, TColor(0x778899));
        EXPECT_EQ(title.Alignment, TAlignment::taRightJustify);
        EXPECT_EQ(t.DrawTable(), TZVDrawTable::dtRows);
        EXPECT_EQ(title.Text, QStringLiteral("Stock"));
        EXPECT_EQ(title.FontName, QStringLiteral("Courier"));
        ASSERT_EQ(t.ColumnCount(), 3);
        const TZVColumn& a = *t.Column(0);
        const TZVColumn& b = *t.Column(1);
        const TZVColumn& c = *t.Column(2);
        EXPECT_EQ(a.Width(), 40);
        EXPECT_EQ(a.Title(), QStringLiteral("Code"));
        EXPECT_EQ(a.MigrateFieldName(), QStringLiteral("CODE"));
        EXPECT_TRUE(a.Bold());
        EXPECT_EQ(a.BodyStyle().FontHeight, 350);
        EXPECT_EQ(a.Align(), TAlignment::taCenter);
        EXPECT_EQ(b.Format(), QStringLiteral("0.00"));
        EXPECT_TRUE(b.ShowFooter());
        EXPECT_EQ(b.FooterType(), TZVFooterType::ftSum);
        EXPECT_TRUE(b.FooterUnderline());
        EXPECT_FALSE(b.FooterItalic());
        EXPECT_EQ(b.FooterHeightHundredths(), 900);
        EXPECT_EQ(b.FooterStyle().FontHeight, 450);
        EXPECT_EQ(b.FooterColor(), TColor(0xABCDEF));
        EXPECT_EQ(b.FooterFontName(), QByteArray("Verdana"));
        EXPECT_FALSE(c.ShowTitle());
        EXPECT_TRUE(c.Italic());
        EXPECT_EQ(c.TitleHeightHundredths(), 1000);
        EXPECT_EQ(c.TitleStyle().FontHeight, 300);
        EXPECT_TRUE(c.TitleItalic());
        EXPECT_EQ(c.TitleAlign(), TAlignment::taRightJustify);
        EXPECT_EQ(c.TitleFontName(), QByteArray("Times"));
        EXPECT_EQ(c.Color(), TColor(0x0000FF));
        // Derived bands: 10000 wide, 7000 along, title 1200, header 800, footer 900.
        EXPECT_EQ(t.HeaderH(), 800);
        EXPECT_EQ(t.FooterH(), 900);
        // 4100 / 700 gives 5 whole rows, and the last 600 stays empty.
        EXPECT_EQ(t.Rows(), (7000 - 1200 - 800 - 900) / 700);
        EXPECT_EQ(c.PosT, 7000);
        EXPECT_EQ(c.ColWidth, 3000);
    }
}

TEST(ZVTableRecord, Version2810WritesBackTheSameBytes) {
    TTestLab lab;
    // The expected record is written without the document around it, because RecordBytes gives the
    // element's bytes alone.
    fixture::Writer expected(2810);
    fixture::ElementRecord(expected, ThreeColumns());
    ASSERT_EQ(LoadErrorOf(lab, fixture::OneElementFile(2810, ThreeColumns())), QString());
    EXPECT_EQ(RecordBytes(FirstElement<TZVTable>(lab)).toHex(), expected.Bytes().toHex());
}

TEST(ZVTableRecord, RowColorIsNotStored) {
    TTestLab lab;
    TZVTable& table = lab.Add(std::make_unique<TZVTable>(lab));
    table.SetRowColor(0x123456);
    TBinaryWriter writer;
    lab.SaveToStream(writer);
    TTestLab other;
    ASSERT_EQ(LoadErrorOf(other, writer.Data()), QString());
    EXPECT_EQ(FirstElement<TZVTable>(other).RowColor(), TColor(0xC0C0C0));
    EXPECT_EQ(FirstElement<TZVTable>(other).ID(), QByteArray("Table1"));
}

// What the file does not hold, no step holds and no save needs.
TEST(ZVTableRecord, TheRowColourRecordsNoStepAndLeavesTheLabelAsSaved) {
    TTestLab lab;
    lab.Add(std::make_unique<TZVTable>(lab));
    TBinaryWriter writer;
    lab.SaveToStream(writer);
    // These two asserts fix the starting point; without them a flag or step left by Add could pass
    // for the work of SetRowColor.
    ASSERT_FALSE(lab.Modified());
    ASSERT_EQ(lab.UndoCount(), 0);
    TZVTable& table = FirstElement<TZVTable>(lab);
    table.SetRowColor(0x123456);
    EXPECT_EQ(table.RowColor(), TColor(0x123456));
    EXPECT_EQ(lab.UndoCount(), 0);
    EXPECT_FALSE(lab.Modified());
    EXPECT_EQ(ZVFileBytes(lab), writer.Data());
}

TEST(ZVTableRecord, ZeroRowHeightLoadsWithoutRows) {
    // The row height divides the 4100 left for rows: 0 would divide by zero and -1000 would give
    // -4 rows. Both must still load, with no rows.
    for (int32_t rowHeight : {0, -1000}) {
        fixture::Table t = ThreeColumns();
        t.RowHeight = rowHeight;
        TTestLab lab;
        ASSERT_EQ(LoadErrorOf(lab, fixture::OneElementFile(2810, t)), QString());
        EXPECT_EQ(FirstElement<TZVTable>(lab).Rows(), 0);
    }
}

TEST(ZVTableRecord, DamageEndsInAnErrorNeverACrash) {
    const QByteArray file = fixture::OneElementFile(2810, ThreeColumns());
    // The cuts start at the table's own record and try each length short of the whole file, so
    // every later field is cut somewhere.
    const qsizetype tableStart = fixture::Document(2810).Bytes().size() + 4;
    TTestLab lab;
    for (qsizetype size = tableStart; size < file.size(); ++size)
        EXPECT_TRUE(IsReadingError(lab, LoadErrorOf(lab, fixture::Truncated(file, size)))) << size;
    fixture::Table none = ThreeColumns();
    none.Columns.clear();
    // Without columns the file ends in the four-byte column count, so its size less 4 is where the
    // count stands, in the full file too. Of the counts tried, 4 is just one more than the three
    // columns stored.
    const qsizetype countAt = fixture::OneElementFile(2810, none).size() - 4;
    for (int32_t count : {-1, 4, 1000000, INT32_MAX})
        EXPECT_TRUE(IsReadingError(lab, LoadErrorOf(lab, fixture::WithInt32(file, countAt, count))));
    // The title's length beyond the bytes left.
    const qsizetype titleAt = tableStart + 1 +
                              fixture::Writer(2810).CommonRecord(ThreeColumns().Record).Bytes().size() + 4 + 1 + 1 + 4 +
                              4 * 1 + 4 * 4 + 1 + 1;
    // Writing the length that should already be there must change nothing, which proves that the
    // sum above lands on it. If the record's layout moves, this fails before the next check can
    // damage some other field.
    ASSERT_EQ(fixture::WithInt32(file, titleAt, 5), file);  // "Stock"
    EXPECT_TRUE(IsReadingError(lab, LoadErrorOf(lab, fixture::WithInt32(file, titleAt, INT32_MAX))));
    // No failed load may leave a half-read table in the label.
    EXPECT_EQ(lab.ElementCount(), 0);
}
