/*
 * Writes a symbol from one lab to bytes, checks the end of that record against hand-written
 * fields, then loads the same bytes into a second lab and compares values and bytes.
 */
#include "legacy/zvsymbol.h"
#include "tests/legacy/lab_loading.h"
#include "tests/legacy/legacy_fixture.h"
#include "tests/legacy/test_lab.h"
#include "tests/platform/qstring_printer.h"

#include <gtest/gtest.h>

TEST(ZVSymbolRecord, FieldsCloseTheRecordAndLoadBack) {
    TTestLab lab;
    TZVSymbol& symbol = lab.Add(std::make_unique<TZVSymbol>(lab));
    symbol.SetCharacter(QChar(0x2665));
    symbol.SetBold(true);
    symbol.SetNumber(12);
    const QByteArray record = RecordBytes(symbol);
    // Integers are little-endian: 65 26 reads as 0x2665, which is 9829, and 9829 / 240 truncates
    // to 40.
    const QByteArray fields = QByteArray::fromHex(
        "6526"        // WCaracter U+2665
        "01"          // Bold
        "28000000"    // StartChar 0x2665 div 240 = 40
        "00000000"    // EndChar
        "0c000000");  // Number 12
    // Stops here on an empty record, on which front() below must not be called.
    ASSERT_GT(record.size(), fields.size());
    EXPECT_EQ(record.right(fields.size()).toHex(), fields.toHex());
    EXPECT_EQ(record.front(), char(5));  // deSymbol

    fixture::Writer w = fixture::Document(2810);
    w.I32(1);
    TTestLab again;
    LoadLab(again, w.Bytes() + record);
    const TZVSymbol& loaded = FirstElement<TZVSymbol>(again);
    EXPECT_EQ(loaded.Character(), QChar(0x2665));
    EXPECT_TRUE(loaded.Bold());
    EXPECT_EQ(loaded.Number(), 12);
    EXPECT_EQ(loaded.StartChar(), 40u);
    // Also covers the leading bytes that the tail comparison skips.
    EXPECT_EQ(RecordBytes(loaded), record);
}
