/*
 * Splits a definitions line into fields, joins fields into a line again, and converts the numbers
 * in them. Joining quotes just the fields that splitting would otherwise break up, so what
 * ZVJoinDefLine writes, ZVSplitDefLine reads back. ZVDefLineValid is the check to make before
 * fields are taken by their ZVDefField index.
 */
#include "legacy-ui/zorvekdefs_line.h"

#include "platform/format.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr QChar kDefDelimiter('|');
constexpr QChar kDefQuote('^');

bool IsDefBlank(QChar c) { return c.unicode() <= u' '; }

// The quoted field starting at aAt; aAt ends past its closing quote.
QString ExtractQuoted(const QString& aLine, qsizetype& aAt) {
    QString field;
    ++aAt;
    while (aAt < aLine.size()) {
        const QChar c = aLine[aAt++];
        if (c != kDefQuote) {
            // A doubled quote stands for one and the field goes on: ^a^^b^ gives a^b. Without a
            // closing quote the field runs to the end of the line.
            field.append(c);
        } else if (aAt < aLine.size() && aLine[aAt] == kDefQuote) {
            field.append(kDefQuote);
            ++aAt;
        } else {
            break;
        }
    }
    return field;
}

void SkipBlanks(const QString& aLine, qsizetype& aAt) {
    while (aAt < aLine.size() && IsDefBlank(aLine[aAt])) ++aAt;
}

}  // namespace

QStringList ZVSplitDefLine(const QString& aLine) {
    QStringList fields;
    qsizetype at = 0;
    SkipBlanks(aLine, at);
    while (at < aLine.size()) {
        if (aLine[at] == kDefQuote) {
            fields.append(ExtractQuoted(aLine, at));
        } else {
            // A blank ends the field even with no delimiter after it: My label|0 gives three
            // fields. At a delimiter the field is empty, so a||b gives a, an empty field and b.
            const qsizetype start = at;
            while (at < aLine.size() && !IsDefBlank(aLine[at]) && aLine[at] != kDefDelimiter) ++at;
            fields.append(aLine.mid(start, at - start));
        }
        SkipBlanks(aLine, at);
        if (at < aLine.size() && aLine[at] == kDefDelimiter) {
            // The loop ends after a final delimiter, so the empty field behind it is added here:
            // a| has two fields.
            if (at + 1 == aLine.size()) fields.append(QString());
            ++at;
            SkipBlanks(aLine, at);
        }
    }
    return fields;
}

QString ZVQuoteDefField(const QString& aField) {
    QString quoted = aField;
    // Doubled before the enclosing quotes are added, which must stay single.
    quoted.replace(kDefQuote, QStringLiteral("^^"));
    return kDefQuote + quoted + kDefQuote;
}

QString ZVJoinDefLine(const QStringList& aFields) {
    QStringList written;
    written.reserve(aFields.size());
    for (const QString& field : aFields) {
        const bool quote = std::any_of(field.begin(), field.end(),
                                       [](QChar c) { return IsDefBlank(c) || c == kDefQuote || c == kDefDelimiter; });
        written.append(quote ? ZVQuoteDefField(field) : field);
    }
    return written.join(kDefDelimiter);
}

bool ZVDefLineValid(const QStringList& aFields) {
    int32_t number = 0;
    // The size is tested first, as the indexing after it relies on it.
    return aFields.size() >= ZVDefField::Count && TryStrToInt(aFields[ZVDefField::Units], number) &&
           TryStrToInt(aFields[ZVDefField::Shape], number);
}

double ZVDefParseReal(const QString& aText) {
    double value = 0;
    // The comma is the decimal sign, so 12,5 reads as 12.5 while 12.5 and 1.234,5 give 0.
    if (aText.contains(QLatin1Char('.'))) return 0;
    if (!TryStrToFloat(QString(aText).replace(QLatin1Char(','), QLatin1Char('.')), value)) return 0;
    return std::isfinite(value) ? value : 0;
}

int32_t ZVDefParseInt(const QString& aText) {
    int32_t value = 0;
    // A 0 that parses stays 0; the 1 stands in for a failed parse.
    return TryStrToInt(aText, value) ? value : 1;
}

QString ZVDefFormatReal(double aValue) {
    // QString::number uses a point and no grouping whatever the locale: 1234.5 becomes 1234.50,
    // then 1234,50.
    return QString::number(aValue, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString ZVDefShortReal(double aValue) { return FloatToStr(aValue).replace(QLatin1Char('.'), QLatin1Char(',')); }
