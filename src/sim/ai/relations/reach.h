#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "sim/car/car.h"

// How far apart two cars are, as the proximity's ranges see it: within 100 m they see each other,
// within 50 m each gets a position code for the other, within 20 m each marks the other in its
// zone and, nearer than that, watches the gap close. Only those comparisons read the distance, so
// most pairs of a large field need no console root: host doubles place them in a range, and the
// console's arithmetic runs only where they lie too near a range's end to tell.

namespace trov::sim::exact {

/// The ranges in order, nearer ones later.
enum class Reach : std::uint8_t {
    unseen,   ///< Beyond 100 m, or too far above or below.
    far,      ///< Beyond 50 m: only a fast leader's wake.
    coded,    ///< Beyond 20 m: a position code, no zone.
    zoned,    ///< Exactly 20 m: a zone cell but no gap watched.
    traffic,  ///< Nearer than 20 m.
    unknown,  ///< Too near a range's end for the host to tell.
};

/// Two host doubles, for two of the same operations at once; each is made as it would be alone.
using HostPair = double __attribute__((vector_size(16)));

/// What the host's tests read of one car, made once a tick by `place_of`, which sets every value.
/// The vectors first and the flags together at the end: a field's places lie on as few lines of the
/// cache as their values take.
struct CarPlace {
    /// The car's forward and lateral axes, each value of the forward axis beside the lateral
    /// axis's, for both dot products with one offset at once.
    std::array<HostPair, 3> axes;
    /// The margins of those two dot products' bounds are this times the offset's sum of
    /// magnitudes, plus `margin_floor` (`view_bounds::set_margins`).
    HostPair margin_per_reach, margin_floor;
    double x, y, z;
    double roof;  ///< How far above the car another still counts: its height and a margin.
    /// A height above the car from zero to this lies below its roof, and above another's floor
    /// where the other's is as much or more, with the margins of `plain_reach` to spare; minus
    /// infinity for a roof too low for that (`reach_ends::inner_roof`).
    double inner_roof;
    /// Its velocity times its time scale, each product of two floats exact in a double.
    std::array<double, 3> moving;
    /// Every value below 2^60, so that the console neither saturates nor the host loses order.
    bool plain;
    bool axes_plain;    ///< Every value of both axes below 2^60.
    bool moving_plain;  ///< The time scale and every value of the velocity below 2^60.
};

CarPlace place_of(const Car& car);
/// `place_of` into a place of the caller's.
void place_into(const Car& car, CarPlace& place);

namespace reach_ends {

// Why the host's answer is the console's. Each console difference, product, and sum of two values
// of one sign lies within 2^-22 of the exact result: the adder's guard bit keeps operands one
// binade apart whole, and where alignment loses up to 2^-24 of the larger operand, the result is
// at least half of it; the chop and the multiplier's lost carries cost less than a unit of the
// last place, 2^-23. A result below 2^-126 becomes zero, which moves nothing here by a margin's
// worth. The three squares of the distance are positive, so their chopped sum is within
// (1 + 2^-22)^5 of the exact one (a component's difference twice, its square, two sums), and the
// root, within a unit of its last place, halves that: the console's distance is within 2^-20 of
// the exact one, its square within 2^-19. Host doubles from the same patterns are within 2^-50.
// So a host square more than 2^-14 of a range's end to one side of it puts the console's distance
// on that side, with a margin 32 times what the rounding can take; a height more than 2^-16 of
// itself beyond a limit likewise.
inline constexpr double kNearEnd = 0x1p-14;
inline constexpr double kNearLimit = 0x1p-16;
inline constexpr double kSmallest = 0x1p-100;

/// The squares of the ranges' ends, 100, 50 and 20 m (reach.cpp holds them to the ranges).
inline constexpr double kSightSq = 10000;
inline constexpr double kCodesSq = 2500;
inline constexpr double kTrafficSq = 400;

/// A height `dz` from zero to this is below `roof` by more than `kNearLimit` of itself and
/// `kSmallest`, the margin `plain_reach` takes: dz (1 + 2^-16) + 2^-100 lies below the roof by
/// 2^-15 of it and 2^-100, which the host's roundings of those few operations, parts in 2^52,
/// cannot take. Such a roof is above 2^-98, so the same height is above the floor of another car
/// whose inner roof is as much. A lower roof gives minus infinity, which no height reaches.
constexpr double inner_roof(double roof) {
    return roof > 4 * kSmallest ? (roof - 2 * kSmallest) * (1 - 2 * kNearLimit)
                                : -std::numeric_limits<double>::infinity();
}

/// Below this a host square puts the console's distance surely short of a range's end.
constexpr double short_of(double end_sq) {
    return end_sq - end_sq * kNearEnd;
}

/// Above this, surely beyond it.
constexpr double beyond(double end_sq) {
    return end_sq + end_sq * kNearEnd;
}

}  // namespace reach_ends

/// A host square of a pair's distance above this puts the console's distance beyond 50 m, the
/// position codes' range.
inline constexpr double kBeyondCodesSq = reach_ends::beyond(reach_ends::kCodesSq);
/// And above this, beyond 100 m, out of sight.
inline constexpr double kBeyondSightSq = reach_ends::beyond(reach_ends::kSightSq);

/// The pair's range from the host's doubles, or `Reach::unknown`. Sight between ghosts and pits
/// is left to the caller. Inline, as every pair a large field looks at takes it.
inline Reach plain_reach(const CarPlace& a, const CarPlace& b) {
    using namespace reach_ends;
    if (!a.plain || !b.plain) {
        return Reach::unknown;
    }
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double dz = b.z - a.z;
    const double dist_sq = dx * dx + dy * dy + dz * dz;
    if (dist_sq > kBeyondSightSq) {
        return Reach::unseen;
    }
    // Above the floor the other's roof makes and below the car's own: most heights lie well within
    // both, which their inner roofs tell at once.
    if (!(dz >= -b.inner_roof && dz <= a.inner_roof)) {
        const double margin = std::fabs(dz) * kNearLimit + kSmallest;
        if (dz < -b.roof - margin || dz > a.roof + margin) {
            return Reach::unseen;
        }
        if (!(dz > -b.roof + margin) || !(dz < a.roof - margin)) {
            return Reach::unknown;
        }
    }
    // Each range's end, tested from the nearest: a square between an end's two bounds is left open.
    if (dist_sq < short_of(kTrafficSq)) {
        return Reach::traffic;
    }
    if (!(dist_sq > beyond(kTrafficSq))) {
        return Reach::unknown;
    }
    if (dist_sq < short_of(kCodesSq)) {
        return Reach::coded;
    }
    if (!(dist_sq > beyond(kCodesSq))) {
        return Reach::unknown;
    }
    return dist_sq < short_of(kSightSq) ? Reach::far : Reach::unknown;
}

/// Whether the two see each other: both solid, both in the pits or out of them, within sight and
/// not far above or below each other. `d` is the offset from `a` to `b`, `dist` its length.
bool in_sight(const Car& a, const Car& b, Vec3& d, ee::F& dist);

/// The pair's range in the console's arithmetic.
Reach exact_reach(const Car& a, const Car& b);

}  // namespace trov::sim::exact
