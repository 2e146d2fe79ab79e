#include "barcodes/kzv_barcode.h"
#include "barcodes/kzv_barcode_digits.h"

using BarcodeEngine::DigitAt;

namespace {

char Mod10Digit(int sum) {
    const int rest = sum % 10;
    return static_cast<char>('0' + (rest == 0 ? 0 : 10 - rest));
}

// EAN/UPC rule: weights 3, 1, 3, ... from the character before end leftwards; first skips
// leading characters.
int Mod10Sum(const QByteArray& s, qsizetype first, int rightmostWeight, qsizetype end) {
    int sum = 0;
    int weight = rightmostWeight;
    for (qsizetype i = end - 1; i >= first; --i) {
        sum += DigitAt(s, i) * weight;
        weight = 4 - weight;
    }
    return sum;
}

// Code 11: "-" counts 10; weights 1 to cycle from the rightmost character, modulo 11.
char Code11Check(const QByteArray& s, int cycle) {
    int sum = 0;
    for (qsizetype j = 0; j < s.size(); ++j) {
        const qsizetype i = s.size() - 1 - j;
        const int value = s[i] == '-' ? 10 : DigitAt(s, i);
        sum += value * static_cast<int>(j % cycle + 1);
    }
    const int check = sum % 11;
    return check == 10 ? '-' : static_cast<char>('0' + check);
}

// MSI: odd positions add as digits, even positions form the number V, plus the digits of 2 x V.
int MsiSum(const QByteArray& s) {
    int sum = 0;
    QByteArray evens;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const int digit = DigitAt(s, i);
        if (i % 2 == 0)
            sum += digit;
        else
            evens.append(s[i]);
    }
    // 2 x V digit by digit, so that V may have any length.
    int carry = 0;
    for (qsizetype i = evens.size() - 1; i >= 0; --i) {
        const int d = 2 * (evens[i] - '0') + carry;
        sum += d % 10;
        carry = d / 10;
    }
    return sum + carry;
}

// Luhn: every other digit from the rightmost is doubled and adds its two digits.
int Msi10Sum(const QByteArray& s) {
    int sum = 0;
    for (qsizetype j = 0; j < s.size(); ++j) {
        int digit = DigitAt(s, s.size() - 1 - j);
        if (j % 2 == 0) digit = digit * 2 / 10 + digit * 2 % 10;
        sum += digit;
    }
    return sum;
}

TDigitControl WithCheck(const QByteArray& s, char check) { return {s + check, BarcodeEngine::OneChar(check)}; }

}  // namespace

char BarcodeEngine::Mod10CheckDigit(const QByteArray& s, qsizetype count) {
    return Mod10Digit(Mod10Sum(s, 0, 3, count));
}

TDigitControl TBarcode::CheckSumMod(const QByteArray& s, TKZVCheckType checkType) {
    switch (checkType) {
        case TKZVCheckType::ctNone: return {s, {}};
        case TKZVCheckType::ctMod10:
        case TKZVCheckType::ctMod10Right: return WithCheck(s, Mod10Digit(Mod10Sum(s, 0, 3, s.size())));
        case TKZVCheckType::ctMod10UPCE:
            return WithCheck(s, s.size() < 2 ? '0' : Mod10Digit(Mod10Sum(s, 1, 1, s.size())));
        case TKZVCheckType::ctMod11: {
            if (s.size() < 10) return WithCheck(s, Code11Check(s, 10));
            // Ten characters or more: a second check K over the data and C.
            return WithCheck(s + Code11Check(s, 10), Code11Check(s + Code11Check(s, 10), 9));
        }
        case TKZVCheckType::ctMSI: return WithCheck(s, Mod10Digit(MsiSum(s)));
        case TKZVCheckType::ctMSI10: return WithCheck(s, Mod10Digit(Msi10Sum(s)));
    }
    return {s, {}};
}
