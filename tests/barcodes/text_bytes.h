#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A text's bytes as encoder input.
inline std::vector<uint8_t> TextBytes(const std::string& s) { return {s.begin(), s.end()}; }
