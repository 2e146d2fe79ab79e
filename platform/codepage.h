#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <cstdint>

// The system 8-bit code page, taken as Windows-1252.
QString AnsiToString(const QByteArray& bytes);
// Characters with no Windows-1252 byte become '?'.
QByteArray StringToAnsi(const QString& text);
QChar AnsiToChar(uint8_t byte);
