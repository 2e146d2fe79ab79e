#pragma once

#include <string>

// Label texts of about n characters: lot, serial and item words with digits, as labels carry.
inline std::string LabelText(size_t n) {
    std::string s;
    for (int i = 0; s.size() < n; ++i) s += "Item " + std::to_string(i * 7919) + " of 27 units; ";
    s.resize(n);
    return s;
}
