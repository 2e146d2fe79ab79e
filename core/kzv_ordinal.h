#pragma once

#include "platform/exceptions.h"
#include "platform/json.h"
#include "platform/ordinal.h"

#include <QString>
#include <cstdint>
#include <string_view>

// An ordinal under aKey of a JSON object, checked as KZVReadOrdinal checks one
// read from a stream; raises EJsonException outside 0..aLast.
template <typename E>
E KZVJsonOrdinal(const TJson& aObject, std::string_view aKey, E aLast) {
    const int64_t value = KZVJson::Int(aObject, aKey);
    if (!KZVIsOrdinal(value, aLast))
        throw EJsonException(QStringLiteral("JSON value \"%1\" is not an ordinal in 0..%2")
                                 .arg(QString::fromUtf8(aKey.data(), static_cast<qsizetype>(aKey.size())))
                                 .arg(static_cast<int>(aLast)));
    return static_cast<E>(value);
}
