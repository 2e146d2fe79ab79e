#pragma once

#include "core/kzv_types.h"

#include <QString>

// The field reference of a binding: the name behind the prefix of its kind.
QString KZVFillTypePrefix(const QString& aName, TKZVFillType aType);
