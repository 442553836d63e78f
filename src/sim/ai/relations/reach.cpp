#include "sim/ai/relations/reach.h"

#include <cmath>

#include "sim/car/arithmetic.h"

namespace trov::sim::exact {
namespace {

constexpr F kSightRange{100};
constexpr F kCodeRange{50};
constexpr F kTrafficRange{20};
constexpr F kHeightMargin{5};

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
constexpr double kNearEnd = 0x1p-14;
constexpr double kCodeEndSq = double{ee::to_host(kCodeRange)} * double{ee::to_host(kCodeRange)};
static_assert(kBeyondCodesSq == kCodeEndSq + kCodeEndSq * kNearEnd);
constexpr double kSightEndSq = double{ee::to_host(kSightRange)} * double{ee::to_host(kSightRange)};
static_assert(kBeyondSightSq == kSightEndSq + kSightEndSq * kNearEnd);
constexpr double kNearLimit = 0x1p-16;
constexpr double kSmallest = 0x1p-100;

/// Below 2^60: no difference, square or sum of them nears the console's largest value, and a host
/// float holds the pattern's value exactly.
bool moderate(F value) {
    return ee::exponent_of(value.bits) <= 186;
}

double host(F value) {
    return ee::to_host(value);
}

double magnitude_sum(const std::array<double, 3>& values) {
    return (std::fabs(values[0]) + std::fabs(values[1])) + std::fabs(values[2]);
}

enum class Side : std::uint8_t { below, above, unsure };

/// Where the console's value lies against `end`, given the host's `estimate` of it and a
/// `margin` wider than the two can differ.
Side side_of(double estimate, double end, double margin) {
    if (estimate > end + margin) {
        return Side::above;
    }
    return estimate < end - margin ? Side::below : Side::unsure;
}

/// Where a squared distance lies against the square of a range's end.
Side side_of_end(double dist_sq, F end) {
    const double end_sq = host(end) * host(end);
    return side_of(dist_sq, end_sq, end_sq * kNearEnd);
}

/// The range of a squared distance, or `Reach::unknown`.
Reach plain_range(double dist_sq) {
    const Side sight = side_of_end(dist_sq, kSightRange);
    const Side code = side_of_end(dist_sq, kCodeRange);
    const Side traffic = side_of_end(dist_sq, kTrafficRange);
    if (sight == Side::unsure || code == Side::unsure || traffic == Side::unsure) {
        return Reach::unknown;
    }
    if (sight == Side::above) {
        return Reach::unseen;
    }
    if (code == Side::above) {
        return Reach::far;
    }
    return traffic == Side::above ? Reach::coded : Reach::traffic;
}

Reach range_of(F dist) {
    if (dist > kSightRange) {
        return Reach::unseen;
    }
    if (dist > kCodeRange) {
        return Reach::far;
    }
    if (dist > kTrafficRange) {
        return Reach::coded;
    }
    return dist < kTrafficRange ? Reach::traffic : Reach::zoned;
}

}  // namespace

void place_into(const Car& car, CarPlace& place) {
    place.x = host(car.pos.x);
    place.y = host(car.pos.y);
    place.z = host(car.pos.z);
    const F roof = car.p.body_height + kHeightMargin;
    place.roof = host(roof);
    // Each flag is every test at once: they are few, and each is a comparison.
    place.plain = moderate(car.pos.x) & moderate(car.pos.y) & moderate(car.pos.z) & moderate(roof);
    place.fwd = {host(car.fwd.x), host(car.fwd.y), host(car.fwd.z)};
    place.lat = {host(car.lat.x), host(car.lat.y), host(car.lat.z)};
    place.fwd_sum = magnitude_sum(place.fwd);
    place.lat_sum = magnitude_sum(place.lat);
    for (std::size_t k = 0; k < place.axes.size(); ++k) {
        place.axes[k] = HostPair{place.fwd[k], place.lat[k]};
    }
    place.axis_sums = HostPair{place.fwd_sum, place.lat_sum};
    place.axes_plain = moderate(car.fwd.x) & moderate(car.fwd.y) & moderate(car.fwd.z) &
                       moderate(car.lat.x) & moderate(car.lat.y) & moderate(car.lat.z);
    const double scale = host(car.time_scale);
    place.moving = {scale * host(car.vel.x), scale * host(car.vel.y), scale * host(car.vel.z)};
    place.moving_plain =
        moderate(car.time_scale) & moderate(car.vel.x) & moderate(car.vel.y) & moderate(car.vel.z);
}

CarPlace place_of(const Car& car) {
    CarPlace place;
    place_into(car, place);
    return place;
}

Reach plain_reach(const CarPlace& a, const CarPlace& b) {
    if (!a.plain || !b.plain) {
        return Reach::unknown;
    }
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double dz = b.z - a.z;
    const double dist_sq = dx * dx + dy * dy + dz * dz;
    if (side_of_end(dist_sq, kSightRange) == Side::above) {
        return Reach::unseen;
    }
    const double margin = std::fabs(dz) * kNearLimit + kSmallest;
    const Side over_floor = side_of(dz, -b.roof, margin);
    const Side over_roof = side_of(dz, a.roof, margin);
    if (over_floor == Side::below || over_roof == Side::above) {
        return Reach::unseen;
    }
    if (over_floor == Side::unsure || over_roof == Side::unsure) {
        return Reach::unknown;
    }
    return plain_range(dist_sq);
}

bool in_sight(const Car& a, const Car& b, Vec3& d, F& dist) {
    if (a.ghost || b.ghost || ((a.x535 ^ b.x535) & kCarInPitLane)) {
        return false;
    }
    d = {b.pos.x - a.pos.x, b.pos.y - a.pos.y, b.pos.z - a.pos.z};
    dist = ee::sqrt((d.x * d.x + d.y * d.y) + d.z * d.z);
    return !(dist > kSightRange || d.z < -(b.p.body_height + kHeightMargin) ||
             d.z > a.p.body_height + kHeightMargin);
}

Reach exact_reach(const Car& a, const Car& b) {
    Vec3 d;
    F dist;
    return in_sight(a, b, d, dist) ? range_of(dist) : Reach::unseen;
}

}  // namespace trov::sim::exact
