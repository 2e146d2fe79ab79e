#include "barcodes/kzv_datamatrix_encodation.h"

#include "barcodes/kzv_datamatrix_lookahead.h"
#include "barcodes/kzv_datamatrix_symbols.h"
#include "platform/exceptions.h"

namespace {

constexpr uint8_t kLatchBase256 = 231;
constexpr uint8_t kUpperShift = 235;
constexpr uint8_t kPad = 129;
constexpr size_t kMaxBase256 = 1555;

[[noreturn]] void MakeCodewordError() { throw Exception(QStringLiteral("MakeCodeword Error")); }

bool IsAsciiDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// ISO/IEC 16022 annex B: 255-state randomising of Base256 words at 1-based position.
uint8_t Randomise255(int value, size_t position) {
    return static_cast<uint8_t>((value + (149 * position) % 255 + 1) % 256);
}

// ISO/IEC 16022 5.2.3: 253-state randomising of pads.
uint8_t Randomise253(size_t position) {
    int value = kPad + static_cast<int>((149 * position) % 253) + 1;
    if (value > 254) value -= 254;
    return static_cast<uint8_t>(value);
}

class TEncoder {
public:
    explicit TEncoder(const std::vector<uint8_t>& data) : fData(data) {
        for (size_t i = data.size(); i > 0; --i)
            if (data[i - 1] >= 128) {
                fHighEnd = i;
                break;
            }
    }

    std::vector<uint8_t> Run() {
        while (fPos < fData.size()) {
            if (Ascii()) Base256();
        }
        return std::move(fWords);
    }

private:
    // Refuses data past the largest symbol before the work area could grow without bound.
    void Write(uint8_t word) {
        if (fWords.size() >= static_cast<size_t>(kECC200MaxDataWords)) MakeCodewordError();
        fWords.push_back(word);
    }

    // True when the look-ahead latched to Base256.
    bool Ascii() {
        while (fPos < fData.size()) {
            if (fPos + 1 < fData.size() && IsAsciiDigit(fData[fPos]) && IsAsciiDigit(fData[fPos + 1])) {
                Write(static_cast<uint8_t>(130 + 10 * (fData[fPos] - '0') + (fData[fPos + 1] - '0')));
                fPos += 2;
                continue;
            }
            // From ASCII, the look-ahead chooses Base256 only for data with bytes from 128 on:
            // before that, ASCII's count stays more than one below Base256's.
            if (fPos < fHighEnd && ECC200LookAhead(fData, fPos, TECC200Mode::emASCII) == TECC200Mode::emBase256) {
                Write(kLatchBase256);
                return true;
            }
            const uint8_t b = fData[fPos++];
            if (b >= 128) {
                Write(kUpperShift);
                Write(static_cast<uint8_t>(b - 127));
            } else {
                Write(static_cast<uint8_t>(b + 1));
            }
        }
        return false;
    }

    void Base256() {
        const size_t start = fPos;
        while (fPos < fData.size() && fPos - start <= kMaxBase256 &&
               ECC200LookAhead(fData, fPos, TECC200Mode::emBase256) == TECC200Mode::emBase256)
            ++fPos;
        const size_t n = fPos - start;
        if (n > kMaxBase256) throw Exception(QStringLiteral("Base256_Encode Error"));
        if (n < 250) {
            WriteRandomised(static_cast<int>(n));
        } else {
            WriteRandomised(static_cast<int>(n / 250 + 249));
            WriteRandomised(static_cast<int>(n % 250));
        }
        for (size_t i = start; i < fPos; ++i) WriteRandomised(fData[i]);
    }

    void WriteRandomised(int value) { Write(Randomise255(value, fWords.size() + 1)); }

    const std::vector<uint8_t>& fData;
    size_t fHighEnd = 0;  // just after the last byte from 128 on
    size_t fPos = 0;
    std::vector<uint8_t> fWords;
};

int ChooseSize(size_t count, TECC200Size size, TECC200Shape shape) {
    if (size != TECC200Size::ecc200_Autosize) {
        const int s = static_cast<int>(size);
        if (static_cast<size_t>(s) >= kECC200Symbols.size() || static_cast<size_t>(kECC200Symbols[s].DataWords) < count)
            MakeCodewordError();
        return s;
    }
    const bool square = shape == TECC200Shape::ecc200_Square;
    const int first = square ? kECC200FirstSquare : kECC200FirstRectangle;
    const int last = square ? kECC200FirstRectangle : static_cast<int>(kECC200Symbols.size());
    for (int s = first; s < last; ++s)
        if (static_cast<size_t>(kECC200Symbols[s].DataWords) >= count) return s;
    MakeCodewordError();
}

}  // namespace

TECC200Codewords ECC200Encode(const std::vector<uint8_t>& data, TECC200Size size, TECC200Shape shape) {
    TECC200Codewords result;
    result.Words = TEncoder(data).Run();
    result.Size = ChooseSize(result.Words.size(), size, shape);
    const size_t capacity = static_cast<size_t>(kECC200Symbols[result.Size].DataWords);
    if (result.Words.size() < capacity) result.Words.push_back(kPad);
    while (result.Words.size() < capacity) result.Words.push_back(Randomise253(result.Words.size() + 1));
    return result;
}
