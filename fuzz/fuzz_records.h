#pragma once

#include "core/kzv_types.h"
#include "platform/json.h"

#include <QByteArray>
#include <cstdint>

// The records of a label's parts that the fuzz targets read, and the seed generator writes.
enum class TFuzzRecord : uint8_t {
    Measure,
    BackSurf,
    PrintInfo,
    Settings,
    Layer,
    DimStyle,
    Counter,  // binary and JSON
    LibSymbol,
    LibraryHeader  // binary only
};
constexpr int kBinaryRecords = 9;
constexpr int kJsonRecords = 7;

// The owner a record is read into: editor mode and display unit from one byte.
struct TFuzzOwnerState {
    TKZVEditorMode Mode;
    TKZVUnits Units;
    static TFuzzOwnerState From(uint8_t aByte);
    uint8_t Byte() const;
};

// Reads the record into a fresh part and writes the part again. Raises what the reader raises.
QByteArray RewriteBinary(TFuzzRecord aKind, TFuzzOwnerState aState, const QByteArray& aRecord);
TJson RewriteJson(TFuzzRecord aKind, TFuzzOwnerState aState, const TJson& aObject);
// The JSON record of a part read from the binary aRecord; null for a kind without JSON.
TJson JsonOfBinary(TFuzzRecord aKind, TFuzzOwnerState aState, const QByteArray& aRecord);

// The record of a part as constructed, and of one with every field away from its default.
QByteArray SeedBinary(TFuzzRecord aKind, TFuzzOwnerState aState, bool aFilled);
TJson SeedJson(TFuzzRecord aKind, TFuzzOwnerState aState, bool aFilled);

// A fuzz input: the kind byte, the owner byte, then the record.
QByteArray FuzzInput(TFuzzRecord aKind, TFuzzOwnerState aState, const QByteArray& aRecord);
