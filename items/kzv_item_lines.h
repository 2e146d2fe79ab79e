#pragma once

#include "core/kzv_records.h"
#include "platform/json.h"

class TBinaryReader;
class TBinaryWriter;
class TJsonWriter;

// The laid-out lines of a multi-line text item in both records. Binary: the
// Int32 count, then per line txF and txT (Int32) and bX and bY (Int64).
// JSON: the array "TextPos" of {"FromPos", "ToPos", "BaseX", "BaseY"}.
void KZVWriteTxtLines(TBinaryWriter& bW, const TxtLines& aLines);
// A negative count or one past the bytes left is a read error.
TxtLines KZVReadTxtLines(TBinaryReader& bR, const char* aWhat);
void KZVWriteTxtLinesJson(TJsonWriter& aWriter, const TxtLines& aLines);
TxtLines KZVReadTxtLinesJson(const TJson& aJson);
