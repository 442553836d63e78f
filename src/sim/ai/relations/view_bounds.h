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
// 2^-100 of each factor to spare, 8 times and more what the rounding can take.
inline constexpr double kMargin = 0x1p-16;
inline constexpr double kSmallest = 0x1p-100;

/// The console's dot product of the axis with the offset `d`, negated for `sign` -1; `factors`
/// is the sum of the magnitudes of both vectors' values.
inline Bounded bounded_dot(const Axis& axis, const Axis& d, double sign, double magnitudes,
                           double factors, bool* unsure) {
    const double x = axis[0] * d[0];
    const double y = axis[1] * d[1];
    const double z = axis[2] * d[2];
    const double value = sign * ((x + y) + z);
    const double margin = magnitudes * kMargin + (factors + 1) * kSmallest;
    return {value - margin, value + margin, unsure};
}

}  // namespace view_bounds

/// Nothing unless both places and their axes are plain. `unsure` is the flag that comparisons
/// of the bounds set. Inline, as every pair within 50 m of a large field takes it.
inline std::optional<BoundedView> bounded_view(const CarPlace& a, const CarPlace& b, bool* unsure) {
    if (!a.plain || !b.plain || !a.axes_plain || !b.axes_plain) {
        return std::nullopt;
    }
    const view_bounds::Axis d{b.x - a.x, b.y - a.y, b.z - a.z};
    const double reach = (std::fabs(d[0]) + std::fabs(d[1])) + std::fabs(d[2]);
    // The products' magnitudes sum to at most the axis's sum of magnitudes times the offset's.
    const auto dot = [&](const view_bounds::Axis& axis, double sign, double axis_sum) {
        return view_bounds::bounded_dot(axis, d, sign, axis_sum * reach, reach + axis_sum, unsure);
    };
    return BoundedView{.ahead = dot(a.fwd, 1, a.fwd_sum),
                       .side = dot(a.lat, 1, a.lat_sum),
                       .back_ahead = dot(b.fwd, -1, b.fwd_sum),
                       .back_side = dot(b.lat, -1, b.lat_sum)};
}

/// How fast the gap from `a` to `b` opens along `a`'s forward axis: the console's dot product of
/// that axis with `b`'s velocity less `a`'s, each velocity times its car's time scale. For places
/// whose axes are plain; marks the estimate for values the console might take out of range.
Bounded bounded_opening(const CarPlace& a, const CarPlace& b, bool* unsure);

}  // namespace trov::sim::exact
