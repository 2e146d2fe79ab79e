#include "barcodes/kzv_datamatrix.h"

#include "barcodes/galois_field.h"
#include "barcodes/kzv_datamatrix_ecc.h"
#include "barcodes/kzv_datamatrix_encodation.h"
#include "barcodes/kzv_datamatrix_placement.h"
#include "barcodes/zvdatamatrix.h"
#include "platform/exceptions.h"
#include "tests/barcodes/matrix_image.h"
#include "tests/barcodes/text_bytes.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <set>

namespace {

struct TSymbol {
    int16_t Rows = 0;
    int16_t Cols = 0;
    std::vector<uint8_t> Matrix;
    uint8_t At(int r, int c) const { return Matrix[static_cast<size_t>(r) * Cols + c]; }
};

TSymbol Encode(const std::vector<uint8_t>& data, TECC200Size size = TECC200Size::ecc200_Autosize,
               TECC200Shape shape = TECC200Shape::ecc200_Square) {
    TSymbol s;
    KZVDataMatrixEncode(data, size, shape, s.Rows, s.Cols, s.Matrix);
    return s;
}

// Letters that fill a size's capacity exactly, one ASCII word each.
std::vector<uint8_t> FillingData(int capacity) { return std::vector<uint8_t>(static_cast<size_t>(capacity), 'a'); }

}  // namespace

TEST(DataMatrixSymbol, ErrorCorrectionKnownAnswers) {
    struct Case {
        std::vector<uint8_t> data;
        std::vector<uint8_t> words;
    };
    const std::vector<Case> cases{
        {TextBytes("123456"), {142, 164, 186, 114, 25, 5, 88, 102}},
        {{}, {129, 175, 70, 33, 1, 170, 139, 55}},
    };
    for (const auto& c : cases) {
        const auto data = ECC200Encode(c.data, TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Square);
        EXPECT_EQ(ECC200ErrorCorrection(data.Words, kECC200Symbols[data.Size]), c.words);
    }
}

TEST(DataMatrixSymbol, EmptyDataGiveTheSmallestSquare) {
    const TSymbol s = Encode({});
    EXPECT_EQ(s.Rows, 10);
    EXPECT_EQ(s.Cols, 10);
    EXPECT_EQ(s.Matrix.size(), 100u);
}

TEST(DataMatrixSymbol, SizeChoice) {
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
        TECC200Size size;
        TECC200Shape shape;
        int rows;
        int cols;
    };
    const auto autosize = TECC200Size::ecc200_Autosize;
    const std::vector<Case> cases{
        {"24 characters without a digit pair: 24 ASCII words", TextBytes("A1B2C3D4E5F6G7H8I9J0K1L2"), autosize,
         TECC200Shape::ecc200_Square, 22, 22},
        {"6 words as a rectangle", TextBytes("ABCDEF"), autosize, TECC200Shape::ecc200_Rectangle, 8, 32},
        {"requested size overrides shape", TextBytes("AB"), TECC200Size::ecc200_12x26, TECC200Shape::ecc200_Square, 12,
         26},
    };
    for (const auto& c : cases) {
        const TSymbol s = Encode(c.data, c.size, c.shape);
        EXPECT_EQ(s.Rows, c.rows) << c.name;
        EXPECT_EQ(s.Cols, c.cols) << c.name;
    }
}

TEST(DataMatrixSymbol, TenByTenDigitsAsDrawn) {
    // "123456": finder on the left and bottom, clock on top and right.
    const std::string expected =
        "X X X X X \n"
        "XX  X XX X\n"
        "XX     X  \n"
        "XX   XXX X\n"
        "XX    X   \n"
        "X     XXXX\n"
        "XXX XX    \n"
        "XXXX XX  X\n"
        "X  XXX X  \n"
        "XXXXXXXXXX\n";
    const TSymbol s = Encode(TextBytes("123456"));
    EXPECT_EQ(ModulesArt(s.Matrix, s.Rows, s.Cols), expected);
    EXPECT_EQ(DecodeModules(s.Matrix, s.Rows, s.Cols, ZXing::BarcodeFormat::DataMatrix), "123456");
}

