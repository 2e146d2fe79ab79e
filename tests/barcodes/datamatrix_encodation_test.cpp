#include "barcodes/kzv_datamatrix_encodation.h"
#include "barcodes/kzv_datamatrix_lookahead.h"

#include "platform/exceptions.h"
#include "tests/barcodes/text_bytes.h"

#include <gtest/gtest.h>

#include <random>

TEST(DataMatrixEncodation, KnownCodewords) {
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
        TECC200Shape shape;
        int size;
        std::vector<uint8_t> words;
    };
    const TECC200Shape square = TECC200Shape::ecc200_Square;
    const std::vector<Case> cases{
        {"empty: pad 129, then randomised pads", {}, square, 1, {129, 175, 70}},
        {"digit pairs", TextBytes("123456"), square, 1, {142, 164, 186}},
        {"upper shift", {200}, square, 1, {235, 73, 129}},
        {"single letter", TextBytes("A"), square, 1, {66, 129, 70}},
        {"rectangle", TextBytes("AB"), TECC200Shape::ecc200_Rectangle, 25, {66, 67, 129, 220, 115}},
    };
    for (const auto& c : cases) {
        const TECC200Codewords result = ECC200Encode(c.data, TECC200Size::ecc200_Autosize, c.shape);
        EXPECT_EQ(result.Size, c.size) << c.name;
        EXPECT_EQ(result.Words, c.words) << c.name;
    }
}

TEST(DataMatrixEncodation, BinaryRunBecomesOneRandomisedBase256Field) {
    const TECC200Codewords result =
        ECC200Encode(std::vector<uint8_t>(10, 200), TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Square);
    EXPECT_EQ(result.Size, 4);  // 16x16: 12 code words
    // Latch 231, then the length 10 and ten bytes 200, each randomised by its position.
    const std::vector<uint8_t> expected{231, 54, 137, 31, 180, 74, 224, 117, 11, 160, 54, 204};
    EXPECT_EQ(result.Words, expected);
}

TEST(DataMatrixEncodation, LongestBase256FieldTakesTwoLengthWords) {
    // 1555 bytes: lengths 1555 div 250 + 249 = 255 and 1555 mod 250 = 55, randomised at positions 2 and 3.
    const TECC200Codewords result =
        ECC200Encode(std::vector<uint8_t>(1555, 200), TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Square);
    EXPECT_EQ(result.Size, static_cast<int>(TECC200Size::ecc200_144x144));
    ASSERT_EQ(result.Words.size(), 1558u);
    EXPECT_EQ(result.Words[0], 231);
    EXPECT_EQ(result.Words[1], 43);
    EXPECT_EQ(result.Words[2], 248);
}

TEST(DataMatrixEncodation, RequestedSizeWinsOverShape) {
    const TECC200Codewords result =
        ECC200Encode(TextBytes("AB"), TECC200Size::ecc200_12x26, TECC200Shape::ecc200_Square);
    EXPECT_EQ(result.Size, static_cast<int>(TECC200Size::ecc200_12x26));
    EXPECT_EQ(result.Words.size(), 16u);
}

TEST(DataMatrixEncodation, FailuresRaiseTheirTexts) {
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
        TECC200Size size;
        TECC200Shape shape;
        QString message;
    };
    const QString makeCodeword = QStringLiteral("MakeCodeword Error");
    const std::vector<Case> cases{
        {"requested size too small", TextBytes("ABCD"), TECC200Size::ecc200_10x10, TECC200Shape::ecc200_Square,
         makeCodeword},
        {"more than 1558 words", std::vector<uint8_t>(1559, 'A'), TECC200Size::ecc200_Autosize,
         TECC200Shape::ecc200_Square, makeCodeword},
        {"more than 49 words for rectangles", std::vector<uint8_t>(50, 'A'), TECC200Size::ecc200_Autosize,
         TECC200Shape::ecc200_Rectangle, makeCodeword},
        {"a long text far beyond any symbol", std::vector<uint8_t>(100000, 'A'), TECC200Size::ecc200_Autosize,
         TECC200Shape::ecc200_Square, makeCodeword},
        {"size ordinal outside the table", TextBytes("A"), static_cast<TECC200Size>(99), TECC200Shape::ecc200_Square,
         makeCodeword},
        {"Base256 field of 1556 bytes", std::vector<uint8_t>(1556, 200), TECC200Size::ecc200_Autosize,
         TECC200Shape::ecc200_Square, QStringLiteral("Base256_Encode Error")},
    };
    for (const auto& c : cases) {
        try {
            ECC200Encode(c.data, c.size, c.shape);
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message) << c.name;
        }
    }
}

TEST(DataMatrixEncodation, LargestSquareTakesExactly1558Words) {
    const auto full =
        ECC200Encode(std::vector<uint8_t>(1558, 'A'), TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Square);
    EXPECT_EQ(full.Size, static_cast<int>(TECC200Size::ecc200_144x144));
    EXPECT_EQ(full.Words.size(), 1558u);
}

// The encoder skips the look-ahead where only bytes below 128 follow; this is why.
TEST(DataMatrixEncodation, LookAheadFromAsciiChoosesBase256OnlyForHighBytes) {
    std::mt19937 random(7);
    const std::string alphabets[] = {"0123456789", "ABC xyz 09", "~`{|}!#$%&()\x01\x1F\x7F", "*>\r ABC123"};
    for (int trial = 0; trial < 2000; ++trial) {
        const std::string& alphabet = alphabets[trial % 4];
        std::vector<uint8_t> data(1 + random() % 60);
        for (auto& c : data)
            c = static_cast<uint8_t>(trial % 5 == 4 ? random() % 128 : alphabet[random() % alphabet.size()]);
        for (size_t start = 0; start < data.size(); ++start)
            ASSERT_NE(ECC200LookAhead(data, start, TECC200Mode::emASCII), TECC200Mode::emBase256) << trial;
    }
    const std::vector<uint8_t> high{'a', 0xE9, 0xE9, 0xE9, 0xE9, 0xE9, 0xE9};
    EXPECT_EQ(ECC200LookAhead(high, 0, TECC200Mode::emASCII), TECC200Mode::emBase256);
}
