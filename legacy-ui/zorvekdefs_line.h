#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// One line of the label definitions file: 14 fields joined by "|"; a field
// holding a blank, a control character, "^" or "|" is enclosed in "^", with
// each "^" inside doubled. Lengths carry a decimal comma and no grouping.
namespace ZVDefField {
inline constexpr int Name = 0;
inline constexpr int Units = 1;  // 0 mm, 1 inch, 2 cm
inline constexpr int Paper = 2;
inline constexpr int Shape = 3;  // 0 rectangle, 1 circle
inline constexpr int PaperWidth = 4;
inline constexpr int PaperHeight = 5;
inline constexpr int Width = 6;
inline constexpr int Height = 7;
inline constexpr int DiHor = 8;
inline constexpr int DiVer = 9;
inline constexpr int MarLeft = 10;
inline constexpr int MarTop = 11;
inline constexpr int Columns = 12;
inline constexpr int Rows = 13;
inline constexpr int Count = 14;
}  // namespace ZVDefField

// The fields of a line: blanks around a field are skipped, and a field
// without "^" ends at "|" or at a blank or control character.
QStringList ZVSplitDefLine(const QString& aLine);
QString ZVJoinDefLine(const QStringList& aFields);
// A field in "^", each "^" inside doubled.
QString ZVQuoteDefField(const QString& aField);

// A line the list can show: 14 fields at least, with whole numbers for the
// unit and the shape.
bool ZVDefLineValid(const QStringList& aFields);

// A length field: 0 when it is no number.
double ZVDefParseReal(const QString& aText);
// A whole-number field: 1 when it is no number.
int32_t ZVDefParseInt(const QString& aText);
// A length with exactly two decimals ("12,50").
QString ZVDefFormatReal(double aValue);
// A length in its shortest form ("62,5").
QString ZVDefShortReal(double aValue);
