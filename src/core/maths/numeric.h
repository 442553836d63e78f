#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <numbers>
#include <type_traits>

// Arithmetic whose plain C++ form is undefined for some inputs, and a few constants.

namespace trov {

inline constexpr float kPi = std::numbers::pi_v<float>;

constexpr float radians(float angle_in_degrees) {
    return angle_in_degrees * (kPi / 180.0f);
}

constexpr float degrees(float angle_in_radians) {
    return angle_in_radians * (180.0f / kPi);
}

/// Truncates toward zero; out of range gives the nearest limit and NaN gives 0.
template <std::integral Int = int, std::floating_point Float>
constexpr Int saturate_cast(Float value) {
    using Limits = std::numeric_limits<Int>;
    if (value != value) {
        return 0;
    }
    if (value <= static_cast<Float>(Limits::min())) {
        return Limits::min();
    }
    if (value >= static_cast<Float>(Limits::max())) {
        return Limits::max();
    }
    return static_cast<Int>(value);
}

/// Rounds to the nearest integer, halves away from zero, and saturates.
template <std::integral Int = int, std::floating_point Float>
Int saturate_round(Float value) {
    return saturate_cast<Int>(std::round(value));
}

/// Two's-complement arithmetic that wraps around, as the console's does.
template <std::integral Int>
constexpr Int wrapping_add(Int a, std::type_identity_t<Int> b) {
    Int sum{};
    __builtin_add_overflow(a, b, &sum);
    return sum;
}

template <std::integral Int>
constexpr Int wrapping_sub(Int a, std::type_identity_t<Int> b) {
    Int difference{};
    __builtin_sub_overflow(a, b, &difference);
    return difference;
}

template <std::integral Int>
constexpr Int wrapping_mul(Int a, std::type_identity_t<Int> b) {
    Int product{};
    __builtin_mul_overflow(a, b, &product);
    return product;
}

/// The sum, or the nearest limit where it would overflow: for sums of figures that a file gives.
template <std::integral Int>
constexpr Int saturating_add(Int a, std::type_identity_t<Int> b) {
    Int sum{};
    if (__builtin_add_overflow(a, b, &sum)) {
        return b < 0 ? std::numeric_limits<Int>::min() : std::numeric_limits<Int>::max();
    }
    return sum;
}

/// `std::floor(value)`, to the bit, zeros' signs aside (a negative zero gives a positive one), in
/// instructions of its own where the processor has no rounding instruction (as on the baseline
/// x86-64 one, whose `std::floor` is a call into the C library). From 2^52 on every double is
/// whole.
constexpr double whole_below(double value) {
    constexpr double kAllWhole = 0x1p52;
    if (!(value < kAllWhole && value > -kAllWhole)) {
        return value;
    }
    const auto truncated = static_cast<double>(static_cast<long long>(value));
    return truncated > value ? truncated - 1 : truncated;
}

/// `index` brought into 0 .. count - 1, also from below: for cursors that go round.
constexpr int wrap_index(int index, int count) {
    return count > 0 ? (index % count + count) % count : 0;
}

}  // namespace trov
