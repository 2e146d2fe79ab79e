#pragma once

#include <QByteArray>
#include <cstdint>
#include <string>
#include <vector>

// An 8-bit grey image (0 dark, 255 light), row by row.
struct TBarImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;
};

// Draws a linear bar pattern with quiet zones on both sides. Width codes 1 to 4 are
// narrow x 1, x factor, x factor x 3 / 2 and x factor x 2 pixels; short bars cover the lower half.
TBarImage DrawBarPattern(const QByteArray& pattern, int narrow = 3, int factor = 2, int quietNarrow = 12,
                         int height = 60);

// The pattern as modules with factor 2 ("1" dark, "0" light), to compare with a standard's figure.
std::string ModuleString(const QByteArray& pattern);
