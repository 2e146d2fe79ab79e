#include "barcodes/kzv_qrcode_encoder.h"
#include "barcodes/kzv_qrcode_mask.h"
#include "barcodes/kzv_qrcode_matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace KZVQRCode;

namespace {

// Rows of '1' (dark) and '0' (light).
TByteMatrix FromRows(const std::vector<std::string>& rows) {
    TByteMatrix matrix(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            matrix.SetBoolean(static_cast<int>(x), static_cast<int>(y), rows[y][x] == '1');
    return matrix;
}

TByteMatrix WithDarkModules(int size, int dark) {
    TByteMatrix matrix(size, size);
    for (int i = 0; i < dark; ++i) matrix.SetBoolean(i % size, i / size, true);
    return matrix;
}

// Straight reading of ISO/IEC 18004 7.8.3, one module at a time, as a reference for the line-wise scoring.
int ReferencePenalty(const TByteMatrix& m) {
    const int w = m.Width();
    const int h = m.Height();
    auto cell = [&](bool vertical, int line, int i) { return vertical ? m.Get(line, i) : m.Get(i, line); };
    int penalty = 0;
    for (bool vertical : {false, true}) {
        const int lines = vertical ? w : h;
        const int length = vertical ? h : w;
        for (int line = 0; line < lines; ++line) {
            for (int i = 0, run = 1; i < length; ++i, ++run)
                if (i + 1 == length || cell(vertical, line, i + 1) != cell(vertical, line, i)) {
                    if (run >= 5) penalty += 3 + run - 5;
                    run = 0;
                }
            // Modules beyond the line belong to the light quiet zone.
            auto lightRun = [&](int from) {
                for (int k = from; k < from + 4; ++k)
                    if (k >= 0 && k < length && cell(vertical, line, k) != 0) return false;
                return true;
            };
            for (int i = 0; i + 6 < length; ++i) {
                bool pattern = true;
                for (int k = 0; k < 7; ++k)
                    pattern = pattern && cell(vertical, line, i + k) == (k == 1 || k == 5 ? 0 : 1);
                if (pattern && (lightRun(i + 7) || lightRun(i - 4))) penalty += 40;
            }
        }
    }
    int dark = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            dark += m.Get(x, y);
            if (x + 1 < w && y + 1 < h && m.Get(x, y) == m.Get(x + 1, y) && m.Get(x, y) == m.Get(x, y + 1) &&
                m.Get(x, y) == m.Get(x + 1, y + 1))
                penalty += 3;
        }
    return penalty + 10 * (10 * std::abs(2 * dark - w * h) / (w * h));
}

}  // namespace

