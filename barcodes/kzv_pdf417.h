#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>

enum class TKZVPdf417CorrectionLevel : uint8_t {
    Level0,
    Level1,
    Level2,
    Level3,
    Level4,
    Level5,
    Level6,
    Level7,
    Level8,
    Auto
};

// Word 0 is the symbol length descriptor, then data, pad (900) and error-correction words.
using TCodeWords = std::array<uint16_t, 2701>;

// PDF417 code words (ISO/IEC 15438). Keeps no state between calls, so any thread may encode.
namespace TPDF417 {

constexpr uint16_t kPad = 900;
constexpr int kMaxColumns = 30;
constexpr int kMinRows = 3;
constexpr int kMaxRows = 90;
// Words of a symbol, error correction included: the longest code over GF(929).
constexpr int kMaxWords = 928;

// The bytes of fCode whose value is 32 to 126, in order.
QByteArray GetValid(const QByteArray& fCode);

// Compacts GetValid(aCode) into aWords from index 1 and sets aUsedCWords to the words used,
// word 0 included. False (aWords untouched, aUsedCWords 1) when no valid byte remains.
// Writes neither word 0, the pads nor the error correction. Raises ERangeError when the
// words pass the array, EConvertError for a malformed ECI number.
bool Encode(TCodeWords& aWords, const QByteArray& aCode, int32_t& aUsedCWords);

// Level 0..8; Auto picks 2..5 from the used-word count.
int GetCorrecLevel(TKZVPdf417CorrectionLevel aCorrecL, int32_t aUsedCWords);

// Columns and rows for fUsedCWords data words and fNumErrorCWords error-correction words:
// the requested fCols and fRows when both are above 0, else the size the automatic side(s)
// grow to; where that passes 30 columns, 90 rows or kMaxWords words in all, the smallest
// size that keeps the given side and holds the words. False, with both counts 0, when no
// size of 1..30 columns by 3..90 rows and at most kMaxWords words holds them.
bool AdjustSize(uint16_t& fXCount, uint16_t& fYCount, int32_t fNumErrorCWords, int32_t fUsedCWords, int16_t fCols,
                int16_t fRows);

// Writes the ECCLen (2, 4, ..., 512) error-correction words of aWords[0 .. NumCodewords-1]
// to aWords[NumCodewords ..]. Raises ERangeError for another ECCLen or past the array.
void CalculateECC(TCodeWords& aWords, int32_t NumCodewords, int32_t ECCLen);

// The 5 base-900 digits, most significant first, of 6 bytes read as a big-endian number.
void BytesToBase900(const uint8_t* S, std::array<int32_t, 5>& A);

}  // namespace TPDF417
