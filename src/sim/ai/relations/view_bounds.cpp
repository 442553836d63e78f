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
// product of the axis's and the offset's sums of magnitudes, which is at least the terms', and
// 2^-100 of each factor to spare, 8 times and more what the rounding can take.
constexpr double kMargin = 0x1p-16;
constexpr double kSmallest = 0x1p-100;

using Axis = std::array<double, 3>;

/// The console's dot product of the axis with the offset `d`, negated for `sign` -1; `factors`
/// is the sum of the magnitudes of both vectors' values.
Bounded bounded_dot(const Axis& axis, const Axis& d, double sign, double magnitudes, double factors,
                    bool* unsure) {
    const double x = axis[0] * d[0];
    const double y = axis[1] * d[1];
    const double z = axis[2] * d[2];
    const double value = sign * ((x + y) + z);
    const double margin = magnitudes * kMargin + (factors + 1) * kSmallest;
    return {value - margin, value + margin, unsure};
}

// Why the bounds hold the console's opening speed. Each velocity's product with its time scale is
// chopped within 2^-22 of the exact one, and the difference of two of them within 2^-22 of the
// sum of their magnitudes, so each component of the relative velocity lies within about 2^-21 of
// that sum, M. Its product with the axis adds 2^-22 of itself, and the two sums that matter 2^-22
// each of the terms' magnitudes: the console's value lies within about 2^-19.6 of the sum of
// |axis| times M over the three components. A value flushed to zero is off by less than 2^-126,
// times an axis's value at most. Below 2^60 for every operand and 2^100 for that sum, nothing
// nears the console's largest value.
constexpr double kLarge = 0x1p100;

bool moderate(ee::F value) {
    return ee::exponent_of(value.bits) <= 186;
}

bool moderate(const Vec3& v) {
    return moderate(v.x) && moderate(v.y) && moderate(v.z);
}

Axis host_axis(const Vec3& v) {
    return {ee::to_host(v.x), ee::to_host(v.y), ee::to_host(v.z)};
}

}  // namespace

Bounded bounded_opening(const Car& a, const Car& b, bool* unsure) {
    if (!moderate(a.time_scale) || !moderate(b.time_scale) || !moderate(a.vel) ||
        !moderate(b.vel) || !moderate(a.fwd)) {
        *unsure = true;
        return {0, 0, unsure};
    }
    const Axis axis = host_axis(a.fwd);
    const Axis own = host_axis(a.vel);
    const Axis theirs = host_axis(b.vel);
    const double own_scale = ee::to_host(a.time_scale);
    const double their_scale = ee::to_host(b.time_scale);
    double value = 0;
    double magnitudes = 0;
    double factors = 0;
    for (std::size_t k = 0; k < axis.size(); ++k) {
        const double mine = own_scale * own[k];
        const double other = their_scale * theirs[k];
        value += axis[k] * (other - mine);
        magnitudes += std::fabs(axis[k]) * (std::fabs(other) + std::fabs(mine));
        factors += std::fabs(axis[k]);
    }
    if (!(magnitudes < kLarge)) {
        *unsure = true;
    }
    const double margin = magnitudes * kMargin + (factors + 1) * kSmallest;
    return {value - margin, value + margin, unsure};
}

std::optional<BoundedView> bounded_view(const CarPlace& a, const CarPlace& b, bool* unsure) {
    if (!a.plain || !b.plain || !a.axes_plain || !b.axes_plain) {
        return std::nullopt;
    }
    const Axis d{b.x - a.x, b.y - a.y, b.z - a.z};
    const double reach = (std::fabs(d[0]) + std::fabs(d[1])) + std::fabs(d[2]);
    // The products' magnitudes sum to at most the axis's sum of magnitudes times the offset's.
    const auto dot = [&](const Axis& axis, double sign, double axis_sum) {
        return bounded_dot(axis, d, sign, axis_sum * reach, reach + axis_sum, unsure);
    };
    return BoundedView{.ahead = dot(a.fwd, 1, a.fwd_sum),
                       .side = dot(a.lat, 1, a.lat_sum),
                       .back_ahead = dot(b.fwd, -1, b.fwd_sum),
                       .back_side = dot(b.lat, -1, b.lat_sum)};
}

}  // namespace trov::sim::exact
