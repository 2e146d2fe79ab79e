/*
 * Checks the binary writer and reader against each other and against fixed bytes. A shared table
 * of sample values is written to one stream, read back in the same order, cut at each possible
 * length, and mutated at random. Other tests pin down the byte order, the length prefixes, the
 * error texts and the refusal of lengths or counts that the remaining data cannot hold. The common
 * rule is that bad input ends in EReadError with the position still inside the data.
 */
#include "platform/binary_stream.h"
#include "platform/exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>

namespace {

// One kind of value: how to write a sample and how to read it back.
struct Kind {
    // Shown in the failure trace, so a failing read can be matched to its row in the table.
    const char* name;
    // The writer and reader lambdas must handle exactly the same bytes, because the round trip
    // joins the rows in one stream and a leftover byte would shift each later row.
    std::function<void(TBinaryWriter&)> write;
    std::function<void(TBinaryReader&)> read;
};

// Built once on first use and shared by the round trip, truncation and fuzz tests, so a new row is
// covered by all three.
const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"Int8", [](TBinaryWriter& w) { w.WriteInt8(-5); }, [](TBinaryReader& r) { EXPECT_EQ(r.ReadInt8(), -5); }},
        {"Byte", [](TBinaryWriter& w) { w.WriteByte(250); }, [](TBinaryReader& r) { EXPECT_EQ(r.ReadByte(), 250); }},
        {"Int16", [](TBinaryWriter& w) { w.WriteInt16(-12345); },
         [](TBinaryReader& r) { EXPECT_EQ(r.ReadInt16(), -12345); }},
        {"UInt16", [](TBinaryWriter& w) { w.WriteUInt16(65000); },
         [](TBinaryReader& r) { EXPECT_EQ(r.ReadUInt16(), 65000); }},
        {"Int32", [](TBinaryWriter& w) { w.WriteInt32(std::numeric_limits<int32_t>::min()); },
         [](TBinaryReader& r) { EXPECT_EQ(r.ReadInt32(), std::numeric_limits<int32_t>::min()); }},
        {"UInt32", [](TBinaryWriter& w) { w.WriteUInt32(0xFF1A2B3Cu); },
         [](TBinaryReader& r) { EXPECT_EQ(r.ReadUInt32(), 0xFF1A2B3Cu); }},
        {"Int64", [](TBinaryWriter& w) { w.WriteInt64(-1234567890123456789); },
         [](TBinaryReader& r) { EXPECT_EQ(r.ReadInt64(), -1234567890123456789); }},
        {"UInt64", [](TBinaryWriter& w) { w.WriteUInt64(std::numeric_limits<uint64_t>::max()); },
         [](TBinaryReader& r) { EXPECT_EQ(r.ReadUInt64(), std::numeric_limits<uint64_t>::max()); }},
        {"Single", [](TBinaryWriter& w) { w.WriteSingle(12.3f); },
         [](TBinaryReader& r) { EXPECT_EQ(r.ReadSingle(), 12.3f); }},
        {"Double", [](TBinaryWriter& w) { w.WriteDouble(-0.1); },
         [](TBinaryReader& r) { EXPECT_EQ(r.ReadDouble(), -0.1); }},
        {"Boolean", [](TBinaryWriter& w) { w.WriteBoolean(true); },
         [](TBinaryReader& r) { EXPECT_TRUE(r.ReadBoolean()); }},
        {"Bytes", [](TBinaryWriter& w) { w.WriteBytes("\x01\x02\x03"); },
         [](TBinaryReader& r) { EXPECT_EQ(r.ReadBytes(3), QByteArray("\x01\x02\x03")); }},
        {"String", [](TBinaryWriter& w) { w.WriteString(QStringLiteral("Año €")); },
         [](TBinaryReader& r) { EXPECT_EQ(r.ReadString(), QStringLiteral("Año €")); }},
        {"WideString", [](TBinaryWriter& w) { w.WriteWideString(QStringLiteral("Wide ü")); },
         [](TBinaryReader& r) { EXPECT_EQ(r.ReadWideString(), QStringLiteral("Wide ü")); }},
        {"AnsiString", [](TBinaryWriter& w) { w.WriteAnsiString("Ansi\xE9"); },
         [](TBinaryReader& r) { EXPECT_EQ(r.ReadAnsiString(), QByteArray("Ansi\xE9")); }},
        {"Count", [](TBinaryWriter& w) { w.WriteInt32(2), w.WriteInt16(7), w.WriteInt16(8); },
         [](TBinaryReader& r) {
             // The count is followed by two Int16 items, and ReadCount is told that an item takes
             // 2 bytes. With the stream cut to 7 bytes, 3 remain after the count, less than 2 * 2,
             // so the count itself is refused.
             EXPECT_EQ(r.ReadCount("points", 2), 2);
             // Skips the two items, 2 * 2 bytes, so that the reader stops where this row ends.
             r.ReadBytes(4);
         }},
    };
    return kinds;
}

