#pragma once

#include "platform/binary_stream.h"
#include "platform/json.h"
#include "platform/json_writer.h"

#include <QByteArray>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

// Binary record of a part.
template <typename Part>
QByteArray BinaryOf(const Part& aPart) {
    TBinaryWriter writer;
    aPart.WriteData(writer);
    return writer.Data();
}

// Reads a binary record into a part, as the label file does.
template <typename Part>
void ReadBinary(Part& aPart, const QByteArray& aData) {
    TBinaryReader reader(aData);
    aPart.ReadData(3000, reader);
}

// What aWrite writes into a fresh object (or, with aArray, array), read back as a value.
template <typename Write>
TJson WrittenObject(Write aWrite, bool aArray = false) {
    TJsonWriter writer(-1);
    {
        const TJsonScope scope = aArray ? writer.Arr() : writer.Obj();
        aWrite(writer);
    }
    return KZVJson::Parse(writer.Data());
}

// JSON object of a part that writes itself under a key of the document object.
template <typename Part>
TJson KeyedJsonOf(const Part& aPart, const char* aKey) {
    return WrittenObject([&](TJsonWriter& w) { aPart.WriteJson(w); }).at(aKey);
}

// JSON object of a part that appends itself to a document array.
template <typename Part>
TJson ElementJsonOf(const Part& aPart) {
    return WrittenObject([&](TJsonWriter& w) { aPart.WriteJson(w); }, true).at(0);
}

inline std::string TextOf(const TJson& aJson) { return KZVJson::Dump(aJson).toStdString(); }

// Bytes of a hand-written record: each group holds pairs of hex digits, blanks between pairs are ignored.
// Anything else (an odd digit, a stray character) raises, so a typing slip cannot shorten the record.
inline QByteArray HexBytes(std::initializer_list<const char*> aGroups) {
    auto nibble = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        throw std::invalid_argument(std::string("not a hex digit: ") + c);
    };
    QByteArray bytes;
    for (const char* group : aGroups) {
        for (const char* p = group; *p;) {
            if (*p == ' ') {
                ++p;
                continue;
            }
            if (!p[1] || p[1] == ' ') throw std::invalid_argument(std::string("odd hex digit in: ") + group);
            bytes.append(static_cast<char>(nibble(p[0]) * 16 + nibble(p[1])));
            p += 2;
        }
    }
    return bytes;
}

// A JSON text as the writer lays it out, so that a fixture can be written compactly.
inline std::string JsonText(const char* aText) { return TextOf(KZVJson::Parse(QByteArray(aText))); }
