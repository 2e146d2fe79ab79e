#include "barcodes/kzv_qrcode_bit_array.h"

#include <gtest/gtest.h>

using KZVQRCode::TBitArray;

TEST(QrBitArray, AppendsMostSignificantBitFirstAcrossWords) {
    TBitArray bits;
    for (int i = 0; i < 5; ++i) bits.AppendBits(0xA5, 8);  // 40 bits: grows past the first word
    bits.AppendBits(0b101, 3);
    bits.AppendBit(true);
    ASSERT_EQ(bits.GetSize(), 44);
    EXPECT_EQ(bits.GetSizeInBytes(), 6);
    EXPECT_TRUE(bits.Get(0));
    EXPECT_FALSE(bits.Get(1));
    std::vector<uint8_t> bytes(7, 0x33);
    bits.ToBytes(36, bytes, 1, 1);  // 0xA5's low nibble, then 101 1
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x33, 0x5B, 0x33, 0x33, 0x33, 0x33, 0x33}));
}

TEST(QrBitArray, AppendBitArrayKeepsOrder) {
    TBitArray a;
    a.AppendBits(0x3, 2);
    TBitArray b;
    b.AppendBits(0x1234567, 30);
    a.AppendBitArray(b);
    std::vector<uint8_t> bytes(4);
    a.ToBytes(0, bytes, 0, 4);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0xC1, 0x23, 0x45, 0x67}));
}

TEST(QrBitArray, XorNeedsEqualWordCounts) {
    TBitArray a(64);
    a.AppendBits(0xF0F0F0F0, 32);
    TBitArray same(64);
    same.AppendBits(0xFFFFFFFF, 32);
    TBitArray shorter(32);
    shorter.AppendBits(0xFFFFFFFF, 32);

    a.XorOperation(shorter);
    std::vector<uint8_t> bytes(4);
    a.ToBytes(0, bytes, 0, 4);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0xF0, 0xF0, 0xF0, 0xF0}));
    a.XorOperation(same);
    a.ToBytes(0, bytes, 0, 4);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x0F, 0x0F, 0x0F, 0x0F}));
}