// Gives the bytes of one row alone, so the truncation test can cut inside that value without a
// neighbour supplying the lost bytes.
QByteArray Written(const Kind& kind) {
    TBinaryWriter w;
    kind.write(w);
    return w.Data();
}

}  // namespace

TEST(BinaryStream, EveryKindRoundTrips) {
    TBinaryWriter w;
    for (const Kind& k : Kinds()) k.write(w);
    TBinaryReader r(w.Data());
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        k.read(r);
    }
    // Matching values are not enough: this also catches bytes that were written but not read.
    EXPECT_TRUE(r.AtEnd());
}

TEST(BinaryStream, EveryTruncationOfEveryKindRaisesReadError) {
    for (const Kind& k : Kinds()) {
        const QByteArray full = Written(k);
        // Stops one short of the full size, because the uncut data reads without error. An Int32
        // is tried with 0, 1, 2 and 3 bytes.
        for (qsizetype length = 0; length < full.size(); ++length) {
            SCOPED_TRACE(std::string(k.name) + " cut to " + std::to_string(length));
            TBinaryReader r(full.left(length));
            EXPECT_THROW(k.read(r), EReadError);
            // A failed read may not leave the position past the end, or later arithmetic on the
            // remaining bytes would go wrong.
            EXPECT_LE(r.Position(), r.Size());
        }
    }
}

// The offset in the message is where the failed value starts, not where the data ran out. In the
// first case an Int64 and an Int32 use bytes 0 to 11, and the next Int32 finds only 2 of its 4
// bytes, so 12 is named and not 14.
TEST(BinaryStream, ErrorNamesTheValueAndTheOffset) {
    struct Case {
        std::function<void(TBinaryReader&)> read;
        const char* message;
    };
    const Case cases[] = {
        {[](TBinaryReader& r) { r.ReadInt64(), r.ReadInt32(), r.ReadInt32(); },
         "Unexpected end of data reading Int32 at offset 12"},
        {[](TBinaryReader& r) { r.ReadBytes(12), r.ReadCount("points"); },
         "Unexpected end of data reading points at offset 12"},
        {[](TBinaryReader& r) { r.ReadBytes(10), r.ReadCount("points", 2); },
         "Implausible count 5 reading points at offset 10"},
        {[](TBinaryReader& r) { r.ReadBytes(13), r.ReadWideString(); },
         "Unexpected end of data reading WideString character count at offset 13"},
    };
    for (const Case& c : cases) {
        QByteArray data(14, '\0');
        // Byte 10 is the low byte of the count read at offset 10, which makes it 5. Nothing
        // remains after its 4 bytes, so 5 items of 2 bytes are implausible. The other cases fail
        // for lack of bytes and do not depend on this value.
        data[10] = 5;
        TBinaryReader r(data);
        try {
            c.read(r);
            // Reached only when the read did not throw; without it a silent success would pass the
            // test.
            ADD_FAILURE() << c.message << ": no error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.message));
        }
    }
}

// The low byte comes first: 0x01020304 is stored as 04 03 02 01, and 0xA1B2 as B2 A1.
TEST(BinaryStream, IsLittleEndian) {
    TBinaryWriter w;
    w.WriteInt32(0x01020304);
    w.WriteUInt16(0xA1B2);
    EXPECT_EQ(w.Data(), QByteArray("\x04\x03\x02\x01\xB2\xA1", 6));
}

