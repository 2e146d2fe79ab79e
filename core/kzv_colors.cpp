#include "core/kzv_colors.h"

namespace {

uint32_t Byte(uint32_t value, int index) { return (value >> (8 * index)) & 0xFF; }

// The low byte of an integer member, read by the model's rules (missing: 0).
uint32_t Channel(const TJson& object, std::string_view key) {
    return static_cast<uint32_t>(KZVJson::Int(object, key)) & 0xFF;
}

}  // namespace

TAlphaColor KZVColorToAlpha(TColor color) {
    return 0xFF000000u | (Byte(color, 0) << 16) | (Byte(color, 1) << 8) | Byte(color, 2);
}

TColor KZVAlphaToColor(TAlphaColor color) { return (Byte(color, 0) << 16) | (Byte(color, 1) << 8) | Byte(color, 2); }

TAlphaColor KZVJsonColor(const TJson& object, uint8_t aMissingAlpha) {
    const uint32_t alpha = KZVJson::Has(object, "A") ? Channel(object, "A") : aMissingAlpha;
    return (alpha << 24) | (Channel(object, "R") << 16) | (Channel(object, "G") << 8) | Channel(object, "B");
}

TAlphaColor KZVJsonToAlphaColor(const TJson& object) { return KZVJsonColor(object, 255); }
