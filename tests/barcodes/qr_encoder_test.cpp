#include "barcodes/kzv_qrcode_encoder.h"
#include "barcodes/zvqrcode.h"
#include "tests/barcodes/qr_image.h"
#include "tests/barcodes/qr_test_helpers.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace KZVQRCode;
using QrTest::Level;
using QrTest::ToBytes;

namespace {

int ReadBits(const TBitArray& bits, int offset, int count) {
    int value = 0;
    for (int i = 0; i < count; ++i) value = (value << 1) | (bits.Get(offset + i) ? 1 : 0);
    return value;
}

}  // namespace

TEST(QrEncoder, KnownCodewords) {
    struct Case {
        const char* text;
        int levelBits;
        std::vector<uint8_t> prefix;
    };
    const Case cases[] = {
        // ISO/IEC 18004 annex I: 1-M, data then error correction.
        {"01234567", 0, {0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC,
                         0x11, 0xEC, 0x11, 0xA5, 0x24, 0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55}},
        // 74 bits, terminator and alignment to 80, then nine pad codewords: the 19 data codewords of 1-L.
        {"HELLO WORLD", 1, {32, 91, 11, 120, 209, 114, 220, 77, 67, 64, 236, 17, 236, 17, 236, 17, 236, 17, 236}},
        {"HELLO WORLD", 0, {32, 91,  11, 120, 209, 114, 220, 77,  67,  64,  236, 17, 236,
                            17, 236, 17, 196, 35,  39,  119, 235, 215, 231, 226, 93, 23}},
    };
    TEncoder encoder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TCodewords codewords = encoder.MakeCodewords(c.text, 0, Level(c.levelBits));
        ASSERT_FALSE(encoder.EncoderError());
        ASSERT_EQ(codewords.Version->VersionNumber(), 1);
        const std::vector<uint8_t> bytes = ToBytes(codewords.Bits);
        ASSERT_EQ(bytes.size(), 26u);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + c.prefix.size()), c.prefix);
    }
}

TEST(QrEncoder, ModeChoiceAndFiltering) {
    struct Case {
        const char* text;
        int option;
        TMode mode;
        int count;
        QByteArray content;
    };
    // clang-format off
    const Case cases[] = {
        {"0123456789", 0, TMode::qmNumeric, 10, "0123456789"},
        {"HELLO WORLD", 0, TMode::qmAlphanumeric, 11, "HELLO WORLD"},
        {"A0B", 0, TMode::qmAlphanumeric, 3, "A0B"},
        {"hello", 0, TMode::qmByte, 5, "hello"},
        {"a\xC3\xA9\xE2\x82\xAC", 0, TMode::qmByte, 9, "\xEF\xBB\xBF" "a\xC3\xA9\xE2\x82\xAC"},
        {"", 0, TMode::qmByte, 3, "\xEF\xBB\xBF"},
        {"12AB34", 1, TMode::qmNumeric, 4, "1234"},
        {"Hello World", 2, TMode::qmAlphanumeric, 3, "H W"},
        {"a\xC3\xA9\xE2\x82\xAC" "b", 3, TMode::qmByte, 3, "a\xE9" "b"},
        {"a\xC3\xA9\xE2\x82\xAC" "b", 4, TMode::qmByte, 10, "\xEF\xBB\xBF" "a\xC3\xA9\xE2\x82\xAC" "b"},
        {"a\xC3\xA9\xE2\x82\xAC" "b", 5, TMode::qmByte, 7, "a\xC3\xA9\xE2\x82\xAC" "b"},
        {"abc", 6, TMode::qmByte, 0, ""},
    };
    // clang-format on
    TEncoder encoder;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " option " << c.option);
        const QString text = QString::fromUtf8(c.text);
        const TCodewords codewords = encoder.MakeCodewords(text, c.option, Level(1));
        ASSERT_EQ(codewords.Version->VersionNumber(), 1);
        EXPECT_EQ(codewords.Mode, c.mode);
        EXPECT_EQ(ReadBits(codewords.Bits, 0, 4), ModeBits(c.mode));
        EXPECT_EQ(ReadBits(codewords.Bits, 4, CharacterCountBits(c.mode, 1)), c.count);

        TQRCode code;
        encoder.Encode(text, c.option, Level(1), code);
        ASSERT_NE(code.Matrix(), nullptr);
        const QrTest::TDecoded decoded = QrTest::DecodeSymbol(QrTest::DrawSymbol(*code.Matrix()));
        EXPECT_TRUE(decoded.Valid);
        EXPECT_EQ(decoded.Bytes, c.content);
    }
}

TEST(QrEncoder, VersionChoiceAtTheCapacityLimits) {
    struct Case {
        QChar fill;
        int length;
        int version;  // 0: fits no version
    };
    const Case cases[] = {
        {u'7', 41, 1},    {u'A', 25, 1},   {u'a', 17, 1},    {u'a', 18, 2},   {u'7', 552, 9},   {u'7', 553, 10},
        {u'7', 7089, 40}, {u'7', 7090, 0}, {u'A', 4296, 40}, {u'A', 4297, 0}, {u'a', 2953, 40}, {u'a', 2954, 0},
    };
    TEncoder encoder;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " x " << c.fill.toLatin1());
        const TCodewords codewords = encoder.MakeCodewords(QString(c.length, c.fill), 0, Level(1));
        EXPECT_EQ(codewords.Version ? codewords.Version->VersionNumber() : 0, c.version);
        EXPECT_EQ(encoder.EncoderError(), c.version == 0);
    }
}

