/*
 * Turns file bytes into text, text into lines or delimited fields, and compares names without
 * regard to case. LoadTextLines chains the first steps: it reads the whole file, decodes it with
 * DecodeText and cuts the result with SplitLines. DecodeDetectedText is not on that path, so a
 * UTF-8 file without a mark is loaded there as system code page text.
 */
#include "platform/string_list.h"

#include "platform/codepage.h"
#include "platform/exceptions.h"

#include <QFile>
#include <QStringDecoder>
#include <optional>

QString DecodeText(const QByteArray& aBytes, bool* aUtf8) {
    static const QByteArray kUtf8Bom("\xEF\xBB\xBF");
    const bool utf8 = aBytes.startsWith(kUtf8Bom);
    if (aUtf8) *aUtf8 = utf8;
    return utf8 ? QString::fromUtf8(aBytes.mid(kUtf8Bom.size())) : AnsiToString(aBytes);
}

QString DecodeDetectedText(const QByteArray& aBytes) {
    if (const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(aBytes)) {
        QStringDecoder decoder(*marked);
        return decoder(aBytes);
    }
    // Stateless makes a sequence cut off at the end of the bytes an error rather than input held
    // back for a later call, so truncated UTF-8 also falls back to the code page.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(aBytes);
    return utf8.hasError() ? AnsiToString(aBytes) : text;
}

QStringList SplitLines(const QString& aText) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = aText.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = aText[i];
        if (c != u'\r' && c != u'\n') continue;
        lines.append(aText.mid(start, i - start));
        // Skips the LF of a CR LF pair; otherwise "a\r\nb" would give an empty line between a and
        // b.
        if (c == u'\r' && i + 1 < n && aText[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    // After a final line break, or for an empty text, start equals n and nothing is added.
    if (start < n) lines.append(aText.mid(start));
    return lines;
}

QStringList LoadTextLines(const QString& aFileName) {
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly)) throw EReadError(QStringLiteral("Cannot read the file %1").arg(aFileName));
    return SplitLines(DecodeText(file.readAll()));
}

QStringList SplitDelimited(const QString& aLine, QChar aDelimiter, QChar aQuote) {
    QStringList fields;
    const bool quoting = !aQuote.isNull();
    const qsizetype n = aLine.size();
    qsizetype p = 0;
    while (p < n) {
        QString field;
        if (quoting && aLine[p] == aQuote) {
            ++p;
            // Without a closing quote the field takes the rest of the line, delimiters included.
            while (p < n) {
                if (aLine[p] == aQuote) {
                    if (p + 1 < n && aLine[p + 1] == aQuote) {
                        field.append(aQuote);
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                field.append(aLine[p++]);
            }
        } else {
            const qsizetype start = p;
            while (p < n && aLine[p] != aDelimiter) ++p;
            field = aLine.mid(start, p - start);
        }
        fields.append(field);
        // When other text follows a closing quote, p stays on it and the next pass reads it as a
        // field: "a"b,c gives a, b and c.
        if (p < n && aLine[p] == aDelimiter) {
            ++p;
            // The loop ends once p reaches n, so the empty field after a last delimiter must be
            // added here.
            if (p == n) fields.append(QString());
        }
    }
    return fields;
}

bool SameText(const QString& aLeft, const QString& aRight) {
    if (aLeft.size() != aRight.size()) return false;
    for (qsizetype i = 0; i < aLeft.size(); ++i) {
        char16_t a = aLeft[i].unicode();
        char16_t b = aRight[i].unicode();
        if (a >= u'A' && a <= u'Z') a = static_cast<char16_t>(a + 32);
        if (b >= u'A' && b <= u'Z') b = static_cast<char16_t>(b + 32);
        if (a != b) return false;
    }
    return true;
}

bool AnsiSameText(const QString& aLeft, const QString& aRight) {
    return QString::compare(aLeft, aRight, Qt::CaseInsensitive) == 0;
}
