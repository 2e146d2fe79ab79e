#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <string_view>

// Item types by code: the stem of an item's default ID and the number of
// defining points a new item starts with (0: it grows point by point).
struct TKZVItemTypeInfo {
    std::string_view Name;
    int16_t Points;
};

inline constexpr std::array<TKZVItemTypeInfo, 29> KZVItemTypes{{
    {"Undefined", 1}, {"Point", 1},   {"Line", 2},       {"ArrowLine", 4}, {"Polyline", 0},   {"Arc", 2},
    {"Rectangle", 2}, {"Polygon", 0}, {"Circle", 2},     {"Ellipse", 2},   {"Text", 2},       {"Paragraph", 2},
    {"Barcode", 2},   {"PDF417", 2},  {"DataMatrix", 2}, {"QRCode", 2},    {"Image", 2},      {"FlowDiagram", 2},
    {"Link", 1},      {"Table", 2},   {"Polytext", 2},   {"Rank", 2},      {"NutriScore", 2}, {"Level", 2},
    {"Symbol", 3},    {"Bezier", 0},  {"Dimension", 10}, {"Sector", 2},    {"Package", 2},
}};

// Both look at the low seven bits of the code; unknown codes: "None", 1 point.
QString KZVItemTypeName(int32_t code);
int16_t KZVItemPointCount(int32_t code);

// A stored type code counts by its low seven bits.
constexpr int32_t KZVItemCode(int32_t aStored) { return aStored & 0x7F; }
// An item type of the file format, 1 to 28.
constexpr bool KZVItemTypeKnown(int32_t aCode) {
    return aCode >= 1 && aCode < static_cast<int32_t>(KZVItemTypes.size());
}
