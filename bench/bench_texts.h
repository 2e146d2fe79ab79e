#pragma once

#include <string>

// Label texts of n characters: lot, serial and item words with digits, as labels carry; with
// latin1, in ISO 8859-1 with accented letters.
inline std::string LabelText(size_t n, bool latin1 = false) {
    std::string s;
    const char* item = latin1 ? "Gr\xF6\xDF"
                                "e "
                              : "Item ";
    const char* units = latin1 ? " \xE0 27 unit\xE9s; " : " of 27 units; ";
    for (int i = 0; s.size() < n; ++i) s += item + std::to_string(i * 7919) + units;
    s.resize(n);
    return s;
}
