// Cheap host-side tests that spare most pairs of a large field the console's arithmetic. Each says
// yes only where the exact test it stands before must fail: its margin is far wider than the
// console's chopping can move a sum or a product, and where the console would saturate or a host
// float could not hold a value it leaves the answer to the exact test.
#pragma once

#include "sim/collide/plane.h"

namespace trov::sim::collide::exact {

namespace bounds {

// Each chopped sum or product of the console lies within 2^-22 of the exact one, and the few of a
// test within 2^-19 together; host doubles are closer still. A test keeps 2^-16 to spare.
inline constexpr double kShrink = 1 - 0x1p-16;
inline constexpr double kGrow = 1 + 0x1p-16;
// A difference beyond this is far from the smallest value the console keeps.
inline constexpr double kSmallest = 0x1p-100;

/// Below 2^60, so that no sum or product of two of them nears the largest value.
inline bool moderate(F value) {
    return ee::exponent_of(value.bits) <= 186;
}

/// A host float holds every console value but those of the top exponent, which it cuts to its
/// largest. That keeps their order, so a difference keeps its sign or becomes zero.
inline double host(F value) {
    return ee::to_host(value);
}

/// Whether `high - low` surely lies below zero, or surely above `width_a + width_b`. A difference
/// that is not zero keeps its sign when chopped, and a sum of two values of one sign is chopped
/// toward zero.
inline bool plainly_outside(F high, F low, F width_a, F width_b) {
    const double span = host(high) - host(low);
    if (span < -kSmallest) {
        return true;
    }
    if (!moderate(high) || !moderate(low) || !moderate(width_a) || !moderate(width_b) ||
        ee::sign_bit(width_a) || ee::sign_bit(width_b)) {
        return false;
    }
    return span * kShrink > (host(width_a) + host(width_b)) * kGrow + kSmallest;
}

}  // namespace bounds

/// True only when `dot(b - a, b - a)` in the console's arithmetic is surely above `reach_sq`. A
/// console product or sum that saturates is the largest value, above any moderate reach.
inline bool plainly_beyond(F reach_sq, Vec2 a, Vec2 b) {
    if (ee::sign_bit(reach_sq) || ee::exponent_of(reach_sq.bits) < 27 ||
        !bounds::moderate(reach_sq)) {
        return false;
    }
    const double dx = bounds::host(b.x) - bounds::host(a.x);
    const double dy = bounds::host(b.y) - bounds::host(a.y);
    return (dx * dx + dy * dy) * bounds::kShrink > bounds::host(reach_sq);
}

/// True only when the console's test of whether the two bodies' boxes meet surely says no.
inline bool boxes_plainly_apart(const Body& self, const Body& other) {
    return bounds::plainly_outside(other.box_max_x, self.box_min_x, other.box_w, self.box_w) ||
           bounds::plainly_outside(other.box_max_y, self.box_min_y, other.box_h, self.box_h);
}

}  // namespace trov::sim::collide::exact
