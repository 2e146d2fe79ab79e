#pragma once

#include "core/kzv_types.h"

#include <QStringList>

// Replaces the list by the choices of one kind, in the ordinal order of the
// enumeration they stand for. Kinds that depend on the label stay empty.
void KZVFillPropList(TKZListProp kind, QStringList& list);
