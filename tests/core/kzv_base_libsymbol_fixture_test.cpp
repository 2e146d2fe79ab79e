/*
 * Compares the writer and the reader of a library symbol's base part, and of a library header,
 * with hand-written bytes rather than with each other. Each test fills an object through its
 * setters and compares the written bytes as hex text, then reads the same constant into a second
 * object and checks its getters. A field moved in both directions at once would still pass a round
 * trip, but fails here.
 */
#include "core/kzv_base_library.h"
#include "core/kzv_base_libsymbol.h"

#include "tests/core/record_helpers.h"
#include "tests/core/test_symbol.h"

#include <gtest/gtest.h>

// Hand-written records of a library symbol's base part and of a symbol library's header.
namespace {

// Strings carry a one-byte length and numbers are little-endian: 25400 is 0x6338, stored as 38 63
// 00 00. The insert point of 1 by 0.5 inch is kept in micrometres, whatever the symbol's unit.
const QByteArray kSymbolRecord = HexBytes({
    "01 00",                    // version 1
    "03 7b 47 7d",              // GUID "{G}"
    "05 41 72 72 6f 77",        // name "Arrow"
    "04 46 6c 6f 77",           // category "Flow"
    "01 6e",                    // note "n"
    "01",                       // active true
    "01 00",                    // units unINCH
    "00",                       // not-draw-scale false
    "38 63 00 00",              // insert X 25400 µm
    "9c 31 00 00",              // insert Y 12700 µm
    "02 00",                    // link count 2
    "e8 03 00 00 30 f8 ff ff",  // link 1: 1000, -2000 µm
    "03 00 00 00 04 00 00 00",  // link 2: 3, 4 µm
});

const QByteArray kLibraryHeader = HexBytes({
    "b8 0b 00 00",     // file version 3000
    "04 46 6c 6f 77",  // category "Flow"
});

}  // namespace

TEST(KZVBaseLibSymbolFixture, RecordHasTheFieldsInFileOrder) {
    TTestSymbol written(QStringLiteral("{G}"));
    written.SetName(QStringLiteral("Arrow"));
    written.SetCategory(QStringLiteral("Flow"));
    written.SetNote(QStringLiteral("n"));
    written.SetActive(true);
    written.SetUnits(TKZVUnits::unINCH);
    written.SetInsertX(1.0f);
    written.SetInsertY(0.5f);
    // The integer overload takes micrometres as they are; -2000 becomes the two's complement bytes
    // 30 f8 ff ff.
    written.AddLink(int32_t{1000}, int32_t{-2000});
    written.AddLink(int32_t{3}, int32_t{4});
    EXPECT_EQ(BinaryOf(written).toHex(' '), kSymbolRecord.toHex(' '));

    TTestSymbol read;
    TBinaryReader reader(kSymbolRecord);
    read.ReadData(reader);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(read.Version(), 1);
    EXPECT_EQ(read.Guid(), QStringLiteral("{G}"));
    EXPECT_EQ(read.Name(), QStringLiteral("Arrow"));
    EXPECT_EQ(read.Category(), QStringLiteral("Flow"));
    EXPECT_EQ(read.Note(), QStringLiteral("n"));
    EXPECT_TRUE(read.Active());
    EXPECT_EQ(read.Units(), TKZVUnits::unINCH);
    EXPECT_FALSE(read.NotDrawScale());
    EXPECT_EQ(read.BInsertX(), 25400);
    EXPECT_EQ(read.BInsertY(), 12700);
    ASSERT_EQ(read.NumLinks(), 2);
    EXPECT_EQ(read.GetLink(1).bX, 1000);
    EXPECT_EQ(read.GetLink(1).bY, -2000);
    EXPECT_EQ(read.GetLink(2).bX, 3);
    EXPECT_EQ(read.GetLink(2).bY, 4);
}

TEST(KZVBaseLibraryFixture, HeaderIsTheVersionThenTheCategory) {
    TKZVBaseLibrary written;
    written.SetCategory(QStringLiteral("Flow"));
    TBinaryWriter writer;
    written.WriteHeader(writer);
    EXPECT_EQ(writer.Data().toHex(' '), kLibraryHeader.toHex(' '));

    TBinaryReader reader(kLibraryHeader);
    TKZVBaseLibrary read;
    // The caller consumes the four version bytes and passes the value on, so ReadHeader starts at
    // the category.
    read.ReadHeader(reader.ReadInt32(), reader);
    EXPECT_EQ(read.Category(), QStringLiteral("Flow"));
    EXPECT_TRUE(reader.AtEnd());
}
