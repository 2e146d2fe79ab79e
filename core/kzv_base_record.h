#pragma once

#include "platform/json.h"

#include <cstdint>

class TBinaryReader;
class TBinaryWriter;
class TJsonWriter;

// The records of items and label parts in both file forms. Readers store
// straight into the object and raise the reader's error (EReadError,
// EJsonException) on a damaged record; the caller then drops the object, so
// a record is read into an object before it joins its owner's list.
class IKZVRecord {
public:
    virtual ~IKZVRecord() = default;

    virtual void WriteData(TBinaryWriter& bW) const = 0;
    virtual void ReadData(int32_t aVersion, TBinaryReader& bR) = 0;
    // Writes into the writer's open object or array: an item fills its own
    // object, a part appends itself to an array or keys itself under the document object.
    virtual void WriteJson(TJsonWriter& aWriter) const = 0;
    virtual void ReadJson(int32_t aVersion, const TJson& aJson) = 0;
};
