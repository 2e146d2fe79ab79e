#include "barcodes/kzv_datamatrix_lookahead.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The counts are 32-bit floats and each increment is added in wider precision before the sum
// is rounded back. Double gives the same sums as extended precision: the thirds never fall
// near a rounding boundary of a float of this range, and the other increments are exact.
using Real = double;
constexpr int A = 0, C = 1, T = 2, X = 3, E = 4, B = 5, kModes = 6;
using Counts = std::array<float, kModes>;
using Increments = std::array<Real, kModes>;

constexpr bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// ISO/IEC 16022 annex P: the cost of one character in each mode.
constexpr Increments CharIncrements(uint8_t c) {
    const bool high = c >= 128;
    const bool c40 = c == ' ' || IsDigit(c) || (c >= 'A' && c <= 'Z');
    const bool text = c == ' ' || IsDigit(c) || (c >= 'a' && c <= 'z');
    const bool x12 = c == 13 || c == '*' || c == '>' || c == ' ' || IsDigit(c) || (c >= 'A' && c <= 'Z');
    return {IsDigit(c) ? 0.5
            : high     ? 2.0
                       : 1.0,
            c40    ? 2.0 / 3
            : high ? 8.0 / 3
                   : 4.0 / 3,
            text   ? 2.0 / 3
            : high ? 8.0 / 3
                   : 4.0 / 3,
            x12    ? 2.0 / 3
            : high ? 13.0 / 3
                   : 10.0 / 3,
            c >= 32 && c <= 94 ? 3.0 / 4
            : high             ? 17.0 / 4
                               : 13.0 / 4,
            1.0};
}

constexpr std::array<Increments, 256> kIncrements = [] {
    std::array<Increments, 256> table{};
    for (int c = 0; c < 256; ++c) table[c] = CharIncrements(static_cast<uint8_t>(c));
    return table;
}();

void Count(Counts& n, uint8_t c) {
    const Increments& inc = kIncrements[c];
    for (int m = 0; m < kModes; ++m) n[m] = static_cast<float>(static_cast<Real>(n[m]) + inc[m]);
}

// True when value compares with every other count of counts (not `self`) as `less` says.
template <typename Less>
bool AgainstOthers(const Counts& counts, int self, std::initializer_list<int> others, Less less) {
    return std::all_of(others.begin(), others.end(), [&](int o) {
        return o == self || less(static_cast<Real>(counts[self]), static_cast<Real>(counts[o]));
    });
}

TECC200Mode AtEnd(Counts n) {
    for (float& v : n) v = std::ceil(v);
    const std::initializer_list<int> others{A, C, T, X, E, B};
    const auto atMost = [](Real a, Real b) { return a <= b; };
    const auto below = [](Real a, Real b) { return a < b; };
    if (AgainstOthers(n, A, others, atMost)) return TECC200Mode::emASCII;
    if (AgainstOthers(n, B, others, below)) return TECC200Mode::emBase256;
    if (AgainstOthers(n, E, others, below)) return TECC200Mode::emEDIFACT;
    if (AgainstOthers(n, T, others, below)) return TECC200Mode::emText;
    if (AgainstOthers(n, X, others, below)) return TECC200Mode::emX12;
    return TECC200Mode::emC40;
}

}  // namespace

TECC200Mode ECC200LookAhead(const std::vector<uint8_t>& data, size_t start, TECC200Mode current) {
    Counts n{};
    if (current == TECC200Mode::emASCII) {
        n = {0, 1, 1, 1, 1, 1.25f};
    } else {
        n = {1, 2, 2, 2, 2, 2.25f};
        n[static_cast<int>(current)] = 0;
    }
    const auto plusOneAtMost = [](Real a, Real b) { return a + 1 <= b; };
    const auto plusOneBelow = [](Real a, Real b) { return a + 1 < b; };
    const auto atMost = [](Real a, Real b) { return a <= b; };
    for (size_t i = start; i < data.size(); ++i) {
        const uint8_t c = data[i];
        Count(n, c);
        if (i - start < 4) continue;
        if (AgainstOthers(n, A, {C, T, X, E, B}, plusOneAtMost)) return TECC200Mode::emASCII;
        if (static_cast<Real>(n[A]) >= static_cast<Real>(n[B]) + 1) return TECC200Mode::emBase256;
        if (AgainstOthers(n, B, {C, T, X, E}, atMost)) return TECC200Mode::emBase256;
        if (AgainstOthers(n, E, {A, C, T, X, B}, plusOneBelow)) return TECC200Mode::emEDIFACT;
        if (AgainstOthers(n, T, {A, C, X, E, B}, plusOneBelow)) return TECC200Mode::emText;
        if (AgainstOthers(n, X, {A, C, T, E, B}, plusOneBelow)) return TECC200Mode::emX12;
        if (AgainstOthers(n, C, {A, B, E, T}, plusOneBelow)) {
            const bool x12Only = (c == 13 || c == '*' || c == '>') && i + 1 < data.size();
            return n[X] == n[C] && x12Only ? TECC200Mode::emX12 : TECC200Mode::emC40;
        }
    }
    return AtEnd(n);
}
