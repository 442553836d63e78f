#pragma once

#include "core/ee/float.h"
#include "core/ee/maths.h"

// The small idioms of the game's float code. They keep or drop the sign of a zero exactly as the
// game does, which the race hash sees.

namespace trov::sim::exact {

using ee::F;
using ee::kHalf;
using ee::kMinusOne;
using ee::kOne;
using ee::kZero;

inline constexpr F kQuarter = ee::bits(0x3E800000);
inline constexpr F kThreeQuarters = ee::bits(0x3F400000);
inline constexpr F kHundredth = ee::bits(0x3C23D70A);
inline constexpr F kInv4096 = ee::bits(0x39800000);

// The tests and choices below are always inline, as the float unit's comparisons are.

[[gnu::always_inline]] constexpr bool positive(F x) {
    return x > kZero;
}

[[gnu::always_inline]] constexpr bool negative(F x) {
    return x < kZero;
}

[[gnu::always_inline]] constexpr F negated_if(bool condition, F x) {
    return condition ? -x : x;
}

/// Unlike `ee::abs`, this leaves -0 as it is.
[[gnu::always_inline]] constexpr F magnitude(F x) {
    return negated_if(negative(x), x);
}

/// `b` unless `a` is smaller.
[[gnu::always_inline]] constexpr F lesser(F a, F b) {
    return a < b ? a : b;
}

[[gnu::always_inline]] constexpr F non_negative(F x) {
    return negative(x) ? kZero : x;
}

[[gnu::always_inline]] constexpr F at_most(F x, F limit) {
    return x > limit ? limit : x;
}

constexpr F clamp_unit(F x) {
    return at_most(non_negative(x), kOne);
}

/// Limits to plus or minus `limit`.
constexpr F clamp_symmetric(F x, F limit) {
    if (x > limit) {
        return limit;
    }
    return x < -limit ? -limit : x;
}

/// Exact, and saturating.
inline F doubled(F x) {
    return x * ee::kTwo;
}

inline F planar_length(F a, F b) {
    return ee::sqrt(a * a + b * b);
}

}  // namespace trov::sim::exact
