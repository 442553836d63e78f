// Steps of a car that the pinned races meet with few distinct inputs: the lateral force that the
// hybrid front-driven car's motors aim for, which only that car asks for, and the tangent it
// takes of the steer, whose last terms move its bits only for a few angles in thousands; one
// wheel's suspension at any travel, into its bump stop and with the speed-held ride height of the
// special cars that have one, with half the rows on one of its comparisons to the bit.

#include <array>
#include <string>

#include "core/ee/maths.h"
#include "sim/car/chassis/suspension.h"
#include "sim/car/drive/hybrid_front.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/bit_tables/suspension_figures.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;
using sim::exact::Car;

namespace {

/// The operands of a row, in this order.
enum HybridOperand : std::size_t {
    speed,
    steer,
    wheelbase,
    grip,
    first_force,
    kForcePoints = 3,
    kHybridOperands = first_force + kForcePoints,
};

/// The folded slip angles of the front tyres' force curve.
constexpr std::array<double, kForcePoints> kForceAngles{0, 0.3, 1.0};

Patterns hybrid_operands(Operands& draw) {
    Patterns row(kHybridOperands);
    row[speed] = draw.either_sign(0.5, 80).bits;
    row[steer] = draw.either_sign(0.001, 0.6).bits;
    row[wheelbase] = draw.between(2.2, 3.0).bits;
    row[grip] = draw.between(0.8, 2.2).bits;
    for (std::size_t point = 0; point < kForcePoints; ++point) {
        row[first_force + point] = draw.between(0.5, 40).bits;
    }
    return row;
}

Patterns hybrid_run(std::span<const std::uint32_t> row) {
    Car car = sim::exact::bench_car();
    car.speed = ee::bits(row[speed]);
    car.steer_cmd = ee::bits(row[steer]);
    car.p.wheelbase = ee::bits(row[wheelbase]);
    // Every wheel of the bench car reads the first tyre record.
    sim::exact::TireRecord& tyre = car.p.tire[0];
    tyre.grip = ee::bits(row[grip]);
    tyre.curve_a.n = kForcePoints;
    for (std::size_t point = 0; point < kForcePoints; ++point) {
        tyre.curve_a.x[point] = ee::from_host(static_cast<float>(kForceAngles[point]));
        tyre.curve_a.y[point] = ee::bits(row[first_force + point]);
    }
    return {sim::exact::hybrid_wanted_lateral(car).bits};
}

std::string describe_hybrid(std::size_t) {
    return "the wanted lateral force";
}

Patterns tangent_operands(Operands& draw) {
    // Near an eighth of a turn either way, where the series' last terms weigh most: the angle
    // itself, or one that a quarter turn less brings there.
    return {draw.either_sign(0.7, 0.87).bits};
}

Patterns tangent_run(std::span<const std::uint32_t> row) {
    return {ee::tan(ee::bits(row[0])).bits};
}

std::string describe_tangent(std::size_t) {
    return "the tangent";
}

/// The operands of a suspension row, in this order.
enum SuspensionOperand : std::size_t {
    wheel,
    travel,
    travel_speed,
    car_speed,
    knee,
    bump_limit,
    droop,
    x_static,
    spring_rate,
    progressive_rate,
    preload,
    bump_damping,
    first_damper,  ///< compression's threshold, offset and gain, then extension's
    kDamperFigures = 6,
    engage_span = first_damper + kDamperFigures,
    engage_force,
    front_divisor,
    rear_divisor,
    drop,
    drop_start,
    drop_full,
    front_share,
    rear_share,
    kSuspensionOperands,
};

/// A travel whose sag below the static height comes to the ride's engage span to the bit, at a
/// speed short of the drop, if one near it does. The ride reads the static height of the car's own
/// build.
void sag_on_span(Operands& draw, Patterns& row) {
    row[car_speed] = draw.between(0.5, ee::to_host(ee::bits(row[drop_start]))).bits;
    const int axle = sim::exact::axle_of(static_cast<int>(row[wheel]));
    const F x_rest = sim::exact::bench_car().p.susp[axle].x_static;
    const F sag = -ee::bits(row[engage_span]);
    const F guess = x_rest + sag;
    for (int unit = -4; unit <= 4; ++unit) {
        row[travel] = guess.bits + static_cast<std::uint32_t>(unit);
        if ((ee::bits(row[travel]) - x_rest).bits == sag.bits) {
            return;
        }
    }
}

/// Half the rows put one of the suspension's comparisons on its equality, or a unit either side:
/// the speed on the drop's start or end, the travel on the droop or on the knee as the wheel
/// compresses, or the sag on the engage span.
void on_an_edge(Operands& draw, Patterns& row) {
    const auto near = [&](std::uint32_t pattern) { return pattern - 1 + draw.choice(3); };
    switch (draw.choice(10)) {
    case 0:
        row[car_speed] = near(row[drop_start]);
        break;
    case 1:
        row[car_speed] = near(row[drop_full]);
        break;
    case 2:
        row[travel] = near(row[droop]);
        break;
    case 3:
        row[travel] = near(row[knee]);
        row[travel_speed] = (-ee::abs(ee::bits(row[travel_speed]))).bits;
        break;
    case 4:
        sag_on_span(draw, row);
        row[travel] = near(row[travel]);
        break;
    default:
        break;
    }
}

Patterns suspension_operands(Operands& draw) {
    Patterns row(kSuspensionOperands);
    row[wheel] = draw.choice(sim::exact::kWheels);
    row[travel] = draw.between(-0.18, 0.1).bits;
    // Up to three metres a second either way, faster than a tick's full compression.
    row[travel_speed] = draw.either_sign(0.01, 3).bits;
    row[knee] = draw.between(-0.07, -0.03).bits;
    row[bump_limit] = draw.between(-0.15, -0.08).bits;
    row[droop] = draw.between(0.05, 0.12).bits;
    row[x_static] = draw.between(-0.03, 0.01).bits;
    row[spring_rate] = draw.between(20000, 90000).bits;
    row[progressive_rate] = draw.between(1e5, 9e5).bits;
    row[preload] = draw.between(1000, 4000).bits;
    row[bump_damping] = draw.between(500, 6000).bits;
    for (std::size_t figure = 0; figure < kDamperFigures; figure += 3) {
        row[first_damper + figure] = draw.between(0.001, 0.05).bits;
        row[first_damper + figure + 1] = draw.between(50, 900).bits;
        row[first_damper + figure + 2] = draw.between(800, 6000).bits;
    }
    row[engage_span] = draw.between(0.01, 0.05).bits;
    row[engage_force] = draw.between(500, 3000).bits;
    row[front_divisor] = draw.between(1.5, 4).bits;
    row[rear_divisor] = draw.between(1.5, 4).bits;
    row[drop] = draw.between(0.01, 0.05).bits;
    row[drop_start] = draw.between(10, 30).bits;
    row[drop_full] = draw.between(40, 70).bits;
    // Mostly where the ride height is dropping with the speed.
    const bool dropping = draw.choice(4) != 0;
    row[car_speed] = dropping ? draw.between(ee::to_host(ee::bits(row[drop_start])),
                                             ee::to_host(ee::bits(row[drop_full])))
                                    .bits
                              : draw.between(0.5, 90).bits;
    row[front_share] = draw.between(0.5, 1.5).bits;
    row[rear_share] = draw.between(0.5, 1.5).bits;
    on_an_edge(draw, row);
    return row;
}

static_assert(first_damper + kDamperFigures - knee == kSuspensionFigures,
              "the wheel's spring and damper lie together");

sim::exact::Suspension suspension_of(std::span<const std::uint32_t> row) {
    return suspension_from(row.subspan(knee, kSuspensionFigures));
}

sim::exact::Kind7Ride ride_of(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    sim::exact::Kind7Ride ride;
    ride.present = 1;
    ride.engage_span = at(engage_span);
    ride.engage_force = at(engage_force);
    ride.axle_div = {at(front_divisor), at(rear_divisor)};
    ride.drop = at(drop);
    ride.drop_start = at(drop_start);
    ride.drop_full = at(drop_full);
    return ride;
}

Patterns suspension_run(std::span<const std::uint32_t> row) {
    Car car = sim::exact::bench_car();
    car.p.special = sim::exact::kSpecialRide;
    car.p.xe54 = ee::bits(row[front_share]);
    car.p.xe58 = ee::bits(row[rear_share]);
    car.speed = ee::bits(row[car_speed]);
    const sim::exact::Suspension s = suspension_of(row);
    const sim::exact::Kind7Ride ride = ride_of(row);
    const int at_wheel = static_cast<int>(row[wheel]);
    const F x = ee::bits(row[travel]);
    sim::exact::Wheel& w = car.w[at_wheel];
    w.susp = x - ee::bits(row[travel_speed]) / car.inv_dt;
    const F held = sim::exact::kind7_ride_force(car, at_wheel, x, ride);
    const F total = sim::exact::wheel_suspension(w, s, car.inv_dt, x, &ride, &car, at_wheel);
    return {held.bits,       total.bits,      w.susp.bits, w.damper_v.bits,
            w.spring_f.bits, w.damper_f.bits, w.load.bits};
}

std::string describe_suspension(std::size_t output) {
    constexpr std::array<std::string_view, 7> kOutputs{"ride force", "total",    "susp", "damper_v",
                                                       "spring_f",   "damper_f", "load"};
    return describe_output(kOutputs, output);
}

}  // namespace

const BitSite kSuspension{"suspension", describe_suspension, suspension_operands, suspension_run,
                          65536};
const BitSite kTangent{"tangent", describe_tangent, tangent_operands, tangent_run, 131072};
const BitSite kHybridLateral{"hybrid_lateral", describe_hybrid, hybrid_operands, hybrid_run, 8192};

}  // namespace trov::test
