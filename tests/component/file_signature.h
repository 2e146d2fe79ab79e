#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// What a file holds by its first bytes, as file(1) tells it: the signature
// each format opens with ("ZIP" for an XPS package).
inline QString SniffedType(const QByteArray& aBytes) {
    struct Signature {
        const char* Type;
        QByteArray Magic;
    };
    const Signature signatures[] = {{"PDF", "%PDF-"},
                                    {"BMP", "BM"},
                                    {"JPEG", "\xFF\xD8\xFF"},
                                    {"GIF", "GIF8"},
                                    {"PNG", "\x89PNG\r\n\x1A\n"},
                                    {"ZIP", QByteArray("PK\x03\x04", 4)}};
    for (const Signature& s : signatures)
        if (aBytes.startsWith(s.Magic)) return QString::fromLatin1(s.Type);
    return QStringLiteral("data");
}

inline QByteArray FileBytes(const QString& aPath) {
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
