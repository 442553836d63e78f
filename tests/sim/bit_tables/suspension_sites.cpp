// The four wheels' suspension and the vertical forces it puts on the body: each wheel's spring and
// damper, the anti-roll bars, the downforce and the load the car's acceleration moves between its
// ends and its sides, with each wheel's camber and half track. A race meets these with one build a
// car; here every row draws a build and a pose of its own, and now and then a car whose camber
// follows its steering, or whose wheels swing on no arm. A ride-height car's holding force from a
// spring of its own build.

#include <array>
#include <string>

#include "sim/car/chassis/suspension.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/bit_tables/suspension_figures.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;
using sim::exact::Car;
using sim::exact::kAxles;
using sim::exact::kWheels;

namespace {

/// The operands of each axle, in this order.
enum AxleOperand : std::size_t {
    knee,
    bump_limit,
    droop,
    x_static,
    spring_rate,
    progressive_rate,
    preload,
    bump_damping,
    first_damper,  // threshold, offset and gain on compression, then on extension
    anti_roll = first_damper + 6,
    camber,
    camber_gain,
    swing_arm,
    half_track,
    kAxleOperands,
};

/// The operands of a row: the car's, then each axle's, then each wheel's.
enum Operand : std::size_t {
    program,
    time_scale,
    steer_cmd,
    steer_camber,
    steer_inner,
    steer_outer,
    downforce_front,
    downforce_rear,
    drive_sum,
    outside_along,
    a_y,
    long_transfer,
    lat_transfer,
    first_axle,
    kPerAxle = kAxleOperands,
    first_wheel = first_axle + kPerAxle * kAxles,
    kPerWheel = 2,  // the coordinate, and the last tick's
    kOperands = first_wheel + kPerWheel * kWheels,
};

std::size_t axle_operand(int axle, std::size_t which) {
    return first_axle + kPerAxle * static_cast<std::size_t>(axle) + which;
}

std::size_t wheel_operand(int wheel, std::size_t which) {
    return first_wheel + kPerWheel * static_cast<std::size_t>(wheel) + which;
}

void draw_axle(Operands& draw, Patterns& row, int axle) {
    const auto at = [&](std::size_t which) -> std::uint32_t& {
        return row[axle_operand(axle, which)];
    };
    at(knee) = draw.between(-0.07, -0.03).bits;
    at(bump_limit) = draw.between(-0.15, -0.08).bits;
    at(droop) = draw.between(0.05, 0.12).bits;
    at(x_static) = draw.between(-0.03, 0.01).bits;
    at(spring_rate) = draw.between(20000, 90000).bits;
    at(progressive_rate) = draw.between(1e5, 9e5).bits;
    at(preload) = draw.between(1000, 4000).bits;
    at(bump_damping) = draw.between(500, 6000).bits;
    for (std::size_t figure = 0; figure < 6; figure += 3) {
        at(first_damper + figure) = draw.between(0.001, 0.05).bits;
        at(first_damper + figure + 1) = draw.between(50, 900).bits;
        at(first_damper + figure + 2) = draw.between(800, 6000).bits;
    }
    at(anti_roll) = draw.between(1000, 40000).bits;
    at(camber) = draw.either_sign(0.001, 0.05).bits;
    at(camber_gain) = draw.either_sign(0.01, 1).bits;
    at(swing_arm) = (draw.choice(4) == 0 ? ee::kZero : draw.between(0.3, 1.5)).bits;
    at(half_track) = draw.between(0.6, 0.9).bits;
}

void quieten(Operands& draw, Patterns& row) {
    for (const std::size_t operand :
         {downforce_front, downforce_rear, drive_sum, outside_along, a_y}) {
        row[operand] = 0;
    }
    for (const int wheel : {0, 2}) {
        const F at_rest = ee::bits(row[axle_operand(wheel / 2, x_static)]);
        row[wheel_operand(wheel, 0)] = (at_rest + draw.either_sign(0.0001, 0.002)).bits;
    }
}

/// A row of any car; a quiet one has a wheel of each axle at its static travel and no force
/// from the air or from the car's acceleration, so that the anti-roll bars show in the body's
/// forces.
Patterns rows(Operands& draw, bool quiet) {
    Patterns row(kOperands);
    row[program] = draw.choice(kCarPrograms.size());
    row[time_scale] = draw.time_scale().bits;
    row[steer_cmd] = (draw.choice(8) == 0 ? ee::kZero : draw.either_sign(0.001, 0.6)).bits;
    row[steer_camber] = (draw.choice(4) == 0 ? ee::kZero : draw.either_sign(0.01, 0.3)).bits;
    row[steer_inner] = draw.between(0.8, 1.2).bits;
    row[steer_outer] = draw.between(0.7, 1.1).bits;
    row[downforce_front] = draw.between(0.1, 3000).bits;
    row[downforce_rear] = draw.between(0.1, 3000).bits;
    row[drive_sum] = draw.either_sign(1, 9000).bits;
    row[outside_along] = (draw.choice(4) == 0 ? draw.either_sign(1, 9000) : ee::kZero).bits;
    row[a_y] = draw.either_sign(0.01, 15).bits;
    row[long_transfer] = draw.between(0.05, 0.5).bits;
    row[lat_transfer] = draw.between(0.05, 0.5).bits;
    for (int axle = 0; axle < kAxles; ++axle) {
        draw_axle(draw, row, axle);
    }
    for (int i = 0; i < kWheels; ++i) {
        const F x = draw.between(-0.18, 0.1);
        row[wheel_operand(i, 0)] = x.bits;
        row[wheel_operand(i, 1)] = (x - draw.either_sign(0.0001, 0.05)).bits;
    }
    if (quiet) {
        quieten(draw, row);
    }
    return row;
}

Patterns operands(Operands& draw) {
    return rows(draw, false);
}

Patterns quiet_operands(Operands& draw) {
    return rows(draw, true);
}

static_assert(first_damper + 6 - knee == kSuspensionFigures,
              "the axle's spring and damper lie together");

sim::exact::Suspension suspension_of(std::span<const std::uint32_t> row, int axle) {
    sim::exact::Suspension s =
        suspension_from(row.subspan(axle_operand(axle, knee), kSuspensionFigures));
    s.anti_roll = ee::bits(row[axle_operand(axle, anti_roll)]);
    return s;
}

Car car_of(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    Car car = sim::exact::bench_car(kCarPrograms[row[program]]);
    car.time_scale = at(time_scale);
    car.inv_dt = F(sim::exact::tick_rate(car.behaviour)) / car.time_scale;
    car.steer_cmd = at(steer_cmd);
    car.downforce = {at(downforce_front), at(downforce_rear)};
    car.drive_sum = at(drive_sum);
    car.x4d0 = at(outside_along);
    car.a_y = at(a_y);
    sim::exact::Params& p = car.p;
    p.steer_camber = at(steer_camber);
    p.steer_ratio = {at(steer_inner), at(steer_outer)};
    p.long_transfer = at(long_transfer);
    p.lat_transfer = at(lat_transfer);
    for (int axle = 0; axle < kAxles; ++axle) {
        const auto of_axle = [&](std::size_t which) { return at(axle_operand(axle, which)); };
        p.susp[axle] = suspension_of(row, axle);
        p.camber[axle] = of_axle(camber);
        p.camber_gain[axle] = of_axle(camber_gain);
        p.swing_arm[axle] = of_axle(swing_arm);
        p.half_track[axle] = of_axle(half_track);
    }
    for (int i = 0; i < kWheels; ++i) {
        car.susp_x[i] = at(wheel_operand(i, 0));
        car.w[i].susp = at(wheel_operand(i, 1));
    }
    return car;
}

Patterns run(std::span<const std::uint32_t> row) {
    Car car = car_of(row);
    const F sideways = sim::exact::suspension(car, nullptr);
    Patterns out{sideways.bits};
    for (int i = 0; i < kWheels; ++i) {
        const sim::exact::Wheel& w = car.w[i];
        for (const F value : {car.body_force[i], w.susp, w.load, w.half_track, w.camber}) {
            out.push_back(value.bits);
        }
    }
    return out;
}

std::string describe(std::size_t output) {
    constexpr std::array<std::string_view, 5> kWheelOutputs{"body_force", "susp", "load",
                                                            "half_track", "camber"};
    if (output == 0) {
        return "the lateral transfer";
    }
    const std::size_t wheel = (output - 1) / kWheelOutputs.size();
    return "wheel " + std::to_string(wheel) + "'s " +
           std::string(kWheelOutputs[(output - 1) % kWheelOutputs.size()]);
}

/// The operands of a row of a ride-height car's holding force, in this order.
enum RideOperand : std::size_t {
    ride_wheel,
    ride_speed,
    ride_travel,
    ride_spring,
    ride_static,
    ride_drop,
    ride_drop_start,
    ride_drop_full,
    ride_engage_span,
    ride_engage_force,
    ride_front_divisor,
    ride_rear_divisor,
    ride_front_share,
    ride_rear_share,
    kRideOperands,
};

Patterns ride_operands(Operands& draw) {
    Patterns row(kRideOperands);
    row[ride_wheel] = draw.choice(kWheels);
    row[ride_speed] = draw.between(0.5, 90).bits;
    row[ride_travel] = draw.between(-0.18, 0.1).bits;
    row[ride_spring] = draw.between(20000, 90000).bits;
    row[ride_static] = draw.between(-0.03, 0.01).bits;
    row[ride_drop] = draw.between(0.01, 0.05).bits;
    row[ride_drop_start] = draw.between(10, 30).bits;
    row[ride_drop_full] = draw.between(40, 70).bits;
    row[ride_engage_span] = draw.between(0.01, 0.05).bits;
    row[ride_engage_force] = draw.between(500, 3000).bits;
    row[ride_front_divisor] = draw.between(1.5, 4).bits;
    row[ride_rear_divisor] = draw.between(1.5, 4).bits;
    row[ride_front_share] = draw.between(0.5, 1.5).bits;
    row[ride_rear_share] = draw.between(0.5, 1.5).bits;
    return row;
}

/// The force with which a ride-height car holds its height, from a spring of the car's own build.
Patterns ride_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    Car car = sim::exact::bench_car();
    car.speed = at(ride_speed);
    car.p.xe54 = at(ride_front_share);
    car.p.xe58 = at(ride_rear_share);
    for (sim::exact::Suspension& s : car.p.susp) {
        s.k = at(ride_spring);
        s.x_static = at(ride_static);
    }
    sim::exact::Kind7Ride ride;
    ride.present = 1;
    ride.engage_span = at(ride_engage_span);
    ride.engage_force = at(ride_engage_force);
    ride.axle_div = {at(ride_front_divisor), at(ride_rear_divisor)};
    ride.drop = at(ride_drop);
    ride.drop_start = at(ride_drop_start);
    ride.drop_full = at(ride_drop_full);
    const int wheel = static_cast<int>(row[ride_wheel]);
    return {sim::exact::kind7_ride_force(car, wheel, at(ride_travel), ride).bits};
}

std::string describe_ride(std::size_t) {
    return "the ride force";
}

}  // namespace

const BitSite kQuietBodyForces{"quiet_body_forces", describe, quiet_operands, run, 16384};
const BitSite kBodyForces{"body_forces", describe, operands, run, 16384};

const BitSite kRideForce{"ride_force", describe_ride, ride_operands, ride_run, 16384};
}  // namespace trov::test
