#pragma once

#include <QByteArray>

namespace BarcodeEngine {

// Raises EConvertError: the text at a position where a digit is read is not a number.
[[noreturn]] void RaiseNotADigit(const QByteArray& text);

// The value of the digit at index i (0-based); a non-digit or a missing character raises.
inline int DigitAt(const QByteArray& s, qsizetype i) {
    if (i >= s.size()) RaiseNotADigit({});
    const char c = s[i];
    if (c < '0' || c > '9') RaiseNotADigit(QByteArray(1, c));
    return c - '0';
}

}  // namespace BarcodeEngine
