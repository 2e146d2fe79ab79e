#pragma once

#include <ZXing/BarcodeFormat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A module matrix (row by row, 1 dark) drawn as an 8-bit grey image with a quiet zone
// and read back by ZXing; nullopt when ZXing finds nothing.
std::optional<std::string> DecodeModules(const std::vector<uint8_t>& modules, int rows, int cols,
                                         ZXing::BarcodeFormat format, int moduleWidth = 3, int moduleHeight = 3);

// The matrix as ASCII art, one line per row: 'X' dark, ' ' light.
std::string ModulesArt(const std::vector<uint8_t>& modules, int rows, int cols);
