#include "barcodes/kzv_datamatrix.h"

#include "barcodes/galois_field.h"
#include "barcodes/kzv_datamatrix_ecc.h"
#include "barcodes/kzv_datamatrix_encodation.h"
#include "barcodes/matrix_image.h"
#include "barcodes/zvdatamatrix.h"
#include "platform/exceptions.h"

#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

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
        {Bytes("123456"), {142, 164, 186, 114, 25, 5, 88, 102}},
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
        {"24 characters without a digit pair: 24 ASCII words", Bytes("A1B2C3D4E5F6G7H8I9J0K1L2"), autosize,
         TECC200Shape::ecc200_Square, 22, 22},
        {"6 words as a rectangle", Bytes("ABCDEF"), autosize, TECC200Shape::ecc200_Rectangle, 8, 32},
        {"requested size overrides shape", Bytes("AB"), TECC200Size::ecc200_12x26, TECC200Shape::ecc200_Square, 12, 26},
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
    const TSymbol s = Encode(Bytes("123456"));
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
                const bool horizontalPattern = (r % (t.RegionRows + 2)) == 0 || (r % (t.RegionRows + 2)) == t.RegionRows + 1;
                if (horizontalPattern) continue;  // rows win where they cross
                EXPECT_EQ(s.At(r, left), 1) << "size " << size << " left finder, row " << r;
                EXPECT_EQ(s.At(r, right), r % 2) << "size " << size << " right clock, row " << r;
            }
        }
        EXPECT_EQ(s.At(0, s.Cols - 1), 0) << size;
        EXPECT_EQ(s.At(s.Rows - 1, s.Cols - 1), 1) << size;
    }
}

TEST(DataMatrixSymbol, LargestSymbolPassesReedSolomonCheckPerBlock) {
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
            {"binary bytes", [&] {
                 std::vector<uint8_t> bytes;
                 for (int i = 0; i < capacity - 3; ++i) bytes.push_back(static_cast<uint8_t>(128 + (i * 37) % 128));
                 return bytes;
             }()},
            {"short text", Bytes("Hi")},
        };
        for (const auto& input : inputs) {
            const TSymbol s = Encode(input.data, static_cast<TECC200Size>(size));
            const auto decoded = DecodeModules(s.Matrix, s.Rows, s.Cols, ZXing::BarcodeFormat::DataMatrix);
            ASSERT_TRUE(decoded.has_value()) << "size " << size << ", " << input.name;
            EXPECT_EQ(*decoded, std::string(input.data.begin(), input.data.end())) << "size " << size << ", " << input.name;
        }
    }
}

TEST(DataMatrixSymbol, FailureLeavesOutputsUnchanged) {
    TSymbol s{7, 9, {1, 2, 3}};
    EXPECT_THROW(KZVDataMatrixEncode(Bytes("ABCDEFGH"), TECC200Size::ecc200_10x10, TECC200Shape::ecc200_Square,
                                     s.Rows, s.Cols, s.Matrix),
                 Exception);
    EXPECT_EQ(s.Rows, 7);
    EXPECT_EQ(s.Cols, 9);
    EXPECT_EQ(s.Matrix, (std::vector<uint8_t>{1, 2, 3}));
}

TEST(DataMatrixSymbol, LegacyEntryPointGivesTheSameSymbol) {
    for (const auto& text : {std::string(), std::string("123456"), std::string("Legacy \xE4\xF6\xFC data 2026")}) {
        TSymbol legacy;
        ZVEncodeDataMatrix(Bytes(text), TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Rectangle, legacy.Rows,
                           legacy.Cols, legacy.Matrix);
        const TSymbol current = Encode(Bytes(text), TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Rectangle);
        EXPECT_EQ(legacy.Rows, current.Rows);
        EXPECT_EQ(legacy.Cols, current.Cols);
        EXPECT_EQ(legacy.Matrix, current.Matrix);
    }
}
