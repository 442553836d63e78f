#pragma once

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

/// Nothing unless both places and their axes are plain. `unsure` is the flag that comparisons
/// of the bounds set.
std::optional<BoundedView> bounded_view(const CarPlace& a, const CarPlace& b, bool* unsure);

/// How fast the gap from `a` to `b` opens along `a`'s forward axis: the console's dot product of
/// that axis with `b`'s velocity less `a`'s, each velocity times its car's time scale. Marks the
/// estimate for values the console might take out of range.
Bounded bounded_opening(const Car& a, const Car& b, bool* unsure);

}  // namespace trov::sim::exact
