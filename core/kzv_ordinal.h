#pragma once

#include "platform/exceptions.h"
#include "platform/json.h"

#include <QString>
#include <cstdint>
#include <string_view>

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

// The same for an ordinal under aKey of a JSON object; raises EJsonException.
template <typename E>
E KZVJsonOrdinal(const TJson& aObject, std::string_view aKey, E aLast) {
    const int64_t value = KZVJson::Int(aObject, aKey);
    if (!KZVIsOrdinal(value, aLast))
        throw EJsonException(QStringLiteral("JSON value \"%1\" is not an ordinal in 0..%2")
                                 .arg(QString::fromUtf8(aKey.data(), static_cast<qsizetype>(aKey.size())))
                                 .arg(static_cast<int>(aLast)));
    return static_cast<E>(value);
}
