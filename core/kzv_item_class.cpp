#include "core/kzv_item_class.h"

#include <algorithm>

const TKZVItemClass* KZVFindItemClass(TKZVItemClasses aClasses, int32_t aType) {
    const auto it = std::find_if(aClasses.begin(), aClasses.end(),
                                 [aType](const TKZVItemClass& c) { return static_cast<int32_t>(c.Type) == aType; });
    return it == aClasses.end() ? nullptr : &*it;
}
