#include "core/kzv_colors.h"

namespace {

uint32_t Byte(uint32_t value, int index) { return (value >> (8 * index)) & 0xFF; }

// The low byte of an integer member; 0 or the default when it is absent or no integer.
uint32_t Channel(const TJson& object, const char* key, uint32_t def) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return def;
    return static_cast<uint32_t>(it->get<int64_t>()) & 0xFF;
}

}  // namespace

TAlphaColor KZVColorToAlpha(TColor color) {
    return 0xFF000000u | (Byte(color, 0) << 16) | (Byte(color, 1) << 8) | Byte(color, 2);
}

TColor KZVAlphaToColor(TAlphaColor color) {
    return (Byte(color, 0) << 16) | (Byte(color, 1) << 8) | Byte(color, 2);
}

TAlphaColor KZVJsonToAlphaColor(const TJson& object) {
    if (!object.is_object()) return 0xFF000000u;
    return (Channel(object, "A", 255) << 24) | (Channel(object, "R", 0) << 16) | (Channel(object, "G", 0) << 8) |
           Channel(object, "B", 0);
}
