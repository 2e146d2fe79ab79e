#pragma once

#include "platform/enum_set.h"

#include <array>
#include <cstdint>
#include <string_view>

// Character classes of the linear symbologies' filters and of the Code 128 set choice.
enum class TBarCharClass : uint8_t {
    ccDigit,
    ccParenthesis,
    ccCode39,
    ccCode93,
    ccCode11,
    ccCodabar,
    ccC128Upper,
    ccC128Punct,
    ccC128Lower,
    ccC128High
};
using TBarCharClasses = TEnumSet<TBarCharClass>;

// The classes of every 8-bit character. The current library tests the bytes themselves,
// the legacy engine the characters they stand for in the system code page.
using TBarCharTable = std::array<TBarCharClasses, 256>;

inline constexpr std::string_view C128Upper = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Codes 32 to 95 that are neither digits nor capitals; the apostrophe belongs to no class.
inline constexpr std::string_view C128Punct = " !\"#$%&()*+,-./:;<=>?@[\\]^_";
// DEL belongs to no class.
inline constexpr std::string_view C128Lower = "`abcdefghijklmnopqrstuvwxyz{|}~";
// Codes 160 to 255, with 160 and 173 (no extended value) replaced by spaces.
inline constexpr std::array<char, 96> C128HighChars = [] {
    std::array<char, 96> high{};
    for (int c = 160; c < 256; ++c) high[c - 160] = (c == 160 || c == 173) ? ' ' : static_cast<char>(c);
    return high;
}();
inline constexpr std::string_view C128High{C128HighChars.data(), C128HighChars.size()};

inline constexpr std::string_view Code39Chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. *$/+%";
inline constexpr std::string_view Code93Chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
inline constexpr std::string_view Code11Chars = "0123456789-";
inline constexpr std::string_view CodabarChars = "0123456789$:/.+-";
inline constexpr std::string_view DigitChars = "0123456789";
inline constexpr std::string_view ParenthesisChars = "()";

struct TBarCharClassText {
    TBarCharClass Class;
    std::string_view Chars;
};

// clang-format off
inline constexpr std::array<TBarCharClassText, 10> BarCharClassTexts{{
    {TBarCharClass::ccDigit, DigitChars},          {TBarCharClass::ccParenthesis, ParenthesisChars},
    {TBarCharClass::ccCode39, Code39Chars},        {TBarCharClass::ccCode93, Code93Chars},
    {TBarCharClass::ccCode11, Code11Chars},        {TBarCharClass::ccCodabar, CodabarChars},
    {TBarCharClass::ccC128Upper, C128Upper},       {TBarCharClass::ccC128Punct, C128Punct},
    {TBarCharClass::ccC128Lower, C128Lower},       {TBarCharClass::ccC128High, C128High},
}};
// clang-format on

// The classes of every byte, given whether a byte belongs to a class text.
template <typename Contains>
constexpr TBarCharTable MakeBarCharTable(Contains contains) {
    TBarCharTable table{};
    for (int byte = 0; byte < 256; ++byte)
        for (const auto& text : BarCharClassTexts)
            if (contains(text.Chars, static_cast<uint8_t>(byte))) table[byte].Include(text.Class);
    // The spaces standing in for codes 160 and 173 do not make the space a high character.
    table[' '].Exclude(TBarCharClass::ccC128High);
    return table;
}

// The current library compares bytes (the Codabar set is ASCII, so the code page changes nothing there).
inline constexpr TBarCharTable KZVBarCharTable = MakeBarCharTable([](std::string_view chars, uint8_t byte) {
    for (char c : chars)
        if (static_cast<uint8_t>(c) == byte) return true;
    return false;
});

inline constexpr TBarCharClasses C128BClass{TBarCharClass::ccC128Upper, TBarCharClass::ccC128Punct,
                                            TBarCharClass::ccC128Lower};
inline constexpr TBarCharClasses C128HighClass{TBarCharClass::ccC128High};
