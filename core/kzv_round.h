#pragma once

#include <cmath>
#include <cstdint>

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4): the
// rounding of every real-to-integer conversion of the model. Values beyond
// the 64-bit range (from a damaged file, say) saturate; NaN gives 0.
inline int64_t KZVRound(double value) {
    constexpr double kLimit = 9223372036854775807.0;  // 2^63
    if (std::isnan(value)) return 0;
    if (value >= kLimit) return INT64_MAX;
    if (value < -kLimit) return INT64_MIN;
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return static_cast<int64_t>(whole);
}
