/*
 * Compares the records written by a table title, a paragraph and a column's row cell with
 * expectations spelled out by hand. The first two tests check raw bytes, the third compact JSON
 * text. Each builds its item on a bench label of its own and sets little more than the property
 * under test, so the remaining fields show the defaults.
 */
#include "tests/core/record_helpers.h"
#include "tests/items/item_bench.h"

#include <gtest/gtest.h>

// Record layouts written out by hand, field by field.

namespace {

TEST(ItemFixtures, TitleBinaryRecord) {
    TBenchLabel label;
    TFakeTable table(label);
    table.Title().SetText(QStringLiteral("T"));
    TBinaryWriter writer;
    table.Title().WriteData(writer);
    // Numbers are stored low byte first: 8000 is 0x1F40 and appears as 40 1f 00 00. Strings carry
    // their length in front, so the text "T" is 01 54.
    EXPECT_EQ(writer.Data().toHex(),
              QByteArray("00"            // visible
                         "401f0000"      // height 8000
                         "70170000"      // font height 6000
                         "00"            // fill
                         "ffffffff"      // back colour
                         "00000000"      // bold, italic, underline, strikeout
                         "05417269616c"  // "Arial"
                         "000000ff"      // font colour
                         "0000"          // haLeft
                         "0000"          // vaTop
                         "0000803f"      // interline 1.0
                         "0154"));       // "T"
}

TEST(ItemFixtures, ParagraphLayoutClosesItsRecord) {
    TBenchLabel label;
    TFakePara para(label);
    para.SetLines({{1, 5, 100, -200}});
    const QByteArray record = BinaryOfItem(para);
    // The layout ends the record, and one line takes 4 + 4 + 4 + 8 + 8 = 28 bytes. The offsets are
    // signed 64-bit values, which is why -200 fills its upper bytes with ff.
    EXPECT_EQ(record.right(28).toHex(),
              QByteArray("01000000"             // one line
                         "01000000"             // from character 1
                         "05000000"             // 5 characters
                         "6400000000000000"     // X offset 100
                         "38ffffffffffffff"));  // Y offset -200
}

TEST(ItemFixtures, RowCellJsonWritesWrapOnlyWhenOff) {
    TBenchLabel label;
    TFakeTable table(label);
    TKZVColumn& column = table.AddColumn(QStringLiteral("Qty"), QStringLiteral("qty"));
    column.ColumnRow().SetWrapText(false);
    const TJson cell = WrittenObject([&](TJsonWriter& w) { column.ColumnRow().WriteJson(w); });
    // Comparing the dumped text rather than the parsed object also pins the order of the members,
    // with WrapText last.
    EXPECT_EQ(KZVJson::Dump(cell, -1).toStdString(),
              R"({"Height":8,"HorzAlign":0,"VertAlign":1,"FillBackground":false,)"
              R"("BackColor":{"R":255,"G":255,"B":255,"A":255},"Gradient":0,)"
              R"("GradColor":{"R":255,"G":255,"B":255,"A":255},)"
              R"("Font":{"Name":"Arial","Bold":false,"Italic":false,"Underline":false,"Strikeout":false,)"
              R"("FontHeight":6,"FontColor":{"R":0,"G":0,"B":0,"A":255}},)"
              R"("Text":"Qty","Interline":1,"WrapText":false})");
}

}  // namespace
