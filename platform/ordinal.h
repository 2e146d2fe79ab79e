#pragma once

#include "platform/exceptions.h"

#include <QString>
#include <cstdint>

// Enumeration values are stored as ordinals, and a damaged or foreign file may
// hold any number there. Checking on reading keeps every table indexed by an
// enumeration within its bounds.

template <typename E>
constexpr bool KZVIsOrdinal(int64_t aValue, E aLast) {
    return aValue >= 0 && aValue <= static_cast<int64_t>(aLast);
}

// The value of ordinal aValue of the enumeration whose last value is aLast;
// raises EReadError outside 0..aLast.
template <typename E>
E KZVReadOrdinal(int64_t aValue, E aLast) {
    if (!KZVIsOrdinal(aValue, aLast))
        throw EReadError(
            QStringLiteral("Enumeration ordinal %1 out of range 0..%2").arg(aValue).arg(static_cast<int>(aLast)));
    return static_cast<E>(aValue);
}
