/*
 * Loads layout records built by the fixture writer and checks both directions: the fields read
 * into TZVLayout, and the bytes it writes back. The same three by two layout serves the reading,
 * writing and damage tests. Its last column and last row have no divider of their own, so three
 * columns are stored as two dividers and two rows as one.
 */
#include "legacy/zvlayout.h"
#include "tests/legacy/lab_loading.h"
#include "tests/legacy/legacy_fixture_table.h"
#include "tests/legacy/test_lab.h"

#include <gtest/gtest.h>

namespace {

// The points are all zero; what places a divider is its span, the width or height of the column or
// row before it.
fixture::Divider DividerOf(int32_t aSpan, int32_t aPenWidth, int32_t aColor, bool aPrint) {
    fixture::Divider d{fixture::Points(0, 0, 0, 0), aSpan};
    d.Record.PenWidth = aPenWidth;
    d.Record.Color = aColor;
    d.Record.Print = aPrint;
    return d;
}

// Three columns of 3000, 2500 and the rest; two rows of 1500 and the rest.
fixture::Layout ThreeByTwo() {
    fixture::Layout l;
    l.Record.ID = "Layout7";
    l.EqualCols = false;
    l.Columns = {DividerOf(3000, 30, 0xFF0000, false), DividerOf(2500, 10, 0, true)};
    l.Rows = {DividerOf(1500, 50, 0x00FF00, true)};
    return l;
}

}  // namespace

TEST(ZVLayoutRecord, ReadsDividersOfEachVersion) {
    for (int32_t version : {19, 2810}) {
        SCOPED_TRACE(version);
        TTestLab lab;
        ASSERT_EQ(LoadErrorOf(lab, fixture::OneElementFile(version, ThreeByTwo())), QString());
        TZVLayout& layout = FirstElement<TZVLayout>(lab);
        EXPECT_EQ(layout.LayoutNumber(), 1);
        EXPECT_EQ(layout.ID(), QByteArray("Layout7"));
        EXPECT_EQ(layout.ColCount(), 3);
        EXPECT_EQ(layout.RowCount(), 2);
        EXPECT_FALSE(layout.EqualCols());
        EXPECT_TRUE(layout.EqualRows());
        // Dividers are asked for from 1, so 0 and the number of the last column both give null.
        EXPECT_EQ(layout.GetColumn(0), nullptr);
        EXPECT_EQ(layout.GetColumn(3), nullptr);
        ASSERT_NE(layout.GetColumn(2), nullptr);
        ASSERT_NE(layout.GetRow(1), nullptr);
        EXPECT_EQ(layout.GetRow(2), nullptr);
        // Spans stand as stored; the common records scale their tenths.
        EXPECT_EQ(layout.GetColumn(1)->Span(), 3000);
        EXPECT_EQ(layout.GetColumn(2)->Span(), 2500);
        EXPECT_EQ(layout.GetRow(1)->Span(), 1500);
        EXPECT_EQ(layout.GetColumn(1)->PenWidthHundredths(), 30);
        EXPECT_EQ(layout.GetRow(1)->PenWidthHundredths(), 50);
        EXPECT_EQ(layout.GetColumn(1)->Color(), TColor(0xFF0000));
        EXPECT_FALSE(layout.GetColumn(1)->Print());
        // Index counts from 0, one less than the number passed to GetColumn.
        EXPECT_EQ(layout.GetColumn(2)->Index(), 1);
        EXPECT_EQ(layout.GetColumn(2)->Layout(), &layout);
        EXPECT_EQ(layout.GetRow(1)->IDLayout, 1);
        // The layout starts at (1000, 1000). Column 1 begins at 1000 + 3000 = 4000 and ends 2500
        // further at 6500; row 1 begins at 1000 + 1500 = 2500 and takes the rest down to 6000.
        EXPECT_EQ(layout.CellRect(1, 1), (TZVIntRect{4000, 2500, 6500, 6000}));
        EXPECT_EQ(layout.CellRect(2, 0), (TZVIntRect{6500, 1000, 11000, 2500}));
        EXPECT_TRUE(layout.Elements().empty());
    }
}

TEST(ZVLayoutRecord, FieldsFollowTheCommonRecord) {
    TTestLab lab;
    const fixture::Layout l = ThreeByTwo();
    ASSERT_EQ(LoadErrorOf(lab, fixture::OneElementFile(2810, l)), QString());
    fixture::Writer expected(2810);
    expected.U8(12).CommonRecord(l.Record);
    // The flag for rows is written ahead of the one for columns, although the column dividers come
    // before the row dividers.
    expected.U8(1);   // EqualRows
    expected.U8(0);   // EqualCols
    expected.I32(2);  // column dividers
    expected.CommonRecord(l.Columns[0].Record).I32(3000);
    expected.CommonRecord(l.Columns[1].Record).I32(2500);
    expected.I32(1);  // row dividers
    expected.CommonRecord(l.Rows[0].Record).I32(1500);
    EXPECT_EQ(RecordBytes(FirstElement<TZVLayout>(lab)).toHex(), expected.Bytes().toHex());
}

TEST(ZVLayoutRecord, LayoutsOfAFileAreNumberedAfresh) {
    fixture::Writer w = fixture::Document(2810);
    w.I32(2);
    fixture::ElementRecord(w, fixture::Layout{});
    fixture::ElementRecord(w, fixture::Layout{});
    TTestLab lab;
    // The second load goes into the same lab; a count carried over from the first would number the
    // layouts 3 and 4.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(LoadErrorOf(lab, w.Bytes()), QString());
        EXPECT_EQ(lab.GetElement(1)->LayoutNumber(), 1);
        EXPECT_EQ(lab.GetElement(2)->LayoutNumber(), 2);
        EXPECT_EQ(lab.FindLayout(2), lab.GetElement(2));
        EXPECT_EQ(lab.FindLayout(3), nullptr);
    }
}

TEST(ZVLayoutRecord, DamageEndsInAnErrorNeverACrash) {
    const QByteArray file = fixture::OneElementFile(2810, ThreeByTwo());
    // The 4 bytes are the element count, so the cuts start right after a whole count and fall
    // inside the layout's record.
    const qsizetype layoutStart = fixture::Document(2810).Bytes().size() + 4;
    TTestLab lab;
    for (qsizetype size = layoutStart; size < file.size(); ++size)
        EXPECT_TRUE(IsReadingError(lab, LoadErrorOf(lab, fixture::Truncated(file, size)))) << size;
    // A huge divider count, checked against the bytes left.
    fixture::Writer head = fixture::Document(2810);
    // Repeats what stands before the column divider count. Just its length is used, as the offset
    // at which the count is overwritten.
    head.I32(1).U8(12).CommonRecord(ThreeByTwo().Record).U8(1).U8(1);
    for (int32_t count : {-1, 1000000, INT32_MAX})
        EXPECT_TRUE(IsReadingError(lab, LoadErrorOf(lab, fixture::WithInt32(file, head.Bytes().size(), count))));
    EXPECT_EQ(lab.ElementCount(), 0);
}