TEST(DataMatrixSymbol, FinderAndClockPatternsOfEverySize) {
    for (int size = 1; size <= 30; ++size) {
        const TECC200Symbol& t = kECC200Symbols[size];
        const TSymbol s = Encode({}, static_cast<TECC200Size>(size));
        ASSERT_EQ(s.Rows, t.SymbolRows);
        ASSERT_EQ(s.Cols, t.SymbolCols);
        for (int vr = 0; vr < t.RegionsVertical; ++vr) {
            const int top = vr * (t.RegionRows + 2);
            const int bottom = top + t.RegionRows + 1;
            for (int c = 0; c < s.Cols; ++c) {
                EXPECT_EQ(s.At(top, c), c % 2 == 0) << "size " << size << " top clock, column " << c;
                EXPECT_EQ(s.At(bottom, c), 1) << "size " << size << " bottom finder, column " << c;
            }
        }
        for (int hr = 0; hr < t.RegionsHorizontal; ++hr) {
            const int left = hr * (t.RegionCols + 2);
            const int right = left + t.RegionCols + 1;
            for (int r = 0; r < s.Rows; ++r) {
                const bool horizontalPattern =
                    (r % (t.RegionRows + 2)) == 0 || (r % (t.RegionRows + 2)) == t.RegionRows + 1;
                if (horizontalPattern) continue;  // rows win where they cross
                EXPECT_EQ(s.At(r, left), 1) << "size " << size << " left finder, row " << r;
                EXPECT_EQ(s.At(r, right), r % 2) << "size " << size << " right clock, row " << r;
            }
        }
        EXPECT_EQ(s.At(0, s.Cols - 1), 0) << size;
        EXPECT_EQ(s.At(s.Rows - 1, s.Cols - 1), 1) << size;
    }
}

// Checks the turned error-correction interleave of 144x144 that most readers expect.
TEST(DataMatrixSymbol, LargestSymbolPassesReedSolomonCheckPerBlockInTheOrderReadersExpect) {
    const TECC200Symbol& t = kECC200Symbols[static_cast<int>(TECC200Size::ecc200_144x144)];
    std::vector<uint8_t> data(static_cast<size_t>(t.DataWords));
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7 + 3);
    const std::vector<uint8_t> all = ECC200ErrorCorrection(data, t);
    const TGaloisField256 gf(0x12D);
    for (int b = 0; b < t.Blocks; ++b) {
        // Block b: its data words b, b + 10, ..., then its ECC words at 1558 + (b + 2) mod 10 + 10 j.
        std::vector<uint8_t> block;
        for (int i = b; i < t.DataWords; i += t.Blocks) block.push_back(all[static_cast<size_t>(i)]);
        EXPECT_EQ(block.size(), b < 8 ? 156u : 155u);
        for (int j = 0; j < t.EccPerBlock; ++j) block.push_back(all[static_cast<size_t>(1558 + (b + 2) % 10 + 10 * j)]);
        for (int root = 1; root <= t.EccPerBlock; ++root) {
            uint8_t syndrome = 0;
            for (const uint8_t w : block) syndrome = gf.Multiply(syndrome, gf.Exp(static_cast<unsigned>(root))) ^ w;
            EXPECT_EQ(syndrome, 0) << "block " << b << " root " << root;
        }
    }
}

TEST(DataMatrixSymbol, EverySizeDecodesWithZXing) {
    for (int size = 1; size <= 30; ++size) {
        const int capacity = kECC200Symbols[size].DataWords;
        const struct {
            const char* name;
            std::vector<uint8_t> data;
        } inputs[] = {
            {"full of text", FillingData(capacity)},
            {"binary bytes",
             [&] {
                 std::vector<uint8_t> bytes;
                 for (int i = 0; i < capacity - 3; ++i) bytes.push_back(static_cast<uint8_t>(128 + (i * 37) % 128));
                 return bytes;
             }()},
            {"short text", TextBytes("Hi")},
        };
        for (const auto& input : inputs) {
            const TSymbol s = Encode(input.data, static_cast<TECC200Size>(size));
            const auto decoded = DecodeModules(s.Matrix, s.Rows, s.Cols, ZXing::BarcodeFormat::DataMatrix);
            ASSERT_TRUE(decoded.has_value()) << "size " << size << ", " << input.name;
            EXPECT_EQ(*decoded, std::string(input.data.begin(), input.data.end()))
                << "size " << size << ", " << input.name;
        }
    }
}

TEST(DataMatrixSymbol, FailureLeavesOutputsUnchanged) {
    TSymbol s{7, 9, {1, 2, 3}};
    EXPECT_THROW(KZVDataMatrixEncode(TextBytes("ABCDEFGH"), TECC200Size::ecc200_10x10, TECC200Shape::ecc200_Square,
                                     s.Rows, s.Cols, s.Matrix),
                 Exception);
    EXPECT_EQ(s.Rows, 7);
    EXPECT_EQ(s.Cols, 9);
    EXPECT_EQ(s.Matrix, (std::vector<uint8_t>{1, 2, 3}));
}

TEST(DataMatrixSymbol, LegacyEntryPointGivesTheSameSymbol) {
    for (const auto& text : {std::string(), std::string("123456"), std::string("Legacy \xE4\xF6\xFC data 2026")}) {
        TSymbol legacy;
        ZVEncodeDataMatrix(TextBytes(text), TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Rectangle, legacy.Rows,
                           legacy.Cols, legacy.Matrix);
        const TSymbol current = Encode(TextBytes(text), TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Rectangle);
        EXPECT_EQ(legacy.Rows, current.Rows);
        EXPECT_EQ(legacy.Cols, current.Cols);
        EXPECT_EQ(legacy.Matrix, current.Matrix);
    }
}

