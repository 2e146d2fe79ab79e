#include "barcodes/kzv_qrcode_encoder.h"
#include "barcodes/kzv_qrcode_mask.h"
#include "barcodes/kzv_qrcode_matrix.h"
#include "barcodes/kzv_qrcode_version.h"
#include "tests/barcodes/qr_image.h"
#include "tests/barcodes/qr_test_helpers.h"

#include <gtest/gtest.h>

#include <bitset>

using namespace KZVQRCode;
using QrTest::Level;

namespace {

// Art of the built matrix with the cells that `expected` marks '.' (data) blanked out.
std::string FunctionPatternArt(const TByteMatrix& matrix, const std::string& expected) {
    std::string art = QrTest::ToArt(matrix);
    for (size_t i = 0; i < art.size() && i < expected.size(); ++i)
        if (expected[i] == '.') art[i] = '.';
    return art;
}

}  // namespace

TEST(QrMatrix, FormatWordsMatchTheStandard) {
    struct Case {
        int levelBits, mask;
        const char* word;
    };
    const Case cases[] = {
        {1, 0, "111011111000100"}, {1, 1, "111001011110011"}, {1, 2, "111110110101010"}, {1, 3, "111100010011101"},
        {1, 4, "110011000101111"}, {1, 5, "110001100011000"}, {1, 6, "110110001000001"}, {1, 7, "110100101110110"},
        {0, 5, "100000011001110"},  // ISO/IEC 18004 annex C example: M, mask 101
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(std::bitset<15>(TMatrixUtil::FormatInformation(Level(c.levelBits), c.mask)).to_string(), c.word);
    }
    EXPECT_EQ(TMatrixUtil::FormatInformation(Level(1), 8), -1);
    EXPECT_EQ(TMatrixUtil::FormatInformation(Level(1), -1), -1);
}

TEST(QrMatrix, VersionWordsMatchTheStandard) {
    struct Case {
        int version;
        const char* word;
    };
    const Case cases[] = {{7, "000111110010010100"}, {8, "001000010110111100"}, {40, "101000110001101001"}};
    for (const Case& c : cases)
        EXPECT_EQ(std::bitset<18>(TMatrixUtil::VersionInformation(c.version)).to_string(), c.word);
}

TEST(QrMatrix, Version1FunctionPatternsWithLevelLMask0) {
    const std::string expected =
        "XXXXXXX  .... XXXXXXX\n"
        "X     X  .... X     X\n"
        "X XXX X X.... X XXX X\n"
        "X XXX X  .... X XXX X\n"
        "X XXX X  .... X XXX X\n"
        "X     X  .... X     X\n"
        "XXXXXXX X X X XXXXXXX\n"
        "        X....        \n"
        "XXX XXXXX....XX   X  \n"
        "...... ..............\n"
        "......X..............\n"
        "...... ..............\n"
        "......X..............\n"
        "        X............\n"
        "XXXXXXX X............\n"
        "X     X X............\n"
        "X XXX X X............\n"
        "X XXX X  ............\n"
        "X XXX X X............\n"
        "X     X X............\n"
        "XXXXXXX X............\n";
    TEncoder encoder;
    const TCodewords codewords = encoder.MakeCodewords("01234567", 0, Level(1));
    TByteMatrix matrix(21, 21);
    TMatrixUtil util;
    util.BuildMatrix(codewords.Bits, Level(1), 1, 0, matrix);
    EXPECT_FALSE(util.MatrixUtilError());
    EXPECT_EQ(FunctionPatternArt(matrix, expected), expected);
}

