#pragma once

#include "platform/binary_stream.h"
#include "platform/json.h"

#include <QByteArray>
#include <string>

// Binary record of a part.
template <typename Part>
QByteArray BinaryOf(const Part& aPart)
{
    TBinaryWriter writer;
    aPart.WriteData(writer);
    return writer.Data();
}

// Reads a binary record into a part, as the label file does.
template <typename Part>
void ReadBinary(Part& aPart, const QByteArray& aData)
{
    TBinaryReader reader(aData);
    aPart.ReadData(3000, reader);
}

// JSON object of a part that writes itself under a key of the document object.
template <typename Part>
TJson KeyedJsonOf(const Part& aPart, const char* aKey)
{
    TJson root = TJson::object();
    aPart.WriteJson(root);
    return root.at(aKey);
}

// JSON object of a part that appends itself to a document array.
template <typename Part>
TJson ElementJsonOf(const Part& aPart)
{
    TJson array = TJson::array();
    aPart.WriteJson(array);
    return array.at(0);
}

inline std::string TextOf(const TJson& aJson)
{
    return KZVJson::Dump(aJson).toStdString();
}
