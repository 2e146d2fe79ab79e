#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

// Number and date-time text of the label model. Format settings are fixed
// (not taken from the user's locale): decimal separator '.', thousands
// separator ',', English month and day names, short date "mm/dd/yyyy",
// long time "hh:nn:ss", short time "hh:nn".

// Days since 1899-12-30; the fraction is the time of day.
using TDateTime = double;

// Pattern formatting of a number: '0' digit, '#' optional digit, '.' decimal
// point, ',' thousands separator (anywhere in the integer part), "E+00"/"e-00"
// exponent, '...' and "..." literals, ';' sections (positive;negative;zero;
// an empty section uses the first). Rounds halves away from zero on the
// shortest decimal text of the value (2.675 gives 2.68 with "0.00"); a value
// that rounds to zero shows no minus sign. An empty pattern gives FloatToStr.
QString FormatFloat(const QString& pattern, double value);
// General number form: up to 15 significant digits, no trailing zeros,
// exponent form ("1.5E20", "1E-5") below 0.0001 and from 1E15 on.
QString FloatToStr(double value);

// Removes leading and trailing characters up to U+0020 (control characters
// and blanks), as names and IDs are trimmed throughout the model.
QString Trim(const QString& text);

// Raise EConvertError ("'abc' is not a valid integer value", "'abc' is not a
// valid floating point value") on a text that is not a number of the kind.
// Integers: leading blanks, a sign, decimal digits or hexadecimal after "$"
// or "0x". Floats: blanks around [sign] digits [. digits] [E [sign] digits].
int32_t StrToInt(const QString& text);
int64_t StrToInt64(const QString& text);
double StrToFloat(const QString& text);
bool TryStrToInt(const QString& text, int32_t& value);
bool TryStrToInt64(const QString& text, int64_t& value);
bool TryStrToFloat(const QString& text, double& value);

// Raises EConvertError for a date outside 1..9999 or a time out of range.
TDateTime EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                         int millisecond = 0);
// Splits a date-time into its parts (milliseconds rounded).
void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute, int& second,
                    int& millisecond);
TDateTime DateTimeFromQDateTime(const QDateTime& value);  // local wall-clock time
// A valid QDate or QDateTime value as a date-time; nothing for any other value.
std::optional<TDateTime> QtDateTimeValue(const QVariant& value);
QDateTime DateTimeToQDateTime(TDateTime value);

// Date-time patterns: c d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy
// h hh n nn s ss z zzz t tt am/pm a/p ampm / : and quoted literals; "m" right
// after "h"/"hh" means minutes. An empty pattern works as "c".
QString FormatDateTime(const QString& pattern, TDateTime value);
QString DateToStr(TDateTime value);      // short date
QString TimeToStr(TDateTime value);      // long time
QString DateTimeToStr(TDateTime value);  // short date, then long time unless midnight