TEST(QrMatrix, AlignmentPatternsSkipTheFinderCorners) {
    struct Case {
        int version;
        std::vector<std::pair<int, int>> centres;
    };
    const Case cases[] = {
        {2, {{18, 18}}},
        {7, {{22, 6}, {6, 22}, {22, 22}, {38, 22}, {22, 38}, {38, 38}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const int size = 4 * c.version + 17;
        TByteMatrix matrix(size, size);
        TMatrixUtil().BuildMatrix(TBitArray(), Level(1), c.version, 0, matrix);
        int found = 0;
        for (int y = 2; y < size - 2; ++y)
            for (int x = 2; x < size - 2; ++x) {
                bool pattern = true;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int ring = std::max(std::abs(dx), std::abs(dy));
                        pattern = pattern && matrix.Get(x + dx, y + dy) == (ring != 1 ? 1 : 0);
                    }
                if (!pattern) continue;
                ++found;
                EXPECT_NE(std::find(c.centres.begin(), c.centres.end(), std::make_pair(x, y)), c.centres.end())
                    << x << "," << y;
            }
        // Masked empty data is a checkerboard and forms no such pattern.
        EXPECT_EQ(found, static_cast<int>(c.centres.size()));
    }
}

TEST(QrMatrix, VersionInformationAppearsInBothCorners) {
    const int size = 4 * 7 + 17;
    TByteMatrix matrix(size, size);
    TMatrixUtil().BuildMatrix(TBitArray(), Level(1), 7, 3, matrix);
    const int word = TMatrixUtil::VersionInformation(7);
    for (int bit = 0; bit < 18; ++bit) {
        const int dark = (word >> bit) & 1;
        EXPECT_EQ(matrix.Get(bit / 3, size - 11 + bit % 3), dark);
        EXPECT_EQ(matrix.Get(size - 11 + bit % 3, bit / 3), dark);
    }
}

TEST(QrMatrix, LeftOverDataBitsSetTheErrorFlag) {
    TBitArray bits;
    for (int i = 0; i < 26; ++i) bits.AppendBits(0xA5, 8);  // 208 bits: exactly version 1
    TByteMatrix matrix(21, 21);
    TMatrixUtil exact;
    exact.BuildMatrix(bits, Level(1), 1, 2, matrix);
    EXPECT_FALSE(exact.MatrixUtilError());

    bits.AppendBit(true);
    TMatrixUtil overfull;
    overfull.BuildMatrix(bits, Level(1), 1, 2, matrix);
    EXPECT_TRUE(overfull.MatrixUtilError());
}

TEST(QrMatrix, Version2RemainderBitsAreLightBeforeMasking) {
    // 44 codewords fill 352 of the 359 data modules.
    TBitArray bits;
    for (int i = 0; i < 44; ++i) bits.AppendBits(0xFF, 8);
    for (int mask = 0; mask < 8; ++mask) {
        SCOPED_TRACE(mask);
        TByteMatrix matrix(25, 25);
        TMatrixUtil util;
        util.BuildFunctionPatterns(Level(1), 2, mask, matrix);
        const std::vector<TDataModule> modules = TMatrixUtil::DataModules(matrix);
        ASSERT_EQ(modules.size(), 359u);
        util.BuildMatrix(bits, Level(1), 2, mask, matrix);
        EXPECT_FALSE(util.MatrixUtilError());
        for (size_t i = 0; i < modules.size(); ++i) {
            const TDataModule m = modules[i];
            const bool masked = TMaskUtil::GetDataMaskBit(mask, m.x, m.y);
            EXPECT_EQ(matrix.Get(m.x, m.y), (i < 352) != masked) << i;
        }
    }
}

TEST(QrMatrix, ByteMatrixReadsUnsetAsMinusOneAndHashesRows) {
    TByteMatrix matrix(3, 2);
    matrix.Clear(TByteMatrix::kUnset);
    EXPECT_EQ(matrix.Get(2, 1), -1);
    matrix.SetBoolean(0, 0, true);
    matrix.SetInteger(1, 0, 0x100);
    EXPECT_EQ(matrix.Get(0, 0), 1);
    EXPECT_EQ(matrix.Get(1, 0), 0);
    // Row sums 256 and 765: A + 22, A + 11.
    EXPECT_EQ(matrix.Hash(), "WL");
}