TEST(QrMask, DataMaskConditions) {
    struct Case {
        int mask, x, y;
        bool inverted;
    };
    const Case cases[] = {
        {0, 0, 0, true}, {0, 1, 0, false}, {1, 5, 2, true},  {1, 5, 3, false}, {2, 3, 1, true}, {2, 4, 1, false},
        {3, 1, 2, true}, {3, 1, 1, false}, {4, 2, 1, true},  {4, 3, 1, false}, {5, 6, 1, true}, {5, 5, 1, false},
        {6, 1, 1, true}, {6, 2, 2, false}, {7, 1, 1, false}, {7, 3, 1, true},  {8, 1, 1, true}, {-1, 1, 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TMaskUtil::GetDataMaskBit(c.mask, c.x, c.y), c.inverted) << c.mask << " " << c.x << "," << c.y;
}

TEST(QrMask, RunsScoreThreePlusTheLengthBeyondFive) {
    EXPECT_EQ(TMaskUtil::PenaltyRule1(FromRows({"1111111", "0101010"})), 5);  // one run of 7
    EXPECT_EQ(TMaskUtil::PenaltyRule1(FromRows({"1111", "0000"})), 0);
    // 5 x 5 of one colour: five rows and five columns of 5.
    EXPECT_EQ(TMaskUtil::PenaltyRule1(WithDarkModules(5, 25)), 30);
}

TEST(QrMask, EveryTwoByTwoBlockScoresThree) {
    EXPECT_EQ(TMaskUtil::PenaltyRule2(FromRows({"111", "111", "111"})), 12);
    EXPECT_EQ(TMaskUtil::PenaltyRule2(FromRows({"101", "010", "101"})), 0);
}

TEST(QrMask, FinderLikePatternNeedsFourLightModulesOnOneSideWithTheQuietZoneLight) {
    struct Case {
        const char* row;
        int score;
    };
    const Case cases[] = {
        {"111110111010111", 0},        // dark within four modules on both sides
        {"11111111100001011101", 40},  // four light modules in front
        {"10111010000111111111", 40},  // four light modules behind
        {"11000010111010000111", 40},  // light on both sides counts once
        {"11111111111111011101", 40},  // at the right edge: the quiet zone follows
        {"1011101111", 40},            // at the left edge: the quiet zone precedes
        {"1101110111", 0},             // near the edge, a dark module between it and the quiet zone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        std::vector<std::string> rows(3, std::string(strlen(c.row), '1'));
        rows[1] = c.row;
        EXPECT_EQ(TMaskUtil::PenaltyRule3(FromRows(rows)), c.score);
    }
}

TEST(QrMask, DarkProportionScoresTenPerWholeFivePercentStep) {
    struct Case {
        int dark, score;
    };
    const Case cases[] = {{312, 0}, {282, 0}, {281, 10}, {250, 20}, {625, 100}, {0, 100}};
    for (const Case& c : cases) EXPECT_EQ(TMaskUtil::PenaltyRule4(WithDarkModules(25, c.dark)), c.score) << c.dark;
}

TEST(QrMask, SelectMaskTakesTheFirstLowestPenaltyOfFullBuilds) {
    struct Case {
        QString text;
        int levelBits;
    };
    const Case cases[] = {
        {"HELLO WORLD", 1},       {"01234567", 0}, {"https://example.com/label?id=42", 3},
        {QString(300, u'x'), 2},  // version 13-H: version information and 12 alignment patterns
        {QString(2000, u'7'), 1},
    };
    TEncoder encoder;
    for (const Case& c : cases) {
        TErrorCorrectionLevel level;
        level.SetBits(c.levelBits);
        const TCodewords codewords = encoder.MakeCodewords(c.text, 0, level);
        const int version = codewords.Version->VersionNumber();
        const int size = codewords.Version->GetDimensionForVersion();
        SCOPED_TRACE(version);
        TByteMatrix matrix(size, size);
        int best = -1;
        int bestPenalty = 0;
        for (int mask = 0; mask < 8; ++mask) {
            TMatrixUtil().BuildMatrix(codewords.Bits, level, version, mask, matrix);
            const int penalty = MaskPenalty(matrix);
            if (best < 0 || penalty < bestPenalty) {
                best = mask;
                bestPenalty = penalty;
            }
        }
        EXPECT_EQ(SelectMask(codewords.Bits, level, version, matrix), best);
    }
}

TEST(QrMask, EqualLowestPenaltiesGoToTheLowerMask) {
    // "10539" at 1-L: masks 2 and 7 both score 1030, every other mask more.
    TErrorCorrectionLevel level;
    level.SetBits(1);
    TEncoder encoder;
    const TCodewords codewords = encoder.MakeCodewords("10539", 0, level);
    TByteMatrix matrix(21, 21);
    int penalties[8];
    for (int mask = 0; mask < 8; ++mask) {
        TMatrixUtil().BuildMatrix(codewords.Bits, level, 1, mask, matrix);
        penalties[mask] = MaskPenalty(matrix);
    }
    EXPECT_EQ(penalties[2], 1030);
    EXPECT_EQ(penalties[7], 1030);
    EXPECT_EQ(*std::min_element(std::begin(penalties), std::end(penalties)), 1030);

    TQRCode code;
    encoder.Encode("10539", 0, level, code);
    EXPECT_EQ(code.MaskPattern(), 2);
}

TEST(QrMask, PenaltiesOfEveryMaskFor1MByteSymbol) {
    // "ship to: e" at 1-M in byte mode; rule 3 counts the light quiet zone around the symbol,
    // so the finder patterns' own rows and columns score on every mask.
    struct Case {
        int mask, runs, blocks, finderLike, dark, total;
    };
    const Case cases[] = {
        {0, 190, 135, 760, 0, 1085}, {1, 191, 129, 840, 0, 1160}, {2, 190, 111, 720, 0, 1021},
        {3, 168, 117, 760, 0, 1045}, {4, 172, 129, 800, 0, 1101}, {5, 187, 147, 800, 0, 1134},
        {6, 195, 153, 760, 0, 1108}, {7, 192, 129, 760, 0, 1081},
    };
    TErrorCorrectionLevel level;
    level.SetBits(0);
    TEncoder encoder;
    const TCodewords codewords = encoder.MakeCodewords("ship to: e", 0, level);
    ASSERT_EQ(codewords.Version->VersionNumber(), 1);
    ASSERT_EQ(codewords.Mode, TMode::qmByte);
    TByteMatrix matrix(21, 21);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        TMatrixUtil().BuildMatrix(codewords.Bits, level, 1, c.mask, matrix);
        EXPECT_EQ(TMaskUtil::PenaltyRule1(matrix), c.runs);
        EXPECT_EQ(TMaskUtil::PenaltyRule2(matrix), c.blocks);
        EXPECT_EQ(TMaskUtil::PenaltyRule3(matrix), c.finderLike);
        EXPECT_EQ(TMaskUtil::PenaltyRule4(matrix), c.dark);
        EXPECT_EQ(MaskPenalty(matrix), c.total);
        EXPECT_EQ(ReferencePenalty(matrix), c.total);
    }
    TQRCode code;
    encoder.Encode("ship to: e", 0, level, code);
    EXPECT_EQ(code.MaskPattern(), 2);
}

TEST(QrMask, PenaltyMatchesAModuleByModuleReadingOfTheRules) {
    std::mt19937 random(18004);
    for (int size : {21, 45, 65, 66, 129, 177}) {
        for (int density : {20, 50, 80}) {
            TByteMatrix matrix(size, size);
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) matrix.SetBoolean(x, y, static_cast<int>(random() % 100) < density);
            EXPECT_EQ(MaskPenalty(matrix), ReferencePenalty(matrix)) << size << " " << density;
        }
    }
}