namespace {

using TModules = std::set<std::pair<int, int>>;

// The mapping modules of each 1-based code word of a sequence of `words`, read back from one
// placement per bit of the word number (a word is all dark where that bit is set). Modules that
// no word fills are under key 0; modules dark in every placement under key -1.
std::map<int, TModules> ModulesOfWords(int rows, int cols, int words) {
    const int bits = std::bit_width(static_cast<unsigned>(words)) + 1;
    std::vector<int> owner(static_cast<size_t>(rows) * cols, 0);
    for (int bit = 0; bit < bits; ++bit) {
        std::vector<uint8_t> sequence(static_cast<size_t>(words));
        for (int n = 1; n <= words; ++n) sequence[static_cast<size_t>(n - 1)] = (n >> bit) & 1 ? 0xFF : 0;
        const std::vector<uint8_t> placed = ECC200Place(sequence, rows, cols);
        for (size_t i = 0; i < placed.size(); ++i) owner[i] |= placed[i] << bit;
    }
    std::map<int, TModules> result;
    for (size_t i = 0; i < owner.size(); ++i) {
        const int key = owner[i] == (1 << bits) - 1 ? -1 : owner[i];
        result[key].insert({static_cast<int>(i) / cols, static_cast<int>(i) % cols});
    }
    return result;
}

}  // namespace

TEST(DataMatrixSymbol, PlacementFillsEachSizeWithItsWordsCornersAndLowerRightPair) {
    using S = TECC200Size;
    const std::set<S> corner1{S::ecc200_14x14, S::ecc200_22x22,   S::ecc200_32x32,  S::ecc200_40x40,
                              S::ecc200_48x48, S::ecc200_120x120, S::ecc200_144x144};
    const std::set<S> corner2{S::ecc200_16x16, S::ecc200_24x24};
    const std::set<S> corner3{S::ecc200_8x32, S::ecc200_16x48};
    const std::set<S> corner4{S::ecc200_8x18, S::ecc200_16x36};
    const std::set<S> lowerRight{S::ecc200_12x12, S::ecc200_16x16, S::ecc200_20x20, S::ecc200_24x24};
    for (int size = 1; size <= 30; ++size) {
        const TECC200Symbol& t = kECC200Symbols[size];
        const int nr = t.MappingRows;
        const int nc = t.MappingCols;
        // ISO/IEC 16022 annex F corner shapes 1 to 4.
        // clang-format off
        const std::vector<TModules> corners{
            {{nr - 1, 0}, {nr - 1, 1}, {nr - 1, 2}, {0, nc - 2}, {0, nc - 1}, {1, nc - 1}, {2, nc - 1}, {3, nc - 1}},
            {{nr - 3, 0}, {nr - 2, 0}, {nr - 1, 0}, {0, nc - 4}, {0, nc - 3}, {0, nc - 2}, {0, nc - 1}, {1, nc - 1}},
            {{nr - 3, 0}, {nr - 2, 0}, {nr - 1, 0}, {0, nc - 2}, {0, nc - 1}, {1, nc - 1}, {2, nc - 1}, {3, nc - 1}},
            {{nr - 1, 0}, {nr - 1, nc - 1}, {0, nc - 3}, {0, nc - 2}, {0, nc - 1}, {1, nc - 3}, {1, nc - 2}, {1, nc - 1}},
        };
        // clang-format on
        const int words = t.DataWords + t.EccWords;
        // One word more than the symbol holds: it must find no module.
        std::map<int, TModules> owners = ModulesOfWords(nr, nc, words + 1);
        EXPECT_EQ(owners.count(0), 0u) << "size " << size << ": unfilled modules";
        EXPECT_EQ(owners.count(words + 1), 0u) << "size " << size << ": a word past the symbol was placed";
        const TModules pair{{nr - 1, nc - 1}, {nr - 2, nc - 2}};
        EXPECT_EQ(owners.count(-1) ? owners[-1] : TModules{},
                  lowerRight.count(static_cast<S>(size)) ? pair : TModules{})
            << "size " << size << ": lower-right pair";
        std::vector<bool> cornerFound(corners.size(), false);
        for (int n = 1; n <= words; ++n) {
            ASSERT_EQ(owners[n].size(), 8u) << "size " << size << ", word " << n;
            for (size_t k = 0; k < corners.size(); ++k)
                if (owners[n] == corners[k]) cornerFound[k] = true;
        }
        const std::vector<const std::set<S>*> cornerSizes{&corner1, &corner2, &corner3, &corner4};
        for (size_t k = 0; k < corners.size(); ++k)
            EXPECT_EQ(cornerFound[k], cornerSizes[k]->count(static_cast<S>(size)) == 1)
                << "size " << size << ", corner shape " << k + 1;
    }
}
