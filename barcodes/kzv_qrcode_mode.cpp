#include "barcodes/kzv_qrcode_mode.h"

#include <array>
#include <cstddef>

namespace KZVQRCode {

namespace {

struct TModeRow {
    int indicator;
    std::array<int, 3> countBits;  // versions 1-9, 10-26, 27-40
};

constexpr std::array<TModeRow, 10> kModes{{
    {0x0, {0, 0, 0}},
    {0x1, {10, 12, 14}},
    {0x2, {9, 11, 13}},
    {0x3, {0, 0, 0}},
    {0x4, {8, 16, 16}},
    {0x7, {0, 0, 0}},
    {0x8, {8, 10, 12}},
    {0x5, {0, 0, 0}},
    {0x9, {0, 0, 0}},
    {0xD, {8, 10, 12}},
}};

}  // namespace

int ModeBits(TMode mode) { return kModes[static_cast<std::size_t>(mode)].indicator; }

int CharacterCountBits(TMode mode, int versionNumber) {
    const int range = versionNumber <= 9 ? 0 : versionNumber <= 26 ? 1 : 2;
    return kModes[static_cast<size_t>(mode)].countBits[range];
}

}  // namespace KZVQRCode
