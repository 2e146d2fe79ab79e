#pragma once

#include "barcodes/kzv_barcode_charclass.h"
#include "core/kzv_types.h"

#include <QByteArray>
#include <span>

// The linear engine shared by TBarcode and the legacy routines, which differ in how they
// classify characters (the table passed in) and in how they round text positions.
namespace BarcodeEngine {

bool AllIn(const QByteArray& text, TBarCharClasses classes, const TBarCharTable& table);
bool IsValid(const QByteArray& code, TKZVBarType codeType, bool checkSum, bool ignoreParentheses,
             const TBarCharTable& table);
QByteArray Prepare(const QByteArray& orgCode, TKZVBarType codeType, bool checkSum, bool ignoreParentheses,
                   QByteArray& digitCtrl, TKZV128AutoType& auto128, const TBarCharTable& table);
QByteArray Pattern(const QByteArray& calCode, TKZVBarType codeType, TKZV128AutoType auto128, bool showNumbers,
                   bool checkSum, const TBarCharTable& table);

// The x reached after each count of pattern characters (counts ascending), starting at start,
// with the lengths of width codes 1 to 4; outputs past a short pattern stay unwritten.
template <typename T>
void TextPositions(const QByteArray& pattern, const T (&widths)[4], T start, std::span<const int> counts,
                   std::span<T* const> outputs) {
    T x = start;
    size_t next = 0;
    for (qsizetype i = 0; i < pattern.size() && next < counts.size(); ++i) {
        const char c = pattern[i];
        if (c >= '0' && c <= '9') x += widths[c == '4' || c == '9' ? 0 : (c - '0') % 5];
        while (next < counts.size() && counts[next] == i + 1) *outputs[next++] = x;
    }
}

// Character counts after which the digit groups of each symbology are placed.
inline constexpr int UpcECounts[] = {15, 33};
inline constexpr int UpcACounts[] = {15, 44, 59};
inline constexpr int Ean13Counts[] = {15, 44};
inline constexpr int Ean8Counts[] = {11, 32};

}  // namespace BarcodeEngine
