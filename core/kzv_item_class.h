#pragma once

#include "core/kzv_itemtypes.h"
#include "core/kzv_types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

class TKZVBaseItem;
class TKZVBaseLabel;

// One item class of the current library: the type code it reads and writes,
// its name, and how to build a free-standing item of it for a label. A label
// is given the table of its classes and makes every item it reads, pastes,
// restores or creates from it; a new item type is one more row.
struct TKZVItemClass {
    using TMake = std::unique_ptr<TKZVBaseItem> (*)(TKZVBaseLabel& aLabel, bool aPreview);
    TKZVItemType Type;
    std::string_view Name;
    TMake Make;
};

using TKZVItemClasses = std::span<const TKZVItemClass>;

// The row of a class T built as T(label, preview), named as its type.
template <typename T>
constexpr TKZVItemClass KZVItemClassOf(TKZVItemType aType) {
    return {aType, KZVItemTypes[static_cast<size_t>(aType)].Name,
            [](TKZVBaseLabel& aLabel, bool aPreview) -> std::unique_ptr<TKZVBaseItem> {
                return std::make_unique<T>(aLabel, aPreview);
            }};
}

// The row of a type code; null when the table has none.
const TKZVItemClass* KZVFindItemClass(TKZVItemClasses aClasses, int32_t aType);
