/*
 * Derives from a property's value another one to set, by a small change suited to the property's
 * kind.
 */
#pragma once

#include "legacy/zvelement_registry.h"

#include <QVariant>
#include <algorithm>

// A value of aInfo's kind other than aValue.
inline QVariant OtherValue(const TZVPropInfo& aInfo, const QVariant& aValue) {
    switch (aInfo.Kind) {
        case TZVPropKind::pkInteger: return aValue.toInt() + 1;
        case TZVPropKind::pkFloat: return aValue.toFloat() + 1.25f;
        case TZVPropKind::pkBoolean: return !aValue.toBool();
        case TZVPropKind::pkColor: return qint64(aValue.toLongLong() ^ 0x204060);
        // Wraps after the last name: with 3 names, 2 becomes 0. The max avoids a modulo by zero
        // when there are no names.
        case TZVPropKind::pkEnum: return (aValue.toInt() + 1) % std::max(1, int(aInfo.EnumNames.size()));
        case TZVPropKind::pkString:
        case TZVPropKind::pkChar: return aValue.toString() + "7";
    }
    return aValue;
}
