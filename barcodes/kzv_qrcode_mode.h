#pragma once

#include <cstdint>

namespace KZVQRCode {

// Encoding option chosen by the caller (passed as its ordinal).
// UTF8NoBOM puts EF BB BF in front of the UTF-8 bytes; UTF8BOM writes the UTF-8 bytes alone.
enum class TQRCodeEncoding : uint8_t { Automatic, Numeric, Alphanumeric, ISO88591, UTF8NoBOM, UTF8BOM };

enum class TMode : uint8_t {
    qmTerminator,
    qmNumeric,
    qmAlphanumeric,
    qmStructuredAppend,
    qmByte,
    qmECI,
    qmKanji,
    qmFNC1FirstPosition,
    qmFNC1SecondPosition,
    qmHanzi
};

// 4-bit mode indicator: ISO/IEC 18004 table 2.
int ModeBits(TMode mode);
// Width of the character-count field: ISO/IEC 18004 table 3.
int CharacterCountBits(TMode mode, int versionNumber);

}  // namespace KZVQRCode
