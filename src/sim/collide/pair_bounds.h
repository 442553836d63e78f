// Cheap host-side tests that spare most pairs of a large field the console's arithmetic. Each says
// yes only where the exact test it stands before must fail: its margin is far wider than the
// console's chopping can move a sum or a product, and where the console would saturate or a host
// float could not hold a value it leaves the answer to the exact test.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <vector>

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

/// The same test on values already in host doubles, `plain` when all four are moderate and both
/// widths' sign bits are clear.
inline bool plainly_outside(double high, double low, double width_a, double width_b, bool plain) {
    const double span = high - low;
    if (span < -kSmallest) {
        return true;
    }
    return plain && span * kShrink > (width_a + width_b) * kGrow + kSmallest;
}

}  // namespace bounds

/// Whether `plainly_beyond` compares with this reach at all.
inline bool comparable_reach(F reach_sq) {
    return !ee::sign_bit(reach_sq) && ee::exponent_of(reach_sq.bits) >= 27 &&
           bounds::moderate(reach_sq);
}

/// True only when `dot(b - a, b - a)` in the console's arithmetic is surely above `reach_sq`. A
/// console product or sum that saturates is the largest value, above any moderate reach.
inline bool plainly_beyond(F reach_sq, Vec2 a, Vec2 b) {
    if (!comparable_reach(reach_sq)) {
        return false;
    }
    const double dx = bounds::host(b.x) - bounds::host(a.x);
    const double dy = bounds::host(b.y) - bounds::host(a.y);
    return (dx * dx + dy * dy) * bounds::kShrink > bounds::host(reach_sq);
}

/// True only when `dot(b - a, b - a)` in the console's arithmetic is surely not above `reach_sq`:
/// below 2^60 nothing saturates, the console's square lies within 2^-19 of the exact one (a value
/// it flushes to zero only lower), and the exact one within 2^-50 of the host's.
inline bool plainly_within(F reach_sq, Vec2 a, Vec2 b) {
    using bounds::moderate;
    if (!comparable_reach(reach_sq) || !moderate(a.x) || !moderate(a.y) || !moderate(b.x) ||
        !moderate(b.y)) {
        return false;
    }
    const double dx = bounds::host(b.x) - bounds::host(a.x);
    const double dy = bounds::host(b.y) - bounds::host(a.y);
    return (dx * dx + dy * dy) * bounds::kGrow < bounds::host(reach_sq);
}

/// True only when the console's test of whether the two bodies' boxes meet surely says no.
inline bool boxes_plainly_apart(const Body& self, const Body& other) {
    return bounds::plainly_outside(other.box_max_x, self.box_min_x, other.box_w, self.box_w) ||
           bounds::plainly_outside(other.box_max_y, self.box_min_y, other.box_h, self.box_h);
}

/// The largest of the body's first `count` reaches squared, in host doubles, when `plainly_beyond`
/// compares with every one of them; otherwise infinity, beyond which no distance lies.
inline double widest_reach_sq(const Body& body, std::size_t count) {
    double widest = 0;
    for (std::size_t j = 0; j < count; ++j) {
        if (!comparable_reach(body.reach_sq[j])) {
            return std::numeric_limits<double>::infinity();
        }
        widest = std::max(widest, bounds::host(body.reach_sq[j]));
    }
    return widest;
}

/// The bodies' start positions in host doubles, for a pass over every pair that moves some of
/// them: whoever moves a body refreshes its entry. At most `kMaxBodies` bodies, as the reaches.
class HostCentres {
public:
    explicit HostCentres(const std::vector<Body>& bodies) {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            refresh(bodies, i);
        }
    }

    /// True when the entry moved.
    bool refresh(const std::vector<Body>& bodies, std::size_t i) {
        const double x = bounds::host(bodies[i].start.x);
        const double y = bounds::host(bodies[i].start.y);
        const bool moved = x != x_[i] || y != y_[i];
        x_[i] = x;
        y_[i] = y;
        return moved;
    }

    /// Each body's start x, and y, by index.
    const std::array<double, kMaxBodies>& xs() const { return x_; }
    const std::array<double, kMaxBodies>& ys() const { return y_; }

    /// True only when `plainly_beyond(first.reach_sq[b], ...)` is for the bodies' starts, as the
    /// same distance beyond the widest of the first body's reaches.
    bool plainly_apart(const Body& first, std::size_t a, std::size_t b) const {
        return spread_sq(a, b) > first.widest_reach_sq;
    }

    /// The square of the distance from body `a`'s start to `b`'s, shrunk by the margin.
    double spread_sq(std::size_t a, std::size_t b) const {
        const double dx = x_[b] - x_[a];
        const double dy = y_[b] - y_[a];
        return (dx * dx + dy * dy) * bounds::kShrink;
    }

private:
    std::array<double, kMaxBodies> x_{};
    std::array<double, kMaxBodies> y_{};
};

/// A body's swept box in host doubles, made once a pass has placed the bodies, so that a sweep
/// over every pair tests the boxes without looking at the bodies. Its members have no initial
/// values: a pass keeps room for the largest field and fills the boxes of its own bodies alone,
/// where filling every box with zeros first took more than the sweep's tests.
struct HostBox {
    double min_x, min_y, max_x, max_y, w, h;
    bool plain;  ///< Every value moderate and neither width's sign bit set.
};

inline HostBox host_box(const Body& body) {
    using bounds::host;
    using bounds::moderate;
    HostBox box{host(body.box_min_x), host(body.box_min_y), host(body.box_max_x),
                host(body.box_max_y), host(body.box_w),     host(body.box_h)};
    box.plain = moderate(body.box_min_x) && moderate(body.box_min_y) && moderate(body.box_max_x) &&
                moderate(body.box_max_y) && moderate(body.box_w) && moderate(body.box_h) &&
                !ee::sign_bit(body.box_w) && !ee::sign_bit(body.box_h);
    return box;
}

/// True only when `boxes_plainly_apart` is for the bodies the boxes were made of.
inline bool boxes_plainly_apart(const HostBox& self, const HostBox& other) {
    const bool plain = self.plain && other.plain;
    return bounds::plainly_outside(other.max_x, self.min_x, other.w, self.w, plain) ||
           bounds::plainly_outside(other.max_y, self.min_y, other.h, self.h, plain);
}

/// `boxes_plainly_apart` of two plain boxes, across first: for boxes that a sweep along x has
/// found near each other there, which the test across sets apart more often.
inline bool plain_boxes_plainly_apart(const HostBox& self, const HostBox& other) {
    return bounds::plainly_outside(other.max_y, self.min_y, other.h, self.h, true) ||
           bounds::plainly_outside(other.max_x, self.min_x, other.w, self.w, true);
}

}  // namespace trov::sim::collide::exact
