#include "core/kzv_itemtypes.h"

namespace {

constexpr TKZVItemTypeInfo kUnknown{"None", 1};

const TKZVItemTypeInfo& Info(int32_t code) {
    const auto index = static_cast<size_t>(KZVItemCode(code));
    return index < KZVItemTypes.size() ? KZVItemTypes[index] : kUnknown;
}

}  // namespace

QString KZVItemTypeName(int32_t code) {
    const std::string_view name = Info(code).Name;
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

int16_t KZVItemPointCount(int32_t code) { return Info(code).Points; }
