#pragma once

#include <array>
#include <cmath>
#include <optional>

#include "sim/ai/relations/bounded.h"
#include "sim/ai/relations/reach.h"

// How two cars see each other, from the host's doubles: the four dot products that place each car
// in the other's axes, and the speed at which one closes on the other, each between bounds that
// hold the console's value.

namespace trov::sim::exact {

/// As `PairView`: the second car as the first sees it, and the first as the second sees it.
struct BoundedView {
    Bounded ahead, side;
    Bounded back_ahead, back_side;
};

namespace view_bounds {

using Axis = std::array<double, 3>;

// Why the bounds hold the console's values. Each of the offset's three differences is chopped
// within 2^-22 of its exact value, each product within 2^-22 of the chopped factors' (so within
// about 2^-21 of the exact one), and each of the two sums that matter within 2^-22 of its exact
// result, which is at most the sum of the terms' magnitudes: the console's dot product lies
// within 5 times 2^-22 of those magnitudes, below 2^-19, of the exact one. A difference or product
// flushed to zero is off by less than 2^-126, times a factor at most. The bounds keep 2^-16 of the
// product of the axis's and the offset's sums of magnitudes, which is at least the terms', and
// 2^-100 of each factor to spare, 8 times and more what the rounding can take: with A the axis's
// sum and R the offset's, (2^-16 A + 2^-100) R + 2^-100 (A + 1), whose parts from the car alone
// are made once a tick (`set_margins`). The host's few roundings of that sum move it by parts in
// 2^50, far within the spare.
inline constexpr double kMargin = 0x1p-16;
inline constexpr double kSmallest = 0x1p-100;

/// A car's parts of its views' margins, from its forward and lateral axes' sums of magnitudes.
inline void set_margins(const HostPair& axis_sums, CarPlace& place) {
    place.margin_per_reach = axis_sums * kMargin + kSmallest;
    place.margin_floor = (axis_sums + 1.0) * kSmallest;
}

/// The bounds of the console's dot products of a car's forward and lateral axes with the offset
/// `d`, whose sum of magnitudes is `reach`, each as its own: negated for `sign` -1, with the
/// products summed in the console's order and a margin of `kMargin` of the product of the two
/// sums of magnitudes, and `kSmallest` of each factor and of one more.
inline void bounded_dots(const CarPlace& car, const Axis& d, double reach, double sign,
                         Bounded& ahead, Bounded& side) {
    const HostPair along = ((car.axes[0] * d[0] + car.axes[1] * d[1]) + car.axes[2] * d[2]) * sign;
    const HostPair margin = car.margin_per_reach * reach + car.margin_floor;
    const HostPair low = along - margin;
    const HostPair high = along + margin;
    ahead.low = low[0];
    ahead.high = high[0];
    side.low = low[1];
    side.high = high[1];
}

}  // namespace view_bounds

/// Nothing unless both places and their axes are plain. `unsure` is the flag that comparisons
/// of the bounds set. Inline, as every pair within 50 m of a large field takes it.
inline std::optional<BoundedView> bounded_view(const CarPlace& a, const CarPlace& b, bool* unsure) {
    if (!a.plain || !b.plain || !a.axes_plain || !b.axes_plain) {
        return std::nullopt;
    }
    const view_bounds::Axis d{b.x - a.x, b.y - a.y, b.z - a.z};
    // The products' magnitudes sum to at most the axis's sum of magnitudes times the offset's.
    const double reach = (std::fabs(d[0]) + std::fabs(d[1])) + std::fabs(d[2]);
    BoundedView view{.ahead = {.unsure = unsure},
                     .side = {.unsure = unsure},
                     .back_ahead = {.unsure = unsure},
                     .back_side = {.unsure = unsure}};
    view_bounds::bounded_dots(a, d, reach, 1, view.ahead, view.side);
    view_bounds::bounded_dots(b, d, reach, -1, view.back_ahead, view.back_side);
    return view;
}

/// How fast the gap from `a` to `b` opens along `a`'s forward axis: the console's dot product of
/// that axis with `b`'s velocity less `a`'s, each velocity times its car's time scale. For places
/// whose axes are plain; marks the estimate for values the console might take out of range.
Bounded bounded_opening(const CarPlace& a, const CarPlace& b, bool* unsure);

}  // namespace trov::sim::exact
