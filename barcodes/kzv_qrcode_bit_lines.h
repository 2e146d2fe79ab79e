#pragma once

#include "barcodes/kzv_qrcode_byte_matrix.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <type_traits>
#include <vector>

namespace KZVQRCode {

// Bit count without relying on a popcnt instruction (baseline x86-64 has none).
constexpr int PopCount(uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

// One row or column of dark modules as bits, up to 64 x Words modules.
template <int Words>
class TBitLine {
public:
    // Branch-free: data modules are dark at random.
    void Add(int i, bool dark) { fWords[i >> 6] |= uint64_t{dark} << (i & 63); }
    uint64_t Word(int i) const { return fWords[i]; }
    void SetWord(int i, uint64_t word) { fWords[i] = word; }
    int Count() const {
        int count = 0;
        for (uint64_t w : fWords) count += PopCount(w);
        return count;
    }
    TBitLine operator&(const TBitLine& o) const {
        return Map([&](int i) { return fWords[i] & o.fWords[i]; });
    }
    TBitLine operator|(const TBitLine& o) const {
        return Map([&](int i) { return fWords[i] | o.fWords[i]; });
    }
    TBitLine operator^(const TBitLine& o) const {
        return Map([&](int i) { return fWords[i] ^ o.fWords[i]; });
    }
    TBitLine AndNot(const TBitLine& o) const {
        return Map([&](int i) { return fWords[i] & ~o.fWords[i]; });
    }
    // Complement of bits 0 to length - 1; bits from length on are 0.
    TBitLine Not(int length) const {
        return Map([&](int i) {
            const int bits = std::clamp(length - 64 * i, 0, 64);
            return ~fWords[i] & (bits == 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1);
        });
    }
    // Bit i takes bit i + k (Down) or bit i - k (Up); 0 < k < 64, zeros shift in.
    TBitLine Down(int k) const {
        return Map([&](int i) { return (fWords[i] >> k) | (i + 1 < Words ? fWords[i + 1] << (64 - k) : 0); });
    }
    TBitLine Up(int k) const {
        return Map([&](int i) { return (fWords[i] << k) | (i > 0 ? fWords[i - 1] >> (64 - k) : 0); });
    }

private:
    template <typename F>
    static TBitLine Map(F f) {
        TBitLine r;
        for (int i = 0; i < Words; ++i) r.fWords[i] = f(i);
        return r;
    }

    std::array<uint64_t, Words> fWords{};
};

// A symbol's dark modules row by row and column by column, scored with the penalty rules of
// ISO/IEC 18004 7.8.3 a whole line at a time.
template <int Words>
class TBitLines {
public:
    using TLine = TBitLine<Words>;

    TBitLines(int width, int height) : fWidth(width), fHeight(height), fRows(height), fColumns(width) {}
    static TBitLines Pack(const TByteMatrix& matrix) {
        TBitLines lines(matrix.Width(), matrix.Height());
        const auto& bytes = matrix.GetArray();
        for (int y = 0; y < matrix.Height(); ++y) {
            // The row is gathered in registers; memory would chain each module to the last.
            std::array<uint64_t, Words> row{};
            for (int x = 0; x < matrix.Width(); ++x) {
                const bool dark = bytes[y][x] == 1;
                row[x >> 6] |= uint64_t{dark} << (x & 63);
                lines.fColumns[x].Add(y, dark);
            }
            for (int w = 0; w < Words; ++w) lines.fRows[y].SetWord(w, row[w]);
        }
        return lines;
    }

    void Add(int x, int y, bool dark) {
        fRows[y].Add(x, dark);
        fColumns[x].Add(y, dark);
    }

    int Width() const { return fWidth; }
    int Height() const { return fHeight; }
    const TLine& Row(int y) const { return fRows[y]; }
    TLine& Row(int y) { return fRows[y]; }
    const TLine& Column(int x) const { return fColumns[x]; }
    TLine& Column(int x) { return fColumns[x]; }

    // Rule 1: runs of five or more equal modules.
    int RunPenalty() const {
        int penalty = 0;
        for (const TLine& row : fRows) penalty += LineRunPenalty(row, fWidth);
        for (const TLine& column : fColumns) penalty += LineRunPenalty(column, fHeight);
        return penalty;
    }

    // Rule 2: every 2 x 2 block of one colour.
    int BlockPenalty() const {
        int blocks = 0;
        for (int y = 0; y + 1 < fHeight; ++y) {
            const TLine& top = fRows[y];
            const TLine sameBelow = (top ^ fRows[y + 1]).Not(fWidth);
            const TLine sameRight = (top ^ top.Down(1)).Not(fWidth);
            blocks += (sameBelow & sameBelow.Down(1) & sameRight).Count();
        }
        return blocks * kN2;
    }

    // Rule 3: finder-like patterns.
    int FinderPenalty() const {
        int hits = 0;
        for (const TLine& row : fRows) hits += LineFinderHits(row, fWidth);
        for (const TLine& column : fColumns) hits += LineFinderHits(column, fHeight);
        return hits * kN3;
    }

    // Rule 4: whole 5 % steps of the dark share away from 50 %.
    int DarkPenalty() const {
        const int total = fWidth * fHeight;
        if (total == 0) return 0;
        int dark = 0;
        for (const TLine& row : fRows) dark += row.Count();
        return kN4 * (10 * std::abs(2 * dark - total) / total);
    }

    int Penalty() const { return RunPenalty() + BlockPenalty() + FinderPenalty() + DarkPenalty(); }

private:
    // Penalty weights N1 to N4: ISO/IEC 18004 7.8.3.1.
    static constexpr int kN1 = 3;
    static constexpr int kN2 = 3;
    static constexpr int kN3 = 40;
    static constexpr int kN4 = 10;

    // n >= 5 equal modules score N1 + (n - 5).
    static int LineRunPenalty(const TLine& v, int length) {
        const TLine same = (v ^ v.Down(1)).Not(length - 1);                    // modules i, i + 1 agree
        const TLine five = same & same.Down(1) & same.Down(2) & same.Down(3);  // modules i to i + 4 agree
        // A run of n gives n - 4 contiguous bits in `five`; its first bit adds the rest.
        return five.Count() + (kN1 - 1) * five.AndNot(five.Up(1)).Count();
    }

    // Dark, light, dark x 3, light, dark with four light modules before or after it. Beyond the
    // line lies the light quiet zone (ISO/IEC 18004 7.3.8): the zeros shifted in read as light.
    static int LineFinderHits(const TLine& v, int length) {
        const TLine light = v.Not(length);
        const TLine pattern = v & light.Down(1) & v.Down(2) & v.Down(3) & v.Down(4) & light.Down(5) & v.Down(6);
        const TLine darkAfter = v.Down(7) | v.Down(8) | v.Down(9) | v.Down(10);
        const TLine darkBefore = v.Up(1) | v.Up(2) | v.Up(3) | v.Up(4);
        return pattern.AndNot(darkAfter & darkBefore).Count();
    }

    int fWidth;
    int fHeight;
    std::vector<TLine> fRows;
    std::vector<TLine> fColumns;
};

// Calls f(std::integral_constant<int, Words>) with the fewest words for lines of `length` modules
// (version 40 has 177).
template <typename F>
auto WithLineWords(int length, F f) {
    if (length <= 64) return f(std::integral_constant<int, 1>{});
    if (length <= 128) return f(std::integral_constant<int, 2>{});
    return f(std::integral_constant<int, 3>{});
}

}  // namespace KZVQRCode