// A length prefix byte carries 7 bits, so the prefix grows at 128 and again at 16384. The samples
// of 127, 128 and 70000 characters therefore need one, two and three prefix bytes.
TEST(BinaryStream, StringsRoundTripAtTheirLimits) {
    const QString samples[] = {
        QString(),
        QStringLiteral("plain"),
        QStringLiteral("ñandú € ∑"),
        QString::fromUcs4(U"\U0001F600 surrogate pair \U00010348"),
        QString(127, u'x'),    // longest one-byte length
        QString(128, u'y'),    // shortest two-byte length
        QString(70000, u'z'),  // three-byte length
    };
    for (const QString& s : samples) {
        // Only the first 20 characters go into the trace, to keep the message for the
        // 70000-character sample short.
        SCOPED_TRACE(s.left(20).toStdString());
        TBinaryWriter w;
        w.WriteString(s);
        w.WriteWideString(s);
        w.WriteAnsiString(s.toLatin1());
        TBinaryReader r(w.Data());
        EXPECT_EQ(r.ReadString(), s);
        EXPECT_EQ(r.ReadWideString(), s);
        // toLatin1 loses characters outside Latin-1, so the bytes are compared with the converted
        // sample and not with the original string.
        EXPECT_EQ(r.ReadAnsiString(), s.toLatin1());
        EXPECT_TRUE(r.AtEnd());
    }
}

TEST(BinaryStream, SevenBitLengthsUseFewestBytes) {
    struct Case {
        qsizetype length;
        QByteArray prefix;
    };
    // The low 7 bits come first, with the top bit set while more follow. 300 is 2 * 128 + 44, so
    // it becomes 44 + 0x80 = 0xAC, then 0x02. The zero prefix needs an explicit size, because
    // QByteArray would otherwise stop at the zero byte.
    const Case cases[] = {
        {0, QByteArray("\x00", 1)},    {127, QByteArray("\x7F")},           {128, QByteArray("\x80\x01")},
        {300, QByteArray("\xAC\x02")}, {16384, QByteArray("\x80\x80\x01")},
    };
    for (const Case& c : cases) {
        TBinaryWriter w;
        w.WriteString(QString(c.length, u'a'));
        EXPECT_EQ(w.Data().left(c.prefix.size()), c.prefix) << c.length;
        // Each 'a' takes one byte, so the total shows that no byte is added beyond the prefix and
        // the text.
        EXPECT_EQ(w.Size(), c.prefix.size() + c.length);
    }
}

// Each row breaks one rule of a length or a count. Literals are split after a hex escape because a
// following letter from a to f would be taken as part of it, and data with zero bytes gives its
// size so that it is not cut short.
TEST(BinaryStream, ImplausibleLengthsAndCountsRaiseReadError) {
    struct Case {
        const char* what;
        QByteArray data;
        std::function<void(TBinaryReader&)> read;
    };
    // The prefix must be the shortest form and fit in 32 bits. 80 00 is zero spelled in two bytes,
    // and a fifth byte of 1F carries bits beyond the 32nd. With 0F it is a valid 32-bit number,
    // refused because the data is far shorter.
    const auto readString = [](TBinaryReader& r) { r.ReadString(); };
    // A wide string holds a 32-bit character count, then a seven-bit byte count that must be twice
    // as large. In the huge case 0x7FFFFFFF characters and 0xFFFFFFFE bytes agree, so only the
    // comparison with the remaining data can refuse them.
    const auto readWide = [](TBinaryReader& r) { r.ReadWideString(); };
    const auto readAnsi = [](TBinaryReader& r) { r.ReadAnsiString(); };
    // clang-format off
    const Case cases[] = {
        {"length past the end", QByteArray("\x05" "abc"), readString},
        {"overlong zero", QByteArray("\x80\x00", 2), readString},
        {"overlong length", QByteArray("\x81\x00" "a", 3), readString},
        {"six-byte length", QByteArray("\x80\x80\x80\x80\x80\x01"), readString},
        {"length over 32 bits", QByteArray("\xFF\xFF\xFF\xFF\x1F"), readString},
        {"4 GiB length", QByteArray("\xFF\xFF\xFF\xFF\x0F"), readString},
        {"negative character count", QByteArray("\xFF\xFF\xFF\xFF\x02" "a\0", 7), readWide},
        {"byte count not twice the characters", QByteArray("\x02\0\0\0\x03" "a\0b", 8), readWide},
        {"characters past the end", QByteArray("\x10\0\0\0\x20" "a\0", 7), readWide},
        {"huge character count", QByteArray("\xFF\xFF\xFF\x7F\xFE\xFF\xFF\xFF\x0F", 9), readWide},
        {"negative byte count", QByteArray("\xFE\xFF\xFF\xFF" "ab", 6), readAnsi},
        {"byte count past the end", QByteArray("\x09\0\0\0" "ab", 6), readAnsi},
        {"negative count", QByteArray("\xFF\xFF\xFF\xFF"), [](TBinaryReader& r) { r.ReadCount("items"); }},
        {"count past the end", QByteArray("\x03\0\0\0" "abcdefgh", 12),
         [](TBinaryReader& r) { r.ReadCount("items", 4); }},
        {"negative byte read", QByteArray("abc"), [](TBinaryReader& r) { r.ReadBytes(-1); }},
        {"seek past the end", QByteArray("abc"), [](TBinaryReader& r) { r.Seek(4); }},
    };
    // clang-format on
    for (const Case& c : cases) {
        TBinaryReader r(c.data);
        EXPECT_THROW(c.read(r), EReadError) << c.what;
    }
}

