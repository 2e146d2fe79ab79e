#include "barcodes/kzv_qrcode_version.h"
#include "tests/barcodes/qr_test_helpers.h"

#include <gtest/gtest.h>

using namespace KZVQRCode;
using QrTest::Level;

namespace {

// Modules left for codewords after the function patterns: ISO/IEC 18004 table 1.
int DataModules(int v) {
    int modules = (16 * v + 128) * v + 64;
    if (v >= 2) {
        const int a = v / 7 + 2;
        modules -= (25 * a - 10) * a - 55;
        if (v >= 7) modules -= 36;
    }
    return modules;
}

}  // namespace

TEST(QrVersion, ChoosesTheSmallestVersionThatHoldsTheBits) {
    struct Case {
        int bits;
        int version;  // 0: none
    };
    const Case cases[] = {{0, 1}, {152, 1}, {153, 2}, {2956 * 8, 40}, {2956 * 8 + 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        const auto version = TVersion::ChooseVersion(c.bits, Level(1));
        EXPECT_EQ(version ? version->VersionNumber() : 0, c.version);
    }
    EXPECT_EQ(TVersion::GetVersionForNumber(0), nullptr);
    EXPECT_EQ(TVersion::GetVersionForNumber(41), nullptr);
}

TEST(QrVersion, BlockStructureMatchesTheStandardRows) {
    struct Case {
        int version, levelBits, ecPerBlock, totalCodewords;
        std::vector<std::pair<int, int>> groups;
    };
    const Case cases[] = {
        {1, 1, 7, 26, {{1, 19}}},
        {2, 1, 10, 44, {{1, 34}}},
        {10, 1, 18, 346, {{2, 68}, {2, 69}}},
        {40, 1, 30, 3706, {{19, 118}, {6, 119}}},
        {40, 2, 30, 3706, {{20, 15}, {61, 16}}},
        {1, 0, 10, 26, {{1, 16}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << "/" << c.levelBits);
        const auto version = TVersion::GetVersionForNumber(c.version);
        const TECBlocks& blocks = version->GetECBlocksForLevel(Level(c.levelBits));
        EXPECT_EQ(version->GetTotalCodewords(), c.totalCodewords);
        EXPECT_EQ(blocks.GetECCodewordsPerBlock(), c.ecPerBlock);
        std::vector<std::pair<int, int>> groups;
        for (const TECB& g : blocks.GetECBlocks()) groups.emplace_back(g.GetCount(), g.GetDataCodewords());
        EXPECT_EQ(groups, c.groups);
    }
}

TEST(QrVersion, EveryLevelFillsTheSymbolAndLevelLHoldsTheStandardCapacity) {
    constexpr int kDataAtL[40] = {19,   34,   55,   80,   108,  136,  156,  194,  232,  274,  324,  370,  428,  461,
                                  523,  589,  647,  721,  795,  861,  932,  1006, 1094, 1174, 1276, 1370, 1468, 1531,
                                  1631, 1735, 1843, 1955, 2071, 2191, 2306, 2434, 2566, 2702, 2812, 2956};
    for (int v = 1; v <= 40; ++v) {
        SCOPED_TRACE(v);
        const auto version = TVersion::GetVersionForNumber(v);
        EXPECT_EQ(version->VersionNumber(), v);
        EXPECT_EQ(version->GetDimensionForVersion(), 4 * v + 17);
        EXPECT_EQ(version->GetTotalCodewords(), DataModules(v) / 8);
        EXPECT_EQ(version->AlignmentPatternCenters().empty(), v == 1);
        for (int bits : {1, 0, 3, 2}) {
            const TECBlocks& blocks = version->GetECBlocksForLevel(Level(bits));
            int total = 0;
            for (const TECB& g : blocks.GetECBlocks())
                total += g.GetCount() * (g.GetDataCodewords() + blocks.GetECCodewordsPerBlock());
            EXPECT_EQ(total, version->GetTotalCodewords());
        }
        const TECBlocks& low = version->GetECBlocksForLevel(Level(1));
        EXPECT_EQ(version->GetTotalCodewords() - low.GetTotalECCodewords(), kDataAtL[v - 1]);
    }
}
