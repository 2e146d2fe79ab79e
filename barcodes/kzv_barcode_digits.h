#pragma once

#include <QByteArray>
#include <array>

namespace BarcodeEngine {

// The value of a one-character text through the platform's string to integer conversion,
// which raises EConvertError for anything but a digit.
int ConvertDigit(const QByteArray& text);

// The value of the digit at index i (0-based); a non-digit or a missing character raises.
inline int DigitAt(const QByteArray& s, qsizetype i) {
    if (i < s.size() && s[i] >= '0' && s[i] <= '9') return s[i] - '0';
    return ConvertDigit(s.mid(i, 1));
}

inline constexpr std::array<char, 256> AllBytes = [] {
    std::array<char, 256> bytes{};
    for (int b = 0; b < 256; ++b) bytes[b] = static_cast<char>(b);
    return bytes;
}();

// A one-character text over constant storage: check characters are made on every draw.
// The EAN/UPC check digit (weights 3, 1, 3, ... from the right) of the first count characters.
char Mod10CheckDigit(const QByteArray& s, qsizetype count);

inline QByteArray OneChar(char c) { return QByteArray::fromRawData(&AllBytes[static_cast<uint8_t>(c)], 1); }

}  // namespace BarcodeEngine
