#pragma once

#include "barcodes/kzv_barcode.h"
#include "barcodes/zvtypes_bar.h"

#include <QByteArray>
#include <cstdint>

// The legacy library's linear engine: the same tables and rules as TBarcode, with the legacy
// enumerations, characters tested as the system code page reads them, and text positions
// in whole device units.

enum class TZVCheckType : uint8_t { csNone, csmMod10, csmMod10UPCE, csmMod10Right, csMod11, csMSI, csMSI10 };

enum class TZV128AutoType : uint8_t {
    aty128None,
    aty128a,
    aty128b,
    aty128c,
    aty128e,
    aty128ac,
    aty128nac,
    aty128bc,
    aty128cb,
    aty128be
};

// The current symbology with the same meaning.
TKZVBarType ZVToKZVBar(TZVBar barType);

QByteArray ZVBarCodeText(const QByteArray& code, TZVBar barType, bool checkSum, bool ignoreParentheses, bool isPolyText,
                         QByteArray& digitCtrl, TZV128AutoType& auto128);
// checkSum says that a full-ASCII Code 39 text ends with its check character.
QByteArray ZVBarPattern(const QByteArray& code, TZVBar barType, TZV128AutoType auto128, bool showNumber, bool checkSum);
bool ZVBarDataValid(const QByteArray& code, TZVBar barType, bool checkSum, bool ignoreParentheses);
TDigitControl ZVCheckSumMod(const QByteArray& s, TZVCheckType checkType);
// Sum of the decimal digits of n; 0 for n of 0 or less.
int32_t ZVDigitSum(int32_t n);

// x of the digit groups of EAN and UPC patterns, from start (the pattern's left end), in 64 bits:
// a symbol may be wider than the 32-bit range.
void ZVUpcETextPositions(const QByteArray& code, int32_t narrow, int32_t start, float factor, int64_t& text1,
                         int64_t& text2);
void ZVUpcATextPositions(const QByteArray& code, int32_t narrow, int32_t start, float factor, int64_t& text1,
                         int64_t& text2, int64_t& text3);
void ZVEan13TextPositions(const QByteArray& code, int32_t narrow, int32_t start, float factor, int64_t& text1,
                          int64_t& text2);
void ZVEan8TextPositions(const QByteArray& code, int32_t narrow, int32_t start, float factor, int64_t& text1,
                         int64_t& text2);
