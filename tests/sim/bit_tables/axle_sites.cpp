// A whole axle step of a car of every layout, the four-wheel-driven couplings most of all: the
// torque through the clutch and gearbox, what a coupling asks of the front, and both axles'
// speeds after it. The races drive one car of each coupling, along one line; here the torques,
// speeds and grip of every row are drawn afresh.

#include <array>
#include <string>

#include "sim/car/drive/axle_step.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;
using sim::exact::Car;

namespace {

// A launching clutch, which drags at a share of the engine's torque, twice as often as the others.
constexpr std::array kClutches{sim::exact::kClutchOpen, sim::exact::kClutchClosed,
                               sim::exact::kClutchLaunching, sim::exact::kClutchLaunching};
// The grip-sensed coupling three times as often as each other layout.
constexpr std::array<std::uint8_t, 11> kLayouts{
    sim::exact::kLayoutGripSensed, sim::exact::kLayoutGripSensed,  sim::exact::kLayoutGripSensed,
    sim::exact::kLayoutFixedShare, sim::exact::kLayoutSteerSensed, sim::exact::kLayoutCentreDiff,
    sim::exact::kLayoutViscous,    sim::exact::kLayoutRear,        sim::exact::kLayoutFront,
    sim::exact::kLayoutSplit,      sim::exact::kLayoutHybrid};
constexpr int kGears = 6;

/// The operands of a row, in this order.
enum Operand : std::size_t {
    program,
    layout,
    clutch,
    gear,
    centre_locked,
    overrun_free,
    throttle,
    torque_wot,
    torque_friction,
    omega,
    awd_k,
    capacity,
    lat_g,
    steer_cmd,
    brake_pedal,
    fade_start,
    fade_floor,
    front_axle_speed,
    rear_axle_speed,
    first_wheel_torque,
    first_brake_torque = first_wheel_torque + sim::exact::kWheels,
    kOperands = first_brake_torque + sim::exact::kWheels,
};

Patterns operands(Operands& draw) {
    Patterns row(kOperands);
    row[program] = draw.choice(kCarPrograms.size());
    row[layout] = draw.choice(kLayouts.size());
    row[clutch] = draw.choice(kClutches.size());
    row[gear] = draw.choice(kGears);
    row[centre_locked] = draw.choice(2);
    row[overrun_free] = draw.choice(2);
    row[throttle] = draw.between(0.01, 1).bits;
    row[torque_wot] = draw.between(80, 450).bits;
    // Friction that the engine's torque falls below at a light throttle, where the clutch passes
    // its drag alone.
    row[torque_friction] = draw.between(5, 80).bits;
    row[omega] = draw.between(80, 750).bits;
    row[awd_k] = (draw.choice(6) == 0 ? ee::kOne : draw.between(0.05, 1.8)).bits;
    row[capacity] = (draw.choice(3) == 0 ? ee::kZero : draw.between(100, 3000)).bits;
    row[lat_g] = draw.either_sign(0.001, 1.4).bits;
    row[steer_cmd] = draw.either_sign(0.001, 0.6).bits;
    row[brake_pedal] = (draw.choice(2) == 0 ? ee::kZero : draw.between(0.001, 1)).bits;
    row[fade_start] = draw.between(0.1, 0.7).bits;
    row[fade_floor] = draw.between(0.05, 0.9).bits;
    // The axles turn at much the same speed, so that the grip-sensed gain mostly stays below one.
    const F front = draw.either_sign(0.5, 250);
    row[front_axle_speed] = front.bits;
    row[rear_axle_speed] = (front + draw.either_sign(0.001, 3)).bits;
    for (int wheel = 0; wheel < sim::exact::kWheels; ++wheel) {
        row[first_wheel_torque + wheel] = draw.either_sign(1, 1500).bits;
        row[first_brake_torque + wheel] =
            (draw.choice(3) == 0 ? draw.between(1, 900) : ee::kZero).bits;
    }
    // With the clutch open the gearbox passes nothing, and a locked centre holds while the
    // wheels' strain on it is at most its capacity: some rows have it exactly.
    if (kClutches[row[clutch]] == sim::exact::kClutchOpen && draw.choice(2) == 0) {
        const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
        const F front_wheels = at(first_wheel_torque) + at(first_wheel_torque + 1);
        const F rear_wheels = at(first_wheel_torque + 2) + at(first_wheel_torque + 3);
        row[capacity] = ee::abs(front_wheels - rear_wheels).bits;
    }
    return row;
}

// The coupled centre's edges: both axles at one speed, where the coupling's friction takes a
// side; and a locked centre whose strain comes to what the coupling asks, with the clutch open
// and the axles' wheels pulling alike, where the lock holds.
Patterns edge_operands(Operands& draw) {
    Patterns row = operands(draw);
    if (draw.choice(2) == 0) {
        row[rear_axle_speed] = row[front_axle_speed];
        return row;
    }
    constexpr std::size_t kOpen = 0;
    constexpr std::size_t kSplit = 9;
    static_assert(kClutches[kOpen] == sim::exact::kClutchOpen);
    static_assert(kLayouts[kSplit] == sim::exact::kLayoutSplit);
    row[clutch] = kOpen;
    row[layout] = kSplit;
    row[centre_locked] = 1;
    row[first_wheel_torque + 2] = row[first_wheel_torque];
    row[first_wheel_torque + 3] = row[first_wheel_torque + 1];
    return row;
}

Car car_of(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    Car car = sim::exact::bench_car(kCarPrograms[row[program]]);
    sim::exact::Driveline& d = car.p.d;
    d.layout = kLayouts[row[layout]];
    d.awd_k = at(awd_k);
    d.awd_capacity = at(capacity);
    d.engine_inertia = sim::exact::f(0.2);
    car.clutch = kClutches[row[clutch]];
    car.gear = static_cast<std::int8_t>(row[gear]);
    car.centre_locked = static_cast<std::uint8_t>(row[centre_locked]);
    car.throttle = at(throttle);
    car.torque_wot = at(torque_wot);
    car.torque_friction = at(torque_friction);
    car.omega = at(omega);
    car.lat_g = at(lat_g);
    car.steer_cmd = at(steer_cmd);
    car.brake_pedal = at(brake_pedal);
    car.axle_speed = {at(front_axle_speed), at(rear_axle_speed)};
    for (int wheel = 0; wheel < sim::exact::kWheels; ++wheel) {
        car.t[wheel].torque = at(first_wheel_torque + wheel);
        car.t[wheel].brake_torque = at(first_brake_torque + wheel);
    }
    return car;
}

Patterns step_car(Car& car, std::span<const std::uint32_t> row) {
    const sim::exact::Awd3 awd{ee::bits(row[fade_start]), ee::bits(row[fade_floor]),
                               static_cast<std::uint8_t>(row[overrun_free])};
    sim::exact::axle_step(car, awd, sim::exact::Stepless{}, sim::exact::Hybrid{});
    Patterns out{car.axle_speed[0].bits,   car.axle_speed[1].bits, car.drive_torque[0].bits,
                 car.drive_torque[1].bits, car.clutch_torque.bits, car.omega.bits,
                 car.centre_locked};
    for (const sim::exact::Wheel& w : car.w) {
        out.push_back(w.flags);
    }
    return out;
}

Patterns run(std::span<const std::uint32_t> row) {
    Car car = car_of(row);
    return step_car(car, row);
}

// Cars of every build, which the bench car's round figures leave out: the engine's inertia and
// the gears' ratios drawn, on tyres of a different size at each axle.
enum BuildOperand : std::size_t {
    engine_inertia = kOperands,
    first_ratio,
    unequal = first_ratio + kGears,
    front_radius,
    rear_radius,
    kBuildOperands,
};

Patterns build_operands(Operands& draw) {
    Patterns row = operands(draw);
    row.resize(kBuildOperands);
    row[engine_inertia] = draw.between(0.05, 0.6).bits;
    for (int gear = 0; gear < kGears; ++gear) {
        const F ratio = draw.between(2.5, 16);
        row[first_ratio + gear] = (gear == 0 ? -ratio : ratio).bits;
    }
    row[unequal] = 1;
    row[front_radius] = draw.between(0.26, 0.36).bits;
    row[rear_radius] = draw.between(0.26, 0.36).bits;
    return row;
}

Patterns build_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    Car car = car_of(row);
    sim::exact::Params& p = car.p;
    p.d.engine_inertia = at(engine_inertia);
    for (int gear = 0; gear < kGears; ++gear) {
        p.d.ratio[gear] = at(first_ratio + gear);
    }
    p.d.unequal = static_cast<std::uint8_t>(row[unequal]);
    p.tire_radius = {at(front_radius), at(rear_radius)};
    p.inv_tire_radius = {ee::kOne / p.tire_radius[0], ee::kOne / p.tire_radius[1]};
    return step_car(car, row);
}

std::string describe(std::size_t output) {
    constexpr std::array<std::string_view, 7> kOutputs{
        "axle_speed[0]", "axle_speed[1]", "drive_torque[0]", "drive_torque[1]",
        "clutch_torque", "omega",         "centre_locked"};
    return output < kOutputs.size() ? std::string(kOutputs[output])
                                    : "w[" + std::to_string(output - kOutputs.size()) + "].flags";
}

}  // namespace

const BitSite kAxleStep{"axle_step", describe, operands, run, 32768};
const BitSite kAxleBuilds{"axle_builds", describe, build_operands, build_run, 32768};
const BitSite kAxleStepEdges{"axle_step_edges", describe, edge_operands, run, 4096};

}  // namespace trov::test
