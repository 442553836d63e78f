#pragma once

#include <cstdint>

#include "sim/ai/driver_state.h"
#include "sim/ai/relations/bounded.h"
#include "sim/ai/relations/proximity.h"
#include "sim/car/arithmetic.h"

// Where one car of a pair lies in the other's axes, by classes whose edges come from the pair's
// shape: the position code's lengthwise and sideways classes, and the cells of the zone around a
// car. Each runs alike on the console's values with the pair's `PairShape` and on the host's
// bounds of them (`Bounded`) with its `HostShape`.

namespace trov::sim::exact::pair_classes {

constexpr std::uint8_t kOccupied = 2;
constexpr std::uint8_t kNextToOccupied = 1;

/// A `PairShape` as host floats, the values that the bounds' comparisons with its edges take. Held
/// as floats rather than doubles, so that a pair's shapes both ways lie on two lines of the cache:
/// each comparison widens its edge to a double first, which changes no value.
struct HostShape {
    float front_gap, far_ahead, behind, far_behind, half_width;
    float far_left, left, near_left, near_right, far_right;
    /// Whether each class's edges rise from the farthest behind to the farthest ahead, and from
    /// the farthest left to the farthest right, as every build of positive sizes gives them.
    bool ordered;
};

/// Each comparison is false for a host float that is not a number, so such edges are not in order.
inline bool edges_in_order(const HostShape& shape) {
    return shape.far_behind <= shape.behind && shape.behind <= 0 && 0 <= shape.front_gap &&
           shape.front_gap <= shape.far_ahead && shape.far_left <= shape.left &&
           shape.left <= shape.near_left && shape.near_left <= shape.near_right &&
           shape.near_right <= shape.half_width && shape.half_width <= shape.far_right;
}

inline HostShape host_shape(const PairShape& shape) {
    using ee::to_host;
    HostShape host{to_host(shape.front_gap),
                   to_host(shape.far_ahead),
                   to_host(shape.behind),
                   to_host(shape.far_behind),
                   to_host(shape.half_width),
                   to_host(shape.far_left),
                   to_host(shape.left),
                   to_host(shape.near_left),
                   to_host(shape.near_right),
                   to_host(shape.far_right),
                   false};
    host.ordered = edges_in_order(host);
    return host;
}

/// Above zero: the console's own test of its values and of their bounds, the host's of a double.
template <class Value>
bool above_zero(const Value& value) {
    return positive(value);
}

inline bool above_zero(double value) {
    return value > 0;
}

// The classes are small and run four times a pair: inline in each pair's step.
template <class Value, class Shape>
[[gnu::always_inline]] inline Lengthwise lengthwise_class(const Value& ahead, const Shape& shape) {
    if (ahead > shape.far_ahead) {
        return kFarAhead;
    }
    if (ahead > shape.front_gap) {
        return kJustAhead;
    }
    if (above_zero(ahead)) {
        return kNoseAhead;
    }
    if (ahead >= shape.behind) {
        return kNoseBehind;
    }
    return ahead < shape.far_behind ? kFarBehind : kJustBehind;
}

template <class Value, class Shape>
[[gnu::always_inline]] inline int sideways_class(const Value& side, const Shape& shape) {
    if (side < shape.far_left) {
        return 1;
    }
    if (side < shape.left) {
        return 2;
    }
    if (side < shape.near_left) {
        return 3;
    }
    if (side <= shape.near_right) {
        return 4;
    }
    if (side <= shape.half_width) {
        return 5;
    }
    return side <= shape.far_right ? 6 : 7;
}

// The class of the bounds of a value is the class of both bounds where the two agree. Each class
// tests its edges from one end, so whatever the edges it can only rise with the value: every value
// between two bounds of one class has that class, the console's among them, and bounds of two
// classes have an edge between them that only the console's value can tell, as each comparison of
// the bounds there leaves open.

// Where the edges are in order, each class is one stretch between two of them: the lower bound's
// class is found by halves rather than from one end, and the upper bound, never below the lower,
// has that class too unless it lies beyond the stretch's upper edge. The same answer as the
// classes of both bounds, for fewer comparisons.

/// Marks the estimate where the upper bound leaves the lower bound's class.
inline void keep_within(const Bounded& value, bool within) {
    if (!within) {
        *value.unsure = true;
    }
}

[[gnu::always_inline]] inline Lengthwise ordered_lengthwise(const Bounded& ahead,
                                                            const HostShape& shape) {
    const double low = ahead.low;
    const double high = ahead.high;
    if (low > shape.front_gap) {
        if (low > shape.far_ahead) {
            return kFarAhead;
        }
        keep_within(ahead, high <= shape.far_ahead);
        return kJustAhead;
    }
    if (low >= shape.behind) {
        if (low > 0) {
            keep_within(ahead, high <= shape.front_gap);
            return kNoseAhead;
        }
        keep_within(ahead, high <= 0);
        return kNoseBehind;
    }
    if (low < shape.far_behind) {
        keep_within(ahead, high < shape.far_behind);
        return kFarBehind;
    }
    keep_within(ahead, high < shape.behind);
    return kJustBehind;
}

[[gnu::always_inline]] inline int ordered_sideways(const Bounded& side, const HostShape& shape) {
    const double low = side.low;
    const double high = side.high;
    if (low < shape.near_left) {
        if (low >= shape.left) {
            keep_within(side, high < shape.near_left);
            return 3;
        }
        if (low >= shape.far_left) {
            keep_within(side, high < shape.left);
            return 2;
        }
        keep_within(side, high < shape.far_left);
        return 1;
    }
    if (low <= shape.near_right) {
        keep_within(side, high <= shape.near_right);
        return 4;
    }
    if (low <= shape.half_width) {
        keep_within(side, high <= shape.half_width);
        return 5;
    }
    if (low <= shape.far_right) {
        keep_within(side, high <= shape.far_right);
        return 6;
    }
    return 7;
}

[[gnu::always_inline]] inline Lengthwise lengthwise_class(const Bounded& ahead,
                                                          const HostShape& shape) {
    if (shape.ordered) {
        return ordered_lengthwise(ahead, shape);
    }
    const Lengthwise low = lengthwise_class(ahead.low, shape);
    if (low != lengthwise_class(ahead.high, shape)) {
        *ahead.unsure = true;
    }
    return low;
}

[[gnu::always_inline]] inline int sideways_class(const Bounded& side, const HostShape& shape) {
    if (shape.ordered) {
        return ordered_sideways(side, shape);
    }
    const int low = sideways_class(side.low, shape);
    if (low != sideways_class(side.high, shape)) {
        *side.unsure = true;
    }
    return low;
}

template <class Value, class Shape>
[[gnu::always_inline]] inline std::uint8_t code_of(const Value& ahead, const Value& side,
                                                   const Shape& shape) {
    return static_cast<std::uint8_t>(sideways_class(side, shape) << 4 |
                                     lengthwise_class(ahead, shape));
}

using Zone = decltype(Driver::zone);

/// `left` is the left cell of the row ahead or behind, and `middle` its middle cell.
template <class Value, class Shape>
inline void mark_row(Zone& zone, int left, int middle, const Value& side, const Shape& shape) {
    if (side < shape.left) {
        zone[left] = kOccupied;
    } else if (side <= shape.half_width) {
        zone[middle] = kOccupied;
        zone[left + positive(side)] = kNextToOccupied;
    } else {
        zone[left + 1] = kOccupied;
    }
}

template <class Value, class Shape>
inline void mark_zone(Zone& zone, const Value& ahead, const Value& side, const Shape& shape) {
    if (ahead > shape.front_gap) {
        mark_row(zone, kAheadLeft, kAhead, side, shape);
    } else if (ahead < shape.behind) {
        mark_row(zone, kBehindLeft, kBehind, side, shape);
    } else {
        const int right = negative(side) ? 0 : 1;
        zone[kBesideLeft + right] = kOccupied;
        zone[(positive(ahead) ? kAheadLeft : kBehindLeft) + right] = kNextToOccupied;
    }
}

}  // namespace trov::sim::exact::pair_classes
