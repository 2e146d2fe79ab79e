#include "barcodes/kzv_qrcode_blocks.h"
#include "barcodes/zvqrcode.h"
#include "tests/barcodes/qr_test_helpers.h"

#include <gtest/gtest.h>

#include <numeric>
#include <type_traits>

using namespace KZVQRCode;
using QrTest::ToBytes;

TEST(QrReedSolomon, GeneratorOfDegreeSevenHasTheStandardCoefficients) {
    // ISO/IEC 18004 annex A: alpha exponents 0, 87, 229, 146, 149, 238, 102, 21.
    const TGenericGF field = TGenericGF::CreateQRCodeField256();
    TReedSolomonEncoder encoder(field);
    const TGenericGFPoly generator = encoder.BuildGenerator(7);
    EXPECT_EQ(generator.GetDegree(), 7);
    EXPECT_EQ(generator.GetCoefficients(), (TIntegerArray{1, 127, 122, 154, 164, 11, 68, 117}));
    EXPECT_EQ(generator.GetCoefficient(0), 117);
}

TEST(QrReedSolomon, FieldArithmetic) {
    const TGenericGF field = TGenericGF::CreateQRCodeField256();
    EXPECT_EQ(field.Exp(8), 0x1D);
    EXPECT_EQ(field.Inverse(0), 0);
    for (int a = 1; a < 256; ++a) EXPECT_EQ(field.Multiply(a, field.Inverse(a)), 1);
    EXPECT_EQ(TGenericGF::AddOrSubtract(0x53, 0xCA), 0x99);
}

TEST(QrReedSolomon, FieldOfAnySizeFromItsPrimitivePolynomial) {
    // GF(16) from x^4 + x + 1.
    const TGenericGF field(0x13, 16, 1);
    EXPECT_EQ(field.GetSize(), 16);
    EXPECT_EQ(field.GetGeneratorBase(), 1);
    EXPECT_EQ(field.Exp(4), 3);
    EXPECT_EQ(field.Exp(15), 1);
    for (int a = 1; a < 16; ++a) {
        EXPECT_EQ(field.Multiply(a, field.Inverse(a)), 1) << a;
        EXPECT_LT(field.Multiply(a, 15), 16) << a;
    }
}

namespace {

using TCoefficients = TIntegerArray;

TCoefficients Of(const std::optional<TGenericGFPoly>& p) { return p ? p->GetCoefficients() : TCoefficients{-1}; }

}  // namespace

TEST(QrReedSolomon, MonomialsAndZero) {
    const TGenericGF field = TGenericGF::CreateQRCodeField256();
    EXPECT_TRUE(field.GetZero().IsZero());
    EXPECT_EQ(field.GetZero().GetDegree(), 0);
    EXPECT_FALSE(field.BuildMonomial(-1, 5));
    EXPECT_TRUE(field.BuildMonomial(3, 0)->IsZero());
    EXPECT_EQ(Of(field.BuildMonomial(2, 5)), (TCoefficients{5, 0, 0}));
    EXPECT_EQ(TGenericGFPoly(field, {0, 0, 7, 1}).GetCoefficients(), (TCoefficients{7, 1}));
    EXPECT_TRUE(TGenericGFPoly(field, {0, 0}).IsZero());
}

TEST(QrReedSolomon, PolynomialArithmetic) {
    const TGenericGF field = TGenericGF::CreateQRCodeField256();
    const TGenericGF other = TGenericGF::CreateQRCodeField256();
    const TGenericGFPoly a(field, {1, 2});     // x + 2
    const TGenericGFPoly b(field, {1, 3});     // x + 3
    const TGenericGFPoly c(field, {4, 1, 3});  // 4x^2 + x + 3
    const TGenericGFPoly zero = field.GetZero();

    // Aligned at degree 0; the higher terms of the longer operand stay.
    EXPECT_EQ(Of(a.AddOrSubtract(c)), (TCoefficients{4, 0, 1}));
    EXPECT_EQ(Of(a.AddOrSubtract(a)), (TCoefficients{0}));
    EXPECT_EQ(Of(zero.AddOrSubtract(a)), a.GetCoefficients());
    EXPECT_FALSE(a.AddOrSubtract(TGenericGFPoly(other, {1})));

    // (x + 2)(x + 3) = x^2 + x + 6 in GF(256).
    EXPECT_EQ(Of(a.Multiply(b)), (TCoefficients{1, 1, 6}));
    EXPECT_TRUE(a.Multiply(zero)->IsZero());
    EXPECT_FALSE(a.Multiply(TGenericGFPoly(other, {1})));

    EXPECT_EQ(Of(a.MultiplyByMonomial(2, 3)), (TCoefficients{3, 6, 0, 0}));
    EXPECT_TRUE(a.MultiplyByMonomial(2, 0)->IsZero());
    EXPECT_FALSE(a.MultiplyByMonomial(-1, 3));

    // c (x + 2) + (x + 3) divided by c: quotient x + 2, remainder x + 3.
    const TGenericGFPoly dividend = *c.Multiply(a)->AddOrSubtract(b);
    const TGenericGFPolyArray division = dividend.Divide(c);
    ASSERT_EQ(division.size(), 2u);
    EXPECT_EQ(division[0].GetCoefficients(), a.GetCoefficients());
    EXPECT_EQ(division[1].GetCoefficients(), b.GetCoefficients());
    // A divisor of higher degree leaves the dividend as the remainder.
    const TGenericGFPolyArray small = b.Divide(c);
    ASSERT_EQ(small.size(), 2u);
    EXPECT_TRUE(small[0].IsZero());
    EXPECT_EQ(small[1].GetCoefficients(), b.GetCoefficients());
    EXPECT_TRUE(a.Divide(zero).empty());
    EXPECT_TRUE(a.Divide(TGenericGFPoly(other, {1})).empty());
    static_assert(std::is_same_v<ZVQRCode::TGenericGFPolyArray, TGenericGFPolyArray>);
}

