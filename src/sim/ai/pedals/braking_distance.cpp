#include "sim/ai/pedals/braking_distance.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "sim/ai/pedals/braking.h"
#include "sim/car/arithmetic.h"
#include "sim/car/units.h"

namespace trov::sim::exact {
namespace {

constexpr F kTrafficMargin{20};
constexpr double kWarningDistance = 50;

/// Metres of braking for each (m/s)^2 lost: what the brakes need, or the front tyres if more.
F metres_per_energy(const Car& car, std::uint8_t surface) {
    const TireRecord& tyre = tire_record(car.p, 0, surface);
    const F load = (car.p.weight * kHalf) / car.p.width[0];
    F grip = tyre.mu[surface_slot(surface)] * lookup_bisect(tyre.load_curve, load);
    grip = (grip * tyre.brake_peak) * car.p.cam_offset[0];
    if (!(car.x535 & kCarInPitLane)) {
        grip = (grip * (car.w[0].wear_grip + car.w[1].wear_grip)) * kHalf;
    }
    return ee::max(car.p.brake_coef, kOne / (doubled(grip) * kGravity(car.behaviour)));
}

// Why the host's bounds hold the console's values. Each console sum, difference, product and
// quotient of values far inside its range lies within 2^-22 of the exact result of its operands,
// and its sine of an angle below 2 within 2^-21 of the sine of its angle. Every value the distance
// is made of is tested to be positive and to lie from 2^-20 to below 2^21 (the target speed may be
// zero, the slope below 2 either way), the curve's two points about the load too, which lies 2^-16
// of itself from each: then no operation of the curve or of the grip's six factors nears the
// console's least or largest values, and the distance, tested to lie from 2^-40 to 2^40, with its
// last two factors from 2^-20 to 2.28, takes none on its way either. The distance is a chain of
// such operations on the car's own values: 3 for the speeds' energy, 6 for the grip after the curve
// and 1 for its reciprocal, 2 for the slope's factor, whose sine moves it by 2^-21 of its size at
// most 4 times (the factor is at least a quarter), 3 for the stretch's and the driver's factors and
// 2 for the traffic's metres, each sum of one sign; and the stretch's factor, whose soft doubles
// lie within 2^-50 of the exact ones and whose narrowing and least factor within 2^-22 of the exact
// factor, 1. The curve's value is a start point plus a share of a rise, 5 operations and a sum from
// the console's own load, which lies within 2^-22 of the exact one: where the start and the share,
// and the rise over the interval times the load, are each at most 4 times the value, the value lies
// within 25 times 2^-22 of the exact one. So the console's distance lies within 51 times 2^-22,
// below 2^-16, of the exact one, and its length to the point, two differences, two squares, a sum
// and a root, within 2^-20. Host doubles from the same patterns add less than 2^-40. The bounds
// keep 2^-14 of each, four times what the console's rounding can take.
constexpr double kMargin = 0x1p-14;
constexpr double kLeast = 0x1p-40;
constexpr double kMost = 0x1p40;
/// A share of the load from a point of the curve beyond which the console's own load lies on the
/// same side of it.
constexpr double kPlainlyApart = 0x1p-16;
constexpr double kWorstShare = 4;
/// The exponent fields of 2^-20 and of 2^20, the least and largest of that range.
constexpr std::int32_t kLeastField = 107;
constexpr std::int32_t kLargestField = 147;
constexpr std::uint32_t kBelowTwo = 0x40000000;

/// The pattern's value as it stands. Every value whose size matters is tested to lie in range,
/// which a denormal, an infinity or a NaN does not; one only compared with the load is plainly
/// apart from it however the console reads it.
double raw(F value) {
    return std::bit_cast<float>(value.bits);
}

/// Negative where any of the values lies outside 2^-20 to below 2^21, a zero included, or is
/// negative: the bounds take every sum of two of them to be of one sign, which a console sum of
/// values of opposite signs, whose lower bits the adder drops, is not.
template <typename... Values>
std::int32_t outside(Values... values) {
    const auto misses = [](F value) {
        const auto field = static_cast<std::int32_t>(ee::exponent_of(value.bits));
        return (field - kLeastField) | (kLargestField - field) |
               static_cast<std::int32_t>(value.bits);
    };
    return (misses(values) | ...);
}

bool moderate(double value) {
    const double size = std::fabs(value);
    return size >= kLeast && size <= kMost;
}

/// The curve's value at the host's load, where the console's load lies on the same side as the
/// host's of every point they are compared with, and its value within the bounds said above. A
/// curve of four points never takes the console's bisection.
std::optional<double> curve_value(const Table<4>& curve, double load) {
    const auto apart = [&](int i) {
        return std::fabs(load - raw(curve.x[i])) > load * kPlainlyApart;
    };
    const int last = curve.points() - 1;
    if (!apart(0) || !apart(last)) {
        return std::nullopt;
    }
    if (raw(curve.x[0]) >= load) {
        return raw(curve.y[0]);
    }
    if (load >= raw(curve.x[last])) {
        return raw(curve.y[last]);
    }
    int e = 1;
    for (; load >= raw(curve.x[e]); ++e) {
        if (!apart(e)) {
            return std::nullopt;
        }
    }
    if (!apart(e) || outside(curve.x[e - 1], curve.x[e], curve.y[e - 1], curve.y[e]) < 0) {
        return std::nullopt;
    }
    const double start = raw(curve.y[e - 1]);
    const double slope = (raw(curve.y[e]) - start) / (raw(curve.x[e]) - raw(curve.x[e - 1]));
    const double share = slope * (load - raw(curve.x[e - 1]));
    const double value = start + share;
    const double limit = kWorstShare * std::fabs(value);
    if (!(std::fabs(start) + std::fabs(share) <= limit && std::fabs(slope * load) <= limit)) {
        return std::nullopt;
    }
    return value;
}

/// The host's `metres_per_energy` times the slope's factor.
std::optional<double> host_metres_per_energy(const Car& car, const AiPoint& ahead) {
    const TireRecord& tyre = tire_record(car.p, 0, ahead.surface);
    const F mu = tyre.mu[surface_slot(ahead.surface)];
    if (outside(car.p.weight, car.p.width[0], mu, tyre.brake_peak, car.p.cam_offset[0],
                car.w[0].wear_grip, car.w[1].wear_grip, car.p.brake_coef) < 0 ||
        (ahead.slope.bits & ~ee::kSignBit) >= kBelowTwo) {
        return std::nullopt;
    }
    const double load = (raw(car.p.weight) * 0.5) / raw(car.p.width[0]);
    const std::optional<double> curve = curve_value(tyre.load_curve, load);
    if (!curve || !(*curve >= 0x1p-20 && *curve <= 0x1p20)) {
        return std::nullopt;
    }
    double grip = ((raw(mu) * *curve) * raw(tyre.brake_peak)) * raw(car.p.cam_offset[0]);
    if (!(car.x535 & kCarInPitLane)) {
        grip = (grip * (raw(car.w[0].wear_grip) + raw(car.w[1].wear_grip))) * 0.5;
    }
    const double stopping = 1 / ((grip * 2) * raw(kGravity(car.behaviour)));
    const double brakes = raw(car.p.brake_coef);
    const double slope = 1 - std::sin(raw(ahead.slope));
    if (!(slope >= 0.25)) {
        return std::nullopt;
    }
    return (brakes > stopping ? brakes : stopping) * slope;
}

/// The host's braking distance, as `ai_braking_distance` makes it.
std::optional<double> host_braking_distance(const Car& car, const AiPoint& ahead, F to_speed) {
    const double speed = raw(car.speed);
    const double target = raw(to_speed);
    const bool traffic = car.ai.cooldown == 0 && positive(car.ai.contact);
    if (outside(car.speed, car.ai.brake_factor, traffic ? car.ai.contact : kOne) < 0 ||
        (!ee::is_zero(to_speed) && outside(to_speed) < 0) || !(target >= 0 && target < speed)) {
        return std::nullopt;
    }
    const std::optional<double> per_energy = host_metres_per_energy(car, ahead);
    if (!per_energy) {
        return std::nullopt;
    }
    const double stretch = std::max(1 + ahead.brake_adjust() * 0.01, 0.1);
    double distance = ((speed + target) * (speed - target)) * *per_energy * stretch;
    if (car.ai.brake_factor < kOne) {
        distance *= raw(car.ai.brake_factor);
    }
    if (!moderate(distance)) {
        return std::nullopt;
    }
    if (traffic) {
        distance += raw(car.ai.contact) * raw(kTrafficMargin);
    }
    return distance;
}

}  // namespace

F ai_braking_distance(const Car& car, const AiPoint& ahead, F to_speed) {
    const F energy = (car.speed + to_speed) * (car.speed - to_speed);
    const F per_energy = metres_per_energy(car, ahead.surface) * (kOne - ee::sin(ahead.slope));
    F distance = (energy * per_energy) * ai_braking_factor(car.behaviour, ahead.brake_adjust());
    if (car.ai.brake_factor < kOne) {
        distance *= car.ai.brake_factor;
    }
    if (car.ai.cooldown == 0 && positive(car.ai.contact)) {
        distance += car.ai.contact * kTrafficMargin;
    }
    return distance;
}

std::optional<BrakingNeed> plain_braking_need(const Car& car, const AiPoint& ahead, F to_speed, F x,
                                              F y) {
    const double dx = raw(x) - raw(car.pos.x);
    const double dy = raw(y) - raw(car.pos.y);
    const double left = std::sqrt(dx * dx + dy * dy);
    const std::optional<double> needed = host_braking_distance(car, ahead, to_speed);
    if (!needed || !moderate(left) || (!moderate(dx) && dx != 0) || (!moderate(dy) && dy != 0)) {
        return std::nullopt;
    }
    const double needed_low = *needed - std::fabs(*needed) * kMargin;
    const double needed_high = *needed + std::fabs(*needed) * kMargin;
    const double left_low = left * (1 - kMargin);
    const double left_high = left * (1 + kMargin);
    if (needed_low >= left_high) {
        return BrakingNeed::brake;
    }
    if (!(needed_high < left_low)) {
        return std::nullopt;
    }
    // The console's spare metres, its lift and its warning distance, each its operands' difference,
    // product or sum chopped toward zero, lie within these.
    const double spare_low = (left_low - needed_high) * (1 - kMargin);
    const double spare_high = (left_high - needed_low) * (1 + kMargin);
    double lift_low = 0;
    double lift_high = 0;
    if (car.ai.brake_factor > kOne) {
        const double beyond = raw(car.ai.brake_factor) - 1;
        if (!(needed_low > 0) || !moderate(beyond)) {
            return std::nullopt;
        }
        lift_low = needed_low * beyond * ((1 - kMargin) * (1 - kMargin));
        lift_high = needed_high * beyond * ((1 + kMargin) * (1 + kMargin));
    }
    if (!(spare_low >= lift_high)) {
        return std::nullopt;
    }
    const double warning_low = (lift_low + kWarningDistance) * (1 - kMargin);
    const double warning_high = (lift_high + kWarningDistance) * (1 + kMargin);
    if (spare_low >= warning_high) {
        return BrakingNeed::clear;
    }
    if (spare_high < warning_low) {
        return BrakingNeed::near;
    }
    return std::nullopt;
}

}  // namespace trov::sim::exact
