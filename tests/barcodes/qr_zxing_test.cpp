#include "barcodes/kzv_qrcode_encoder.h"
#include "tests/barcodes/qr_image.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <gtest/gtest.h>

#include <random>

using namespace KZVQRCode;

namespace {

struct TLevelCase {
    int Bits;
    const char* Name;
};
// Format indicators of L, M, Q, H: ISO/IEC 18004 table 12.
constexpr TLevelCase kLevels[] = {{1, "L"}, {0, "M"}, {3, "Q"}, {2, "H"}};

enum class TKind { Numeric, Alphanumeric, Latin1, Utf8WithBom, Utf8, Mixed };

struct TKindCase {
    TKind Kind;
    const char* Name;
    TQRCodeEncoding Option;
    TMode Mode;
    QString Alphabet;  // cycled to fill the symbol
};

const TKindCase kKinds[] = {
    {TKind::Numeric, "numeric", TQRCodeEncoding::Automatic, TMode::qmNumeric, "0123456789"},
    {TKind::Alphanumeric, "alphanumeric", TQRCodeEncoding::Automatic, TMode::qmAlphanumeric,
     "HELLO WORLD 0123456789 $%*+-./:"},
    {TKind::Latin1, "ISO 8859-1", TQRCodeEncoding::ISO88591, TMode::qmByte, QString::fromUtf8("Grüße, Ærø & Çà ±½ ÿ")},
    {TKind::Utf8WithBom, "UTF-8 with BOM", TQRCodeEncoding::Automatic, TMode::qmByte,
     QString::fromUtf8("€ Préço 12 日本 ok")},
    {TKind::Utf8, "UTF-8", TQRCodeEncoding::UTF8BOM, TMode::qmByte, QString::fromUtf8("Ψυχή ñ € 漢字 x")},
    {TKind::Mixed, "mixed", TQRCodeEncoding::Automatic, TMode::qmByte, "Lot 42-b, exp. 2027/03; qty=7 "},
};

int DataCodewords(int version, const TErrorCorrectionLevel& level) {
    const auto v = TVersion::GetVersionForNumber(version);
    return v->GetTotalCodewords() - v->GetECBlocksForLevel(level).GetTotalECCodewords();
}

QByteArray ExpectedBytes(TKind kind, const QString& text) {
    if (kind == TKind::Utf8WithBom) return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    if (kind == TKind::Utf8) return text.toUtf8();
    return text.toLatin1();
}

// Longest text of the kind that still fits the version: ISO/IEC 18004 7.4.3 to 7.4.5.
QString FillText(const TKindCase& c, int version, const TErrorCorrectionLevel& level) {
    const int bits = 8 * DataCodewords(version, level) - 4 - CharacterCountBits(c.Mode, version);
    int characters = 0;
    if (c.Kind == TKind::Numeric)
        characters = 3 * (bits / 10) + (bits % 10 >= 7 ? 2 : bits % 10 >= 4 ? 1 : 0);
    else if (c.Kind == TKind::Alphanumeric)
        characters = 2 * (bits / 11) + (bits % 11 >= 6 ? 1 : 0);
    int bytes = c.Kind == TKind::Utf8WithBom ? bits / 8 - 3 : bits / 8;
    const bool utf8 = c.Kind == TKind::Utf8WithBom || c.Kind == TKind::Utf8;
    QString text;
    for (int i = 0; c.Mode == TMode::qmByte ? bytes > 0 : text.size() < characters; ++i) {
        QChar next = c.Alphabet[i % c.Alphabet.size()];
        int size = utf8 ? static_cast<int>(QString(next).toUtf8().size()) : 1;
        if (size > bytes && c.Mode == TMode::qmByte) {
            next = u'a';
            size = 1;
        }
        text += next;
        bytes -= size;
    }
    return text;
}

}  // namespace

TEST(QrRoundTrip, EveryVersionLevelAndKindFilledToCapacityDecodesWithZXing) {
    TEncoder encoder;
    for (int version = 1; version <= TVersion::kMaxVersion; ++version) {
        for (const TLevelCase& l : kLevels) {
            TErrorCorrectionLevel level;
            level.SetBits(l.Bits);
            for (const TKindCase& k : kKinds) {
                SCOPED_TRACE(testing::Message() << "version " << version << "-" << l.Name << " " << k.Name);
                const QString text = FillText(k, version, level);
                TQRCode code;
                encoder.Encode(text, static_cast<int>(k.Option), level, code);
                ASSERT_FALSE(encoder.EncoderError());
                ASSERT_NE(code.Matrix(), nullptr);
                EXPECT_EQ(code.Version(), version);
                EXPECT_EQ(code.Mode(), k.Mode);
                const QrTest::TDecoded decoded = QrTest::DecodeSymbol(QrTest::DrawSymbol(*code.Matrix()));
                ASSERT_TRUE(decoded.Valid);
                EXPECT_EQ(decoded.ECLevel, l.Name);
                EXPECT_EQ(decoded.Bytes, ExpectedBytes(k.Kind, text));
            }
        }
    }
}

TEST(QrRoundTrip, SymbolsEqualZXingWritersOnesSoTheMaskChoiceAgrees) {
    // The writer's error-correction settings 1, 4, 6, 8 give L, M, Q, H.
    const int writerLevels[] = {1, 4, 6, 8};
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz :-/.";
    std::mt19937 random(18004);
    TEncoder encoder;
    for (int i = 0; i < 96; ++i) {
        const int l = (i + 1) % 4;  // the first case at M
        // Lower case keeps both encoders in byte mode; lengths reach version 15.
        std::string text = "x";
        const size_t length = 1 + random() % (i < 48 ? 40 : 300);
        while (text.size() < length) text += alphabet[random() % alphabet.size()];
        if (i == 0) text = "ship to: e";
        SCOPED_TRACE(testing::Message() << kLevels[l].Name << " '" << text << "'");
        TErrorCorrectionLevel level;
        level.SetBits(kLevels[l].Bits);
        TQRCode code;
        encoder.Encode(QString::fromStdString(text), static_cast<int>(TQRCodeEncoding::ISO88591), level, code);
        ASSERT_NE(code.Matrix(), nullptr);
        ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
        writer.setEccLevel(writerLevels[l]).setMargin(0);
        const ZXing::BitMatrix theirs = writer.encode(text, 0, 0);
        TByteMatrix expected(theirs.width(), theirs.height());
        for (int y = 0; y < theirs.height(); ++y)
            for (int x = 0; x < theirs.width(); ++x) expected.SetBoolean(x, y, theirs.get(x, y));
        EXPECT_EQ(QrTest::ToArt(*code.Matrix()), QrTest::ToArt(expected));
    }
}
