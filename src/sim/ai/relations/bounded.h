#pragma once

#include <algorithm>
#include <cmath>

#include "core/ee/float.h"

// A console value that the host knows only to lie between two doubles, for the proximity's class
// tests to run on as they run on the console's own values. A comparison that the bounds settle
// gives the console's answer; one that they leave open marks the estimate unsure, and whoever
// made it then asks the console. Such a comparison's own answer means nothing.

namespace trov::sim::exact {

struct Bounded {
    double low = 0, high = 0;
    bool* unsure = nullptr;  ///< Set by every comparison that the bounds leave open.
};

namespace bounded {

/// `is_true` when the bounds say so; when they say neither, marks the estimate.
inline bool settled(const Bounded& value, bool is_true, bool is_false) {
    if (!is_true && !is_false) {
        *value.unsure = true;
    }
    return is_true;
}

/// A host float keeps the order of every console value, even of those it cannot hold, so between
/// moderate bounds and any console value the host's order is the console's.
inline double host(ee::F value) {
    return ee::to_host(value);
}

}  // namespace bounded

// An edge as a host float, `bounded::host`'s value, is compared as it stands (here as a double,
// which holds every float).

inline bool operator>(const Bounded& value, double at) {
    return bounded::settled(value, value.low > at, value.high <= at);
}

inline bool operator>=(const Bounded& value, double at) {
    return bounded::settled(value, value.low >= at, value.high < at);
}

inline bool operator<(const Bounded& value, double at) {
    return bounded::settled(value, value.high < at, value.low >= at);
}

inline bool operator<=(const Bounded& value, double at) {
    return bounded::settled(value, value.high <= at, value.low > at);
}

inline bool operator>(const Bounded& value, ee::F edge) {
    return value > ee::to_host(edge);
}

inline bool operator>=(const Bounded& value, ee::F edge) {
    return value >= ee::to_host(edge);
}

inline bool operator<(const Bounded& value, ee::F edge) {
    return value < ee::to_host(edge);
}

inline bool operator<=(const Bounded& value, ee::F edge) {
    return value <= ee::to_host(edge);
}

inline bool positive(const Bounded& value) {
    return value > ee::kZero;
}

inline bool negative(const Bounded& value) {
    return value < ee::kZero;
}

/// The bounds of the console's difference of the value and `c`. The console chops a difference
/// toward zero, within 2^-22 of the exact one, or makes it zero below 2^-126; the bounds keep 2^-16
/// of it and 2^-100 to spare. A `c` of 2^60 or more marks the estimate.
inline Bounded operator-(const Bounded& value, ee::F c) {
    constexpr double kChop = 0x1p-16;
    constexpr double kFlushed = 0x1p-100;
    if (ee::exponent_of(c.bits) > 186) {
        *value.unsure = true;
    }
    const double at = bounded::host(c);
    const double low = value.low - at;
    const double high = value.high - at;
    return {low - std::fabs(low) * kChop - kFlushed, high + std::fabs(high) * kChop + kFlushed,
            value.unsure};
}

/// The bounds of the console's value with its sign bit flipped.
inline Bounded operator-(const Bounded& value) {
    return {-value.high, -value.low, value.unsure};
}

/// The bounds of the console's quotient, for a divisor whose bounds lie above zero (others mark
/// the estimate). The console's quotient lies within a unit of its last place, 2^-22, of the exact
/// one, or is zero below 2^-126; the bounds keep 2^-16 of it and 2^-100 to spare. A quotient that
/// may reach 2^100 marks the estimate.
inline Bounded operator/(const Bounded& value, const Bounded& divisor) {
    constexpr double kChop = 0x1p-16;
    constexpr double kFlushed = 0x1p-100;
    constexpr double kLarge = 0x1p100;
    if (!(divisor.low > 0)) {
        *value.unsure = true;
        return {0, 0, value.unsure};
    }
    const double low = value.low / (value.low < 0 ? divisor.low : divisor.high);
    const double high = value.high / (value.high < 0 ? divisor.high : divisor.low);
    if (!(std::fabs(low) < kLarge && std::fabs(high) < kLarge)) {
        *value.unsure = true;
    }
    return {low - std::fabs(low) * kChop - kFlushed, high + std::fabs(high) * kChop + kFlushed,
            value.unsure};
}

/// The bounds of the console's value with its sign bit cleared.
inline Bounded magnitude(const Bounded& value) {
    if (value.low >= 0) {
        return value;
    }
    if (value.high <= 0) {
        return {-value.high, -value.low, value.unsure};
    }
    return {0, std::max(-value.low, value.high), value.unsure};
}

}  // namespace trov::sim::exact
