/*
 * Checks the conversion between bytes and QString in both directions: all 256 byte values must
 * survive a round trip, chosen bytes must give known characters, and characters without a byte
 * must turn into question marks. Qt's own decoder serves as a second opinion where it is
 * available.
 */
#include "platform/codepage.h"

#include "tests/platform/qstring_printer.h"

#include <gtest/gtest.h>

#include <QStringDecoder>

namespace {

// The bytes stand in ascending order, so the index into the decoded text is also the byte value.
QByteArray AllBytes() {
    QByteArray bytes;
    for (int b = 0; b < 256; ++b) bytes.append(char(b));
    return bytes;
}

}  // namespace

TEST(CodePage, EveryByteRoundTrips) {
    const QByteArray bytes = AllBytes();
    const QString text = AnsiToString(bytes);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(StringToAnsi(text), bytes);
    for (int b = 0; b < 256; ++b) EXPECT_EQ(text[b], AnsiToChar(uint8_t(b))) << b;
}

TEST(CodePage, HighBytesFollowWindows1252) {
    struct Case {
        uint8_t byte;
        char16_t unicode;
    };
    const Case cases[] = {{0x41, u'A'},   {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D},
                          {0x8F, 0x008F}, {0x90, 0x0090}, {0x93, 0x201C}, {0x99, 0x2122}, {0x9D, 0x009D},
                          {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF}, {0x00, 0x0000}};
    for (const Case& c : cases) EXPECT_EQ(AnsiToChar(c.byte).unicode(), c.unicode) << int(c.byte);
}

TEST(CodePage, AgreesWithTheSystemDecoderOnDefinedBytes) {
    QStringDecoder decoder("windows-1252");
    if (!decoder.isValid()) GTEST_SKIP() << "no windows-1252 decoder";
    const QString expected = decoder.decode(AllBytes());
    const QString text = AnsiToString(AllBytes());
    for (int b = 0; b < 256; ++b) {
        // Windows-1252 assigns no character to these five bytes, so decoders may differ on them.
        // AnsiToChar gives the control character of the same number, as the table above expects.
        if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D) {
            EXPECT_EQ(text[b], expected[b]) << b;
        }
    }
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    struct Case {
        QString text;
        QByteArray bytes;
    };
    // U+0080 has no byte because 0x80 already stands for the euro sign, whereas U+0081 keeps byte
    // 0x81.
    const Case cases[] = {
        {QStringLiteral("Año €"), QByteArray("A\xF1o \x80")},
        {QStringLiteral("Ωmega"), QByteArray("?mega")},
        {QString::fromUcs4(U"x\U0001F600y"), QByteArray("x?y")},  // one character, one byte
        {QString(QChar(0xD800)), QByteArray("?")},                // lone surrogate
        {QString(QChar(0x0080)), QByteArray("?")},                // C1 control with no byte
        {QString(), QByteArray()},
    };
    for (const Case& c : cases) EXPECT_EQ(StringToAnsi(c.text), c.bytes) << c.text.toStdString();
}
