/*
 * Pins the counter's stored forms to a binary record and a JSON text written out by hand, so that
 * a writer and reader changed in the same wrong way still fail. Set and Expect carry the same
 * eight values as the two constants. Each test compares what a counter filled by Set writes, then
 * reads the constant into a second counter and checks it with Expect.
 */
#include "core/kzv_base_counter.h"

#include "tests/core/fake_label_owner.h"
#include "tests/core/record_helpers.h"

#include <gtest/gtest.h>

// Hand-written record of a counter; the last value needs more than 32 bits.
namespace {

// Integers are little-endian: 5000000000 is 0x12A05F200, stored as 00 f2 05 2a 01 and three zero
// bytes. Strings start with a length byte.
const QByteArray kCounterRecord = HexBytes({
    "02 4e 6f",                 // Name "No"
    "0a 00 00 00 00 00 00 00",  // NumFrom 10
    "00 f2 05 2a 01 00 00 00",  // NumTo 5000000000
    "05 00 00 00",              // Step 5
    "02 00",                    // Repetition 2
    "03 30 30 30",              // Format "000"
    "02 41 2d",                 // TextBefore "A-"
    "01 2f",                    // TextAfter "/"
});

constexpr const char* kCounterJson = R"({
  "Name": "No", "NumFrom": 10, "NumTo": 5000000000, "Step": 5, "Repeat": 2,
  "Format": "000", "Before": "A-", "After": "/"
})";

void Set(TKZVCounter& c) {
    c.Name = QStringLiteral("No");
    c.SetNumTo(5000000000);
    c.SetNumFrom(10);
    c.SetStep(5);
    c.SetRepetition(2);
    c.Format = QStringLiteral("000");
    c.TextBefore = QStringLiteral("A-");
    c.TextAfter = QStringLiteral("/");
}

void Expect(const TKZVCounter& c) {
    EXPECT_EQ(c.Name, QStringLiteral("No"));
    EXPECT_EQ(c.NumFrom(), 10);
    EXPECT_EQ(c.NumTo(), 5000000000);
    EXPECT_EQ(c.Step(), 5);
    EXPECT_EQ(c.Repetition(), 2);
    EXPECT_EQ(c.Format, QStringLiteral("000"));
    EXPECT_EQ(c.TextBefore, QStringLiteral("A-"));
    EXPECT_EQ(c.TextAfter, QStringLiteral("/"));
}

}  // namespace

TEST(KZVCounterFixture, RecordHasTheFieldsInFileOrder) {
    TFakeLabelOwner owner;
    TKZVCounter& written = TKZVCounter::Create(owner);
    Set(written);
    // Compared as spaced hex so that a mismatch prints readable bytes.
    EXPECT_EQ(BinaryOf(written).toHex(' '), kCounterRecord.toHex(' '));

    TKZVCounter& read = TKZVCounter::Create(owner);
    ReadBinary(read, kCounterRecord);
    Expect(read);
}

TEST(KZVCounterFixture, JsonHasTheKeysInFileOrder) {
    TFakeLabelOwner owner;
    TKZVCounter& written = TKZVCounter::Create(owner);
    Set(written);
    EXPECT_EQ(TextOf(ElementJsonOf(written)), JsonText(kCounterJson));

    TKZVCounter& read = TKZVCounter::Create(owner);
    read.ReadJson(3000, KZVJson::Parse(kCounterJson));
    Expect(read);
}
