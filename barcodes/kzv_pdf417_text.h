#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Text compaction sub-modes of PDF417 and the value of each character (ISO/IEC 15438 5.4.1).
namespace TPdf417Text {

enum TSubMode : uint8_t { smAlpha, smLower, smMixed, smPunctuation };

struct TTextValue {
    int8_t Value = -1;  // -1: no text value
    uint8_t Modes = 0;  // bit per sub-mode holding the character
};

namespace detail {
// Each sub-mode's characters in value order; '\0' marks a value that is a mode switch.
constexpr std::array<std::string_view, 4> kSubModes{
    std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZ "),
    std::string_view("abcdefghijklmnopqrstuvwxyz "),
    std::string_view("0123456789&\r\t,:#-.$/+%*=^\0 ", 27),
    std::string_view(";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'"),
};

constexpr std::array<TTextValue, 128> MakeTable() {
    std::array<TTextValue, 128> table{};
    for (int mode = 0; mode < 4; ++mode)
        for (size_t value = 0; value < kSubModes[mode].size(); ++value) {
            const auto c = static_cast<unsigned char>(kSubModes[mode][value]);
            if (c == 0) continue;
            table[c].Value = static_cast<int8_t>(value);
            table[c].Modes |= static_cast<uint8_t>(1u << mode);
        }
    return table;
}
}  // namespace detail

constexpr std::array<TTextValue, 128> kValues = detail::MakeTable();

constexpr bool HasValue(int code) { return code >= 0 && code < 128 && kValues[code].Value >= 0; }

constexpr bool InMode(int code, TSubMode mode) { return HasValue(code) && (kValues[code].Modes & (1u << mode)) != 0; }

}  // namespace TPdf417Text
