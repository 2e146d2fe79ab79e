#include "platform/codepage.h"

#include <array>

namespace {

// Windows-1252 bytes 0x80..0x9F; the five undefined bytes map to the same
// code point, as Windows converts them.
// clang-format off
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
// clang-format on

char CharToAnsi(char16_t c) {
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c) return char(0x80 + i);
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
    return '?';
}

}  // namespace

QChar AnsiToChar(uint8_t byte) {
    if (byte >= 0x80 && byte <= 0x9F) return QChar(kHighControls[byte - 0x80]);
    return QChar(byte);
}

QString AnsiToString(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (char b : bytes) text.append(AnsiToChar(uint8_t(b)));
    return text;
}

QByteArray StringToAnsi(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A surrogate pair is one character outside the code page.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        bytes.append(c.isSurrogate() ? '?' : CharToAnsi(c.unicode()));
    }
    return bytes;
}
