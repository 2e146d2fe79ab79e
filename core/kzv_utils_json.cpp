/*
 * Converts colours to and from their JSON objects and finds inspector rows in a JSON array. Plain
 * colours pass through the alpha form in both directions. Row lookups give an index or -1.
 */
#include "core/kzv_utils_json.h"

#include "core/kzv_colors.h"

#include <nlohmann/json.hpp>

int32_t KZVInspectorDPI = 0;

namespace TJSONUtils {

TJson SetAlphaColor(TAlphaColor aColor) {
    TJson obj = TJson::object();
    KZVJson::Put(obj, "R", static_cast<int>((aColor >> 16) & 0xFF));
    KZVJson::Put(obj, "G", static_cast<int>((aColor >> 8) & 0xFF));
    KZVJson::Put(obj, "B", static_cast<int>(aColor & 0xFF));
    KZVJson::Put(obj, "A", static_cast<int>(aColor >> 24));
    return obj;
}

TAlphaColor GetAlphaColor(const TJson& aJson) { return KZVJsonColor(aJson, 0); }

TJson SetColor(TColor aColor) { return SetAlphaColor(KZVColorToAlpha(aColor)); }

TColor GetColor(const TJson& aJson) { return KZVAlphaToColor(GetAlphaColor(aJson)); }

// Rows are scanned from the front, so of several with the same pair the first index is returned;
// an empty array gives -1.
int32_t PosProp(const TJson& jA, int32_t aKind, int32_t aType) {
    for (size_t i = 0; i < jA.size(); ++i) {
        const TJson& row = jA[i];
        if (KZVJson::Int(row, "Kind") == aKind && KZVJson::Int(row, "Type") == aType) return static_cast<int32_t>(i);
    }
    return -1;
}

bool NotPropExists(const TJson& jA, int32_t aKind, int32_t aType) { return PosProp(jA, aKind, aType) < 0; }

}  // namespace TJSONUtils
