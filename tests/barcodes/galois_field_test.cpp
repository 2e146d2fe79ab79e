#include "barcodes/galois_field.h"

#include <gtest/gtest.h>

TEST(GaloisField256, ExpAndLogAreInverse) {
    for (unsigned poly : {0x11Du, 0x12Du}) {
        const TGaloisField256 gf(poly);
        for (unsigned a = 1; a < 256; ++a) EXPECT_EQ(gf.Exp(gf.Log(static_cast<uint8_t>(a))), a);
    }
}

TEST(ReedSolomon256, QrCodeVersion1MExample) {
    // "01234567" at 1-M: ISO/IEC 18004 annex I.
    const TGaloisField256 gf(0x11D);
    const TReedSolomon256 rs(gf, 10, 0);
    const std::vector<uint8_t> data{0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11,
                                    0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11};
    const std::vector<uint8_t> ec{0xA5, 0x24, 0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55};
    EXPECT_EQ(rs.Encode(data), ec);
}

TEST(ReedSolomon256, DataMatrix10x10Example) {
    // "123456" in a 10x10 symbol: ISO/IEC 16022 annex O.
    const TGaloisField256 gf(0x12D);
    const TReedSolomon256 rs(gf, 5, 1);
    const std::vector<uint8_t> data{142, 164, 186};
    const std::vector<uint8_t> ec{114, 25, 5, 88, 102};
    EXPECT_EQ(rs.Encode(data), ec);
}