TEST(QrReedSolomon, EncodesKnownBlocks) {
    struct Case {
        TIntegerArray data, ec;
    };
    const Case cases[] = {
        // "HELLO WORLD" at 1-M.
        {{32, 91, 11, 120, 209, 114, 220, 77, 67, 64, 236, 17, 236, 17, 236, 17},
         {196, 35, 39, 119, 235, 215, 231, 226, 93, 23}},
        // "01234567" at 1-M: ISO/IEC 18004 annex I.
        {{0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11},
         {0xA5, 0x24, 0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55}},
        // A zero remainder still fills every place.
        {{0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        // A remainder of degree 8 still gives 10 EC codewords, the leading one 0.
        {{1, 100}, {0, 190, 130, 127, 9, 74, 216, 12, 73, 248}},
    };
    const TGenericGF field = TGenericGF::CreateQRCodeField256();
    TReedSolomonEncoder encoder(field);
    for (const Case& c : cases) {
        TIntegerArray toEncode = c.data;
        toEncode.resize(c.data.size() + c.ec.size(), 0x77);
        encoder.Encode(toEncode, static_cast<int>(c.ec.size()));
        EXPECT_EQ(TIntegerArray(toEncode.begin() + c.data.size(), toEncode.end()), c.ec);
        // A codeword has the roots alpha^0 .. alpha^(ec - 1) of the generator.
        for (size_t root = 0; root < c.ec.size(); ++root) {
            const int x = field.Exp(static_cast<int>(root));
            int value = 0;
            for (int coefficient : toEncode) value = field.Multiply(value, x) ^ coefficient;
            EXPECT_EQ(value, 0) << root;
        }
    }
}

TEST(QrReedSolomon, EncodeWithoutRoomForDataChangesNothing) {
    const TGenericGF field = TGenericGF::CreateQRCodeField256();
    TReedSolomonEncoder encoder(field);
    TIntegerArray toEncode{5, 6, 7};
    encoder.Encode(toEncode, 3);
    encoder.Encode(toEncode, 0);
    EXPECT_EQ(toEncode, (TIntegerArray{5, 6, 7}));
}

TEST(QrBlocks, SizesFollowFromTheTotals) {
    // Version 10-L: 346 codewords, 274 data, 4 blocks.
    const int expectedData[] = {68, 68, 69, 69};
    for (int block = 0; block < 4; ++block) {
        int data = -1;
        int ec = -1;
        ASSERT_TRUE(BlockSizes(346, 274, 4, block, data, ec));
        EXPECT_EQ(data, expectedData[block]);
        EXPECT_EQ(ec, 18);
    }
    int data = -1;
    int ec = -1;
    EXPECT_FALSE(BlockSizes(346, 274, 4, 4, data, ec));
    EXPECT_FALSE(BlockSizes(346, 274, 0, 0, data, ec));
    EXPECT_FALSE(BlockSizes(19, 26, 1, 0, data, ec));  // more data than codewords
    EXPECT_EQ(data, -1);
    EXPECT_EQ(ec, -1);
}

TEST(QrBlocks, InterleavesDataThenErrorCorrectionBlockByBlock) {
    std::vector<uint8_t> data(274);
    std::iota(data.begin(), data.end(), 0);  // wraps at 256
    TBitArray bits;
    for (uint8_t byte : data) bits.AppendBits(byte, 8);
    TBitArray result;
    ASSERT_TRUE(InterleaveBlocks(bits, 346, 274, 4, result));
    const std::vector<uint8_t> out = ToBytes(result);
    ASSERT_EQ(out.size(), 346u);

    const int starts[] = {0, 68, 136, 205};
    std::vector<uint8_t> expected;
    for (int i = 0; i < 69; ++i)
        for (int b = 0; b < 4; ++b)
            if (i < 68 || b >= 2) expected.push_back(data[starts[b] + i]);
    const TGenericGF field = TGenericGF::CreateQRCodeField256();
    TReedSolomonEncoder encoder(field);
    std::vector<std::vector<uint8_t>> ec;
    for (int b = 0; b < 4; ++b) {
        const std::vector<uint8_t> block(data.begin() + starts[b], data.begin() + starts[b] + (b < 2 ? 68 : 69));
        ec.push_back(MakeECBytes(encoder, block, 18));
    }
    for (int i = 0; i < 18; ++i)
        for (int b = 0; b < 4; ++b) expected.push_back(ec[b][i]);
    EXPECT_EQ(out, expected);
}

TEST(QrBlocks, InterleavingRejectsInconsistentTotals) {
    TBitArray bits;
    bits.AppendBits(0x12, 8);
    TBitArray result;
    EXPECT_FALSE(InterleaveBlocks(bits, 26, 19, 1, result));
    EXPECT_EQ(result.GetSize(), 0);

    TBitArray tooMuchData;
    for (int i = 0; i < 26; ++i) tooMuchData.AppendBits(0x12, 8);
    EXPECT_FALSE(InterleaveBlocks(tooMuchData, 19, 26, 1, result));
    EXPECT_EQ(result.GetSize(), 0);
}
