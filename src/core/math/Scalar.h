// Tolerances shared by the maths code.
//
// Two thresholds recur: "near zero" for float results (one float epsilon, 2^-23) and "tiny" for values that are
// formed in double precision before a division (2^-52). Plain functions; no state.
#pragma once

#include <numbers>

namespace QEL {

/// Float results strictly inside (-kNearZero, kNearZero) count as zero.
inline constexpr float kNearZero = 1.0f / 8388608.0f; // 2^-23
/// Squared lengths and determinants formed in double below this are treated as degenerate.
inline constexpr double kTiny = 1.0 / 4503599627370496.0; // 2^-52

inline constexpr float kPi = std::numbers::pi_v<float>;

/// True when `value` lies strictly between -2^-23 and 2^-23.
constexpr bool IsZero(float value) {
    return value > -kNearZero && value < kNearZero;
}

} // namespace QEL

using QEL::IsZero;
