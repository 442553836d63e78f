#include "sim/ai/relations/view_bounds.h"

#include <cmath>

namespace trov::sim::exact {
namespace {

// Why the bounds hold the console's values. Each of the offset's three differences is chopped
// within 2^-22 of its exact value, each product within 2^-22 of the chopped factors' (so within
// about 2^-21 of the exact one), and each of the two sums that matter within 2^-22 of its exact
// result, which is at most the sum of the terms' magnitudes: the console's dot product lies
// within 5 times 2^-22 of those magnitudes, below 2^-19, of the exact one. A difference or product
// flushed to zero is off by less than 2^-126, times a factor at most. The bounds keep 2^-16 of the
// magnitudes and 2^-100 of each factor to spare, 8 times and more what the rounding can take.
constexpr double kMargin = 0x1p-16;
constexpr double kSmallest = 0x1p-100;

using Axis = std::array<double, 3>;

/// The console's dot product of the axis with the offset `d`, negated for `sign` -1; `factors`
/// is the sum of the magnitudes of both vectors' values.
Bounded bounded_dot(const Axis& axis, const Axis& d, double sign, double factors, bool* unsure) {
    const double x = axis[0] * d[0];
    const double y = axis[1] * d[1];
    const double z = axis[2] * d[2];
    const double value = sign * ((x + y) + z);
    const double margin =
        ((std::fabs(x) + std::fabs(y)) + std::fabs(z)) * kMargin + (factors + 1) * kSmallest;
    return {value - margin, value + margin, unsure};
}

}  // namespace

std::optional<BoundedView> bounded_view(const CarPlace& a, const CarPlace& b, bool* unsure) {
    if (!a.plain || !b.plain || !a.axes_plain || !b.axes_plain) {
        return std::nullopt;
    }
    const Axis d{b.x - a.x, b.y - a.y, b.z - a.z};
    const double reach = (std::fabs(d[0]) + std::fabs(d[1])) + std::fabs(d[2]);
    return BoundedView{.ahead = bounded_dot(a.fwd, d, 1, reach + a.fwd_sum, unsure),
                       .side = bounded_dot(a.lat, d, 1, reach + a.lat_sum, unsure),
                       .back_ahead = bounded_dot(b.fwd, d, -1, reach + b.fwd_sum, unsure),
                       .back_side = bounded_dot(b.lat, d, -1, reach + b.lat_sum, unsure)};
}

}  // namespace trov::sim::exact
