#pragma once

#include <array>
#include <string_view>

// EAN/UPC number sets of ISO/IEC 15420 in pattern characters, 7 modules per digit:
// A (odd parity, left half), B (even parity, left half), C (right half).
inline constexpr std::array<std::string_view, 10> EanSetA{"2605", "1615", "1516", "0805", "0526",
                                                          "0625", "0508", "0706", "0607", "2506"};
inline constexpr std::array<std::string_view, 10> EanSetB{"0517", "0616", "1606", "0535", "1705",
                                                          "0715", "3505", "1525", "2515", "1507"};
inline constexpr std::array<std::string_view, 10> EanSetC{"7150", "6160", "6061", "5350", "5071",
                                                          "5170", "5053", "5251", "5152", "7051"};

// Number sets of EAN-13 digits 2 to 7, by the implied first digit.
inline constexpr std::array<std::string_view, 10> Ean13Parity{"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                                              "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

// UPC-E number system 0 parities of the six data digits, by the check digit: E even, O odd.
// Number system 1 uses the opposite parities.
inline constexpr std::array<std::string_view, 10> UpcEParity{"EEEOOO", "EEOEOO", "EEOOEO", "EEOOOE", "EOEEOO",
                                                             "EOOEEO", "EOOOEE", "EOEOEO", "EOEOOE", "EOOEOE"};

// Guards, by whether the human-readable digits are shown (long guard bars).
inline constexpr std::array<std::string_view, 2> EanEdgeGuard{"505", "949"};
inline constexpr std::array<std::string_view, 2> EanCentreGuard{"05050", "49494"};
inline constexpr std::array<std::string_view, 2> UpcEEndGuard{"050505", "494949"};

// An even-parity digit is the right-half digit read backwards.
constexpr bool EanSetBIsReversedSetC() {
    for (size_t d = 0; d < 10; ++d)
        for (size_t k = 0; k < 4; ++k)
            if (EanSetB[d][k] != EanSetC[d][3 - k]) return false;
    return true;
}
static_assert(EanSetBIsReversedSetC());