TEST(QrEncoder, CountFieldHasTheWidthOfTheFinalVersion) {
    struct Case {
        QChar fill;
        int length;
        TMode mode;
        int version, blocks, countBits;
    };
    // Versions 1 to 9 use the short count field, 10 to 26 the next width: ISO/IEC 18004 table 3.
    const Case cases[] = {
        {u'7', 552, TMode::qmNumeric, 9, 2, 10},
        {u'7', 553, TMode::qmNumeric, 10, 4, 12},
        {u'a', 230, TMode::qmByte, 9, 2, 8},
        {u'a', 231, TMode::qmByte, 10, 4, 16},
    };
    TEncoder encoder;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " x " << c.fill.toLatin1());
        const TCodewords codewords = encoder.MakeCodewords(QString(c.length, c.fill), 0, Level(1));
        ASSERT_EQ(codewords.Version->VersionNumber(), c.version);
        ASSERT_EQ(codewords.Mode, c.mode);
        // The first three codewords of block 0, interleaved with the other blocks.
        const std::vector<uint8_t> bytes = ToBytes(codewords.Bits);
        const int header = bytes[0] << 16 | bytes[c.blocks] << 8 | bytes[2 * c.blocks];
        EXPECT_EQ(header >> 20, ModeBits(c.mode));
        EXPECT_EQ((header >> (20 - c.countBits)) & ((1 << c.countBits) - 1), c.length);
    }
}

TEST(QrEncoder, TooLongDataSetsTheErrorAndLeavesNoMatrixVersionOrModeUntilTheNextValidEncoding) {
    TEncoder encoder;
    TQRCode code;
    encoder.Encode("HELLO", 0, Level(1), code);
    ASSERT_NE(code.Matrix(), nullptr);
    ASSERT_EQ(code.Version(), 1);

    encoder.Encode(QString(7090, u'1'), 0, Level(1), code);
    EXPECT_TRUE(encoder.EncoderError());
    EXPECT_EQ(code.Matrix(), nullptr);
    EXPECT_EQ(code.Version(), -1);
    EXPECT_EQ(code.Mode(), TMode::qmTerminator);
    EXPECT_EQ(code.MaskPattern(), -1);
    EXPECT_EQ(code.ECLevel(), nullptr);

    encoder.Encode("HELLO", 0, Level(1), code);
    EXPECT_FALSE(encoder.EncoderError());
    ASSERT_NE(code.Matrix(), nullptr);
    EXPECT_EQ(code.Matrix()->Width(), 21);
}

TEST(QrEncoder, ResultHoldsLevelModeVersionAndMaskButNoCounts) {
    TQRCode code;
    EXPECT_EQ(code.Mode(), TMode::qmTerminator);
    EXPECT_EQ(code.ECLevel(), nullptr);
    EXPECT_EQ(code.Version(), -1);
    EXPECT_EQ(code.MaskPattern(), -1);
    EXPECT_EQ(code.Matrix(), nullptr);

    TEncoder encoder;
    encoder.Encode("0123456789", 0, Level(1), code);
    ASSERT_NE(code.ECLevel(), nullptr);
    EXPECT_EQ(code.ECLevel()->Bits(), 1);
    EXPECT_EQ(code.Mode(), TMode::qmNumeric);
    EXPECT_EQ(code.Version(), 1);
    EXPECT_TRUE(TQRCode::IsValidMaskPattern(code.MaskPattern()));
    EXPECT_EQ(code.MatrixWidth(), -1);
    EXPECT_FALSE(code.IsValid());

    code.SetAll(1, 26, 19, 1, 7, 21);
    EXPECT_TRUE(code.IsValid());
    EXPECT_EQ(code.At(0, 0), 1);
    EXPECT_FALSE(code.QRCodeError());

    struct Outside {
        int x, y;
    };
    for (const Outside& o : {Outside{-1, 0}, Outside{0, -1}, Outside{21, 0}, Outside{0, 21}}) {
        TQRCode fresh;
        fresh.SetMatrix(std::make_unique<TByteMatrix>(21, 21));
        EXPECT_EQ(fresh.At(o.x, o.y), -1) << o.x << "," << o.y;
        EXPECT_TRUE(fresh.QRCodeError());
    }

    auto unset = std::make_unique<TByteMatrix>(21, 21);
    unset->Clear(TByteMatrix::kUnset);
    code.SetMatrix(std::move(unset));
    EXPECT_EQ(code.At(3, 3), -1);
    EXPECT_TRUE(code.QRCodeError());
}

TEST(QrEncoder, LegacyUnitRunsTheSameEncoder) {
    static_assert(std::is_same_v<ZVQRCode::TEncoder, KZVQRCode::TEncoder>);
    static_assert(std::is_same_v<ZVQRCode::TQRCode, KZVQRCode::TQRCode>);
    ZVQRCode::TEncoder legacy;
    ZVQRCode::TQRCode legacyCode;
    ZVQRCode::TErrorCorrectionLevel level;
    level.SetBits(1);
    legacy.Encode("Zorvek 2.8", static_cast<int>(ZVQRCode::TQRCodeEncoding::UTF8NoBOM), level, legacyCode);
    TEncoder current;
    TQRCode currentCode;
    current.Encode("Zorvek 2.8", static_cast<int>(TQRCodeEncoding::UTF8NoBOM), level, currentCode);
    ASSERT_NE(legacyCode.Matrix(), nullptr);
    EXPECT_EQ(QrTest::ToArt(*legacyCode.Matrix()), QrTest::ToArt(*currentCode.Matrix()));
}
