#include "sim/collide/pair_bounds.h"

namespace trov::sim::collide::exact {
namespace {

// Each chopped sum or product of the console lies within 2^-22 of the exact one, and the few of a
// test within 2^-19 together; host doubles are closer still. A test keeps 2^-16 to spare.
constexpr double kShrink = 1 - 0x1p-16;
constexpr double kGrow = 1 + 0x1p-16;
// A difference beyond this is far from the smallest value the console keeps.
constexpr double kSmallest = 0x1p-100;

/// Below 2^60, so that no sum or product of two of them nears the largest value.
bool moderate(F value) {
    return ee::exponent_of(value.bits) <= 186;
}

/// A positive value in the range where the margins above hold.
bool moderate_positive(F value) {
    return !ee::sign_bit(value) && ee::exponent_of(value.bits) >= 27 && moderate(value);
}

double host(F value) {
    return ee::to_host(value);
}

/// Whether `high - low` surely lies below zero, or surely above `width_a + width_b`, when the
/// widths are not negative. A difference that is not zero keeps its sign when chopped, and a sum
/// of two values of one sign is chopped toward zero.
bool plainly_outside(F high, F low, F width_a, F width_b) {
    if (!moderate(high) || !moderate(low) || !moderate(width_a) || !moderate(width_b) ||
        ee::sign_bit(width_a) || ee::sign_bit(width_b)) {
        return false;
    }
    const double span = host(high) - host(low);
    return span < -kSmallest ||
           span * kShrink > (host(width_a) + host(width_b)) * kGrow + kSmallest;
}

}  // namespace

bool plainly_beyond(F reach_sq, Vec2 a, Vec2 b) {
    if (!moderate_positive(reach_sq) || !moderate(a.x) || !moderate(a.y) || !moderate(b.x) ||
        !moderate(b.y)) {
        return false;
    }
    const double dx = host(b.x) - host(a.x);
    const double dy = host(b.y) - host(a.y);
    return (dx * dx + dy * dy) * kShrink > host(reach_sq);
}

bool boxes_plainly_apart(const Body& self, const Body& other) {
    return plainly_outside(other.box_max_x, self.box_min_x, other.box_w, self.box_w) ||
           plainly_outside(other.box_max_y, self.box_min_y, other.box_h, self.box_h);
}

}  // namespace trov::sim::collide::exact
