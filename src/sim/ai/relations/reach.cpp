#include "sim/ai/relations/reach.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

/// A pattern without its sign, which orders the patterns of the same sign as their values.
std::uint32_t magnitude_bits(F value) {
    return value.bits & ~ee::kSignBit;
}

/// Every value below 2^60: no difference, square or sum of them nears the console's largest value,
/// and a host float holds each pattern's value exactly. One test, of the largest magnitude.
template <class... Values>
bool all_moderate(F first, Values... others) {
    constexpr std::uint32_t kFirstBeyond = 187u << 23;  // 2^60, the least exponent beyond
    std::uint32_t largest = magnitude_bits(first);
    ((largest = std::max(largest, magnitude_bits(others))), ...);
    return largest < kFirstBeyond;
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
    place.inner_roof = reach_ends::inner_roof(place.roof);
    place.plain = all_moderate(car.pos.x, car.pos.y, car.pos.z, roof);
    const std::array<double, 3> fwd{host(car.fwd.x), host(car.fwd.y), host(car.fwd.z)};
    const std::array<double, 3> lat{host(car.lat.x), host(car.lat.y), host(car.lat.z)};
    for (std::size_t k = 0; k < place.axes.size(); ++k) {
        place.axes[k] = HostPair{fwd[k], lat[k]};
    }
    view_bounds::set_margins(HostPair{magnitude_sum(fwd), magnitude_sum(lat)}, place);
    place.axes_plain =
        all_moderate(car.fwd.x, car.fwd.y, car.fwd.z, car.lat.x, car.lat.y, car.lat.z);
    const double scale = host(car.time_scale);
    place.moving = {scale * host(car.vel.x), scale * host(car.vel.y), scale * host(car.vel.z)};
    place.moving_plain = all_moderate(car.time_scale, car.vel.x, car.vel.y, car.vel.z);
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
