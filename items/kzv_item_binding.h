#pragma once

#include "core/kzv_types.h"

#include <QString>

// The binding a field reference asks for: its kind and the name behind the prefix.
struct TKZVBinding {
    TKZVFillType FillType = TKZVFillType::ftNone;
    QString Field;
};

// A name holding the list text "Unassign" unbinds. Otherwise "@" counter,
// "{" JSON, "~" field, "=" value list and "?" question strip their prefix;
// any other name keeps aType and stays whole.
TKZVBinding KZVParseBinding(TKZVFillType aType, const QString& aName);

class TKZVBaseLabel;

// The stored fill type while the label's data is linked, else ftNone.
TKZVFillType KZVLinkedFill(const TKZVBaseLabel& aLabel, TKZVFillType aStored);
// The label has data for this binding in the current print run.
bool KZVHasData(const TKZVBaseLabel& aLabel, TKZVFillType aFill, const QString& aName);
