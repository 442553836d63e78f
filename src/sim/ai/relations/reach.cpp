#include "sim/ai/relations/reach.h"

#include <cmath>

#include "sim/ai/relations/view_bounds.h"
#include "sim/car/arithmetic.h"

namespace trov::sim::exact {
namespace {

constexpr F kSightRange{100};
constexpr F kCodeRange{50};
constexpr F kTrafficRange{20};
constexpr F kHeightMargin{5};

// The squares the host compares with are those of the ranges' ends.
constexpr double square(F end) {
    return double{ee::to_host(end)} * double{ee::to_host(end)};
}
static_assert(reach_ends::kSightSq == square(kSightRange));
static_assert(reach_ends::kCodesSq == square(kCodeRange));
static_assert(reach_ends::kTrafficSq == square(kTrafficRange));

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
    for (std::size_t k = 0; k < place.axes.size(); ++k) {
        place.axes[k] = HostPair{place.fwd[k], place.lat[k]};
    }
    view_bounds::set_margins(HostPair{magnitude_sum(place.fwd), magnitude_sum(place.lat)}, place);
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
