#include "barcodes/kzv_pdf417.h"
#include "barcodes/kzv_pdf417_compaction.h"

#include "platform/exceptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The data words (from index 1) that a text compacts to.
std::vector<int> Words(const QByteArray& text, TPdf417Variant variant = TPdf417Variant::pvCurrent) {
    TCodeWords words{};
    const int32_t used = Pdf417Compact(words, text, variant);
    return std::vector<int>(words.begin() + 1, words.begin() + used);
}

struct Case {
    const char* name;
    QByteArray text;
    std::vector<int> words;
};

void ExpectWords(const std::vector<Case>& cases, TPdf417Variant variant) {
    for (const auto& c : cases) EXPECT_EQ(Words(c.text, variant), c.words) << c.name;
}

// 6 bytes as a big-endian number, in base 900.
std::vector<int> Base900(const std::vector<uint8_t>& six) {
    uint64_t n = 0;
    for (const uint8_t b : six) n = n * 256 + b;
    std::vector<int> digits(5);
    for (int i = 4; i >= 0; --i, n /= 900) digits[static_cast<size_t>(i)] = static_cast<int>(n % 900);
    return digits;
}

}  // namespace

TEST(Pdf417Compaction, TextSubModesLatchesAndShifts) {
    ExpectWords(
        {
            {"upper case without a latch", "ABC", {0 * 30 + 1, 2 * 30 + 29}},
            {"latch to lower, shift for one capital", "abCde", {810, 57, 63, 149}},
            {"shift test looks past the next character", "abCDe", {810, 57, 87, 94}},
            {"13 digits and a letter stay text (latch to mixed)",
             "1234567890123A",
             {28 * 30 + 1, 2 * 30 + 3, 4 * 30 + 5, 6 * 30 + 7, 8 * 30 + 9, 0 * 30 + 1, 2 * 30 + 3, 28 * 30 + 0}},
            {"text alone, digits included, 14 digits",
             "12345678901234",
             {28 * 30 + 1, 2 * 30 + 3, 4 * 30 + 5, 6 * 30 + 7, 8 * 30 + 9, 0 * 30 + 1, 2 * 30 + 3, 4 * 30 + 29}},
        },
        TPdf417Variant::pvCurrent);
}

TEST(Pdf417Compaction, NumericAndByteRuns) {
    ExpectWords(
        {
            {"one character goes to byte compaction", "A", {901, 65}},
            {"14 digits then a last letter", "12345678901234A", {902, 171, 209, 269, 12, 434, 901, 65}},
            {"digits then letters return to text", "12345678901234AB", {902, 171, 209, 269, 12, 434, 900, 1}},
            {"44 digits give 15 words",
             QByteArray(44, '9') + "A",
             {902, 874, 223, 532, 264, 888, 236, 358, 185, 93, 795, 72, 289, 146, 822, 199, 901, 65}},
        },
        TPdf417Variant::pvCurrent);
}

TEST(Pdf417Compaction, Escapes) {
    ExpectWords(
        {
            {"ECI 3", "\\G000003", {927, 3}},
            {"ECI 1000", "\\G001000", {926, 0, 100}},
            {"ECI 811799", "\\G811799", {925, 899}},
            {"half word closed before an ECI", "A\\G000003", {0 * 30 + 29, 927, 3}},
            {"two backslashes are one", "\\\\", {29 * 30 + 5}},
            {"a last backslash is itself", "A\\", {0 * 30 + 29, 5 * 30 + 29}},
            {"byte escape of a letter", "\\066C", {1 * 30 + 2}},
            {"hexadecimal escape of a letter", "\\x42C", {1 * 30 + 2}},
            {"code-word escape, then a byte shift", "\\C913\\200", {913, 913, 200}},
            {"escaped byte without text value: byte shift", "AB\\200", {1, 913, 200}},
            {"signed hexadecimal escape is malformed: 0", "AB\\x-1", {1, 913, 0}},
            {"hexadecimal escape with a blank is malformed: 0", "AB\\x F", {1, 913, 0}},
        },
        TPdf417Variant::pvCurrent);
}

TEST(Pdf417Compaction, LegacyKeepsEveryByte) {
    const std::vector<uint8_t> six(6, 200);
    std::vector<int> sixWords{924};
    for (const int d : Base900(six)) sixWords.push_back(d);
    std::vector<int> sevenWords{901};
    for (const int d : Base900(six)) sevenWords.push_back(d);
    sevenWords.push_back(200);
    ExpectWords(
        {
            {"six bytes of 200", QByteArray(6, char(200)), sixWords},
            {"seven bytes of 200", QByteArray(7, char(200)), sevenWords},
            {"text run then a high byte: the byte leaves text compaction",
             QByteArray("ABCDEF") + char(200) + "GH",
             {1, 2 * 30 + 3, 4 * 30 + 5, 901, 200, 900, 6 * 30 + 7}},
        },
        TPdf417Variant::pvLegacy);
    EXPECT_EQ(TPDF417::GetValid(QByteArray("A\x01\xC8~\x7F", 5)), "A~");
}

TEST(Pdf417Compaction, BytesToBase900) {
    const std::vector<std::vector<uint8_t>> inputs{
        {0, 0, 0, 0, 0, 0}, {255, 255, 255, 255, 255, 255}, {1, 2, 3, 4, 5, 6}};
    for (const auto& in : inputs) {
        std::array<int32_t, 5> a{};
        TPDF417::BytesToBase900(in.data(), a);
        EXPECT_EQ(std::vector<int>(a.begin(), a.end()), Base900(in));
    }
}

TEST(Pdf417Compaction, OutOfRangeInputRaises) {
    struct RangeCase {
        const char* name;
        QByteArray text;
        TPdf417Variant variant;
    };
    const std::vector<RangeCase> cases{
        {"code-word escape above 928", "AB\\C999", TPdf417Variant::pvCurrent},
        {"byte escape above 255", "AB\\999", TPdf417Variant::pvCurrent},
        {"legacy: escaped byte without text value", "AB\\200", TPdf417Variant::pvLegacy},
        {"legacy: code-word escape of 128 or more", "AB\\C900", TPdf417Variant::pvLegacy},
        {"more than 2700 words", QByteArray(8000, '7'), TPdf417Variant::pvCurrent},
        {"legacy: more than 2700 words", QByteArray(4000, char(200)), TPdf417Variant::pvLegacy},
    };
    for (const auto& c : cases) EXPECT_THROW(Words(c.text, c.variant), ERangeError) << c.name;
    EXPECT_THROW(Words("\\G00x003"), EConvertError);
}

TEST(Pdf417Compaction, CurrentEncodeKeepsPrintableBytesOnly) {
    TCodeWords words{};
    words.fill(900);
    int32_t used = 0;
    EXPECT_FALSE(TPDF417::Encode(words, QByteArray("\x01\x7F\xC8", 3), used));
    EXPECT_EQ(used, 1);
    EXPECT_EQ(words[1], 900);
    EXPECT_TRUE(TPDF417::Encode(words,
                                QByteArray("A\x01"
                                           "BC",
                                           4),
                                used));
    EXPECT_EQ(used, 3);
    EXPECT_EQ(std::vector<int>(words.begin() + 1, words.begin() + used), Words("ABC"));
}
