#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace KZVQRCode {

using T2DByteArray = std::vector<std::vector<uint8_t>>;
using T2DBooleanArray = std::vector<std::vector<bool>>;

// Module values: 0 light, 1 dark, 255 not yet set. Row index Y, column index X.
class TByteMatrix {
public:
    static constexpr uint8_t kUnset = 255;

    TByteMatrix(int width, int height)
        : fBytes(height, std::vector<uint8_t>(width, 0)), fWidth(width), fHeight(height) {}

    int Width() const { return fWidth; }
    int Height() const { return fHeight; }
    // -1 for an unset cell.
    int Get(int x, int y) const { return fBytes[y][x] == kUnset ? -1 : fBytes[y][x]; }
    void SetBoolean(int x, int y, bool value) { fBytes[y][x] = value ? 1 : 0; }
    void SetInteger(int x, int y, int value) { fBytes[y][x] = static_cast<uint8_t>(value); }
    void Clear(uint8_t value);
    T2DByteArray& GetArray() { return fBytes; }
    const T2DByteArray& GetArray() const { return fBytes; }
    // One capital letter per row: A + (sum of the row's raw cells) mod 26.
    QString Hash() const;

private:
    T2DByteArray fBytes;
    int fWidth;
    int fHeight;
};

}  // namespace KZVQRCode
