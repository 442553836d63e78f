#pragma once

#include <array>
#include <cstdint>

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
struct CarPlace {
    double x, y, z;
    double roof;  ///< How far above the car another still counts: its height and a margin.
    /// Every value below 2^60, so that the console neither saturates nor the host loses order.
    bool plain;
    std::array<double, 3> fwd, lat;  ///< The car's forward and lateral axes.
    double fwd_sum, lat_sum;         ///< The sums of their values' magnitudes.
    /// The same, each value of the forward axis beside the lateral axis's, for both dot products
    /// with one offset at once.
    std::array<HostPair, 3> axes;
    HostPair axis_sums;
    bool axes_plain;  ///< Every value of both axes below 2^60.
    /// Its velocity times its time scale, each product of two floats exact in a double.
    std::array<double, 3> moving;
    bool moving_plain;  ///< The time scale and every value of the velocity below 2^60.
};

CarPlace place_of(const Car& car);
/// `place_of` into a place of the caller's.
void place_into(const Car& car, CarPlace& place);

/// A host square of a pair's distance above this puts the console's distance beyond 50 m, the
/// position codes' range (reach.cpp says why).
inline constexpr double kBeyondCodesSq = 2500 + 2500 * 0x1p-14;
/// And above this, beyond 100 m, out of sight.
inline constexpr double kBeyondSightSq = 10000 + 10000 * 0x1p-14;

/// The pair's range from the host's doubles, or `Reach::unknown`. Sight between ghosts and pits
/// is left to the caller.
Reach plain_reach(const CarPlace& a, const CarPlace& b);

/// Whether the two see each other: both solid, both in the pits or out of them, within sight and
/// not far above or below each other. `d` is the offset from `a` to `b`, `dist` its length.
bool in_sight(const Car& a, const Car& b, Vec3& d, ee::F& dist);

/// The pair's range in the console's arithmetic.
Reach exact_reach(const Car& a, const Car& b);

}  // namespace trov::sim::exact
