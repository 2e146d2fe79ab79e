#pragma once

#include "core/kzv_types.h"

#include <QByteArray>
#include <QString>

// Check characters of a text: Code is the text followed by them, DC the check characters.
struct TDigitControl {
    QByteArray Code;
    QByteArray DC;
};

// Linear barcodes: validation, check digits, prepared text and bar patterns.
// Texts are 8-bit strings; every operation is a pure function of its arguments.
namespace TBarcode {

// Validation: callers test a text before they prepare and draw it.
bool IsValidCode(const QByteArray& code, TKZVBarType codeType, bool checkSum, bool ignoreParentheses);
bool OnlyNumber(const QByteArray& code);
bool OnlyNumberParentheses(const QByteArray& code);
bool OnlyCode39(const QByteArray& code);
bool OnlyCode93(const QByteArray& code);
bool OnlyCode11(const QByteArray& code);
bool OnlyCodabar(const QByteArray& code);
bool ValidCode128Auto(const QByteArray& code);

// The text to encode: data with check digits and padding. digitCtrl receives the check
// characters where the symbology has them; auto128 the Code 128 set strategy.
QByteArray PrepareBarcode(const QByteArray& orgCode, TKZVBarType codeType, bool checkSum, bool ignoreParentheses,
                          bool isPolyText, QByteArray& digitCtrl, TKZV128AutoType& auto128);
// Raises EConvertError for a character that is not a digit where a digit is read.
TDigitControl CheckSumMod(const QByteArray& s, TKZVCheckType checkType);

// The bar pattern of a prepared text, one pattern character per bar or space.
// checkSum must be the value the text was prepared with: a full-ASCII Code 39 text then ends
// with its check character, which is encoded as it stands rather than expanded.
QByteArray FillBarPattern(const QByteArray& calCode, TKZVBarType codeType, TKZV128AutoType auto128, bool showNumbers,
                          bool checkSum);
// Kind and width code of one pattern character; other characters leave both unchanged.
void FillBarData(char cde, TKZVDrawWidth& width, TKZVDrawBar& kind);

// x of the human-readable digit groups of EAN and UPC patterns, from the pattern's left end;
// narrow is the narrow width, factor the wide : narrow ratio.
void UPCEPos(const QByteArray& pattern, float narrow, float factor, float& text1, float& text2);
void UPCAPos(const QByteArray& pattern, float narrow, float factor, float& text1, float& text2, float& text3);
void Ean13Pos(const QByteArray& pattern, float narrow, float factor, float& text1, float& text2);
void Ean8Pos(const QByteArray& pattern, float narrow, float factor, float& text1, float& text2);

// Replaces the acute vowels with plain ones; other accents stay.
QString RemoveAccented(const QString& code);

}  // namespace TBarcode
