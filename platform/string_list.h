#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

// Text of a file's bytes: UTF-8 when they start with EF BB BF (the mark is
// dropped), otherwise the system code page. aUtf8, when given, tells which.
QString DecodeText(const QByteArray& aBytes, bool* aUtf8 = nullptr);
// Text of a file's bytes whose encoding is not known: a byte-order mark
// decides (UTF-8, UTF-16 or UTF-32; the mark is dropped), else UTF-8 when the
// bytes are valid UTF-8, else the system code page.
QString DecodeDetectedText(const QByteArray& aBytes);

// Lines of a text, split at CR LF, CR or LF; a final line break adds no line.
QStringList SplitLines(const QString& aText);

// Lines of a text file decoded by DecodeText; raises EReadError naming the
// file when it cannot be read.
QStringList LoadTextLines(const QString& aFileName);

// Fields of one line of delimited text, with strict delimiting: only the
// delimiter separates fields (blanks stay in them); a field that begins with
// the quote character runs to the closing quote, two quote characters inside
// stand for one, and text between the closing quote and the next delimiter is
// a field of its own; a delimiter at the very end adds an empty field; an
// empty line has none. A null aQuote means no quoting.
QStringList SplitDelimited(const QString& aLine, QChar aDelimiter, QChar aQuote);

// Equal texts when ASCII letters A..Z and a..z count as the same (other
// letters compare exactly), as names are looked up.
bool SameText(const QString& aLeft, const QString& aRight);
// Equal texts when the case of any letter is ignored.
bool AnsiSameText(const QString& aLeft, const QString& aRight);
