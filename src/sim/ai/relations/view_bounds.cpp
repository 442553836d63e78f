#include "sim/ai/relations/view_bounds.h"

#include <cmath>

namespace trov::sim::exact {
namespace {

using view_bounds::kMargin;
using view_bounds::kSmallest;

// Why the bounds hold the console's opening speed. Each velocity's product with its time scale is
// chopped within 2^-22 of the exact one, and the difference of two of them within 2^-22 of the
// sum of their magnitudes, so each component of the relative velocity lies within about 2^-21 of
// that sum, M. Its product with the axis adds 2^-22 of itself, and the two sums that matter 2^-22
// each of the terms' magnitudes: the console's value lies within about 2^-19.6 of the sum of
// |axis| times M over the three components. A value flushed to zero is off by less than 2^-126,
// times an axis's value at most. Below 2^60 for every operand and 2^100 for that sum, nothing
// nears the console's largest value.
constexpr double kLarge = 0x1p100;

}  // namespace

Bounded bounded_opening(const CarPlace& a, const CarPlace& b, bool* unsure) {
    if (!a.moving_plain || !b.moving_plain || !a.axes_plain) {
        *unsure = true;
        return {0, 0, unsure};
    }
    double value = 0;
    double magnitudes = 0;
    double factors = 0;
    for (std::size_t k = 0; k < a.axes.size(); ++k) {
        const double forward = a.axes[k][0];
        const double mine = a.moving[k];
        const double other = b.moving[k];
        value += forward * (other - mine);
        magnitudes += std::fabs(forward) * (std::fabs(other) + std::fabs(mine));
        factors += std::fabs(forward);
    }
    if (!(magnitudes < kLarge)) {
        *unsure = true;
    }
    const double margin = magnitudes * kMargin + (factors + 1) * kSmallest;
    return {value - margin, value + margin, unsure};
}
}  // namespace trov::sim::exact