// A zero character count ends the value after 4 bytes. A reader that still expected a byte count
// here would consume the first byte of the next value.
TEST(BinaryStream, EmptyWideStringHasNoByteCount) {
    TBinaryWriter w;
    w.WriteWideString(QString());
    EXPECT_EQ(w.Data(), QByteArray(4, '\0'));
}

TEST(BinaryStream, CountThatFitsIsAccepted) {
    // Two items of 4 bytes need exactly the 8 bytes that remain, the largest count the data
    // allows; three items over the same 8 bytes are refused in the test above.
    TBinaryReader r(
        QByteArray("\x02\0\0\0"
                   "abcdefgh",
                   12));
    EXPECT_EQ(r.ReadCount("items", 4), 2);
}

// Random and mutated streams read with a random mix of kinds: each run ends at
// the end of data or with EReadError, never with another error.
TEST(BinaryStream, FuzzedStreamsRaiseOnlyReadError) {
    // A valid stream of all kinds is the base for mutation, so that many reads get past the first
    // length check before they meet a changed byte.
    TBinaryWriter sample;
    for (const Kind& k : Kinds()) k.write(sample);
    using Read = void (*)(TBinaryReader&, uint32_t);
    // The second argument is a random number that picks a byte count of 0 to 7 or an item size of
    // 0 to 8, so zero sizes are tried too. Reads that need no size ignore it.
    const Read reads[] = {
        [](TBinaryReader& r, uint32_t) { r.ReadInt8(); },
        [](TBinaryReader& r, uint32_t) { r.ReadInt16(); },
        [](TBinaryReader& r, uint32_t) { r.ReadUInt32(); },
        [](TBinaryReader& r, uint32_t) { r.ReadInt64(); },
        [](TBinaryReader& r, uint32_t) { r.ReadSingle(); },
        [](TBinaryReader& r, uint32_t) { r.ReadDouble(); },
        [](TBinaryReader& r, uint32_t) { r.ReadBoolean(); },
        [](TBinaryReader& r, uint32_t n) { r.ReadBytes(qint64(n % 8)); },
        [](TBinaryReader& r, uint32_t) { r.ReadString(); },
        [](TBinaryReader& r, uint32_t) { r.ReadWideString(); },
        [](TBinaryReader& r, uint32_t) { r.ReadAnsiString(); },
        [](TBinaryReader& r, uint32_t n) { r.ReadCount("items", qint64(n % 9)); },
    };
    // The seed alone decides the run, so a failure can be repeated.
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
        std::mt19937 random(seed);
        QByteArray data = sample.Data();
        // Each third seed uses pure noise of 0 to 63 bytes; the other seeds damage the valid
        // sample.
        if (seed % 3 == 0) {
            data = QByteArray(qsizetype(random() % 64), '\0');
            for (char& b : data) b = char(random());
        } else {
            // Overwrites 1 to 6 bytes, as n starts between 0 and 5 and zero still runs. This comes
            // before the truncation, which may leave no bytes and would make the modulo divide by
            // zero.
            for (int n = int(random() % 6); n >= 0; --n)
                data[qsizetype(random() % uint32_t(data.size()))] = char(random());
            // The + 1 makes the full length possible as well as zero.
            data.truncate(qsizetype(random() % uint32_t(data.size() + 1)));
        }
        TBinaryReader r(data);
        try {
            // A read of zero bytes does not advance, so the loop relies on later random picks to
            // reach the end or to throw.
            while (!r.AtEnd()) {
                reads[random() % std::size(reads)](r, random());
                ASSERT_LE(r.Position(), r.Size());
            }
        } catch (const EReadError&) {
            EXPECT_LE(r.Position(), r.Size());
        }
    }
}
