// The clutch and the engine's speed, which the pinned races meet at a start or two and a few
// dozen shifts a race, mostly with the automatic's own clutch: every state of the clutch, a hand
// clutch let in at once, speeds about the 10 km/h at which a car counts as rolling, throttles and
// brakes at their limits, and an engine running free, slipping, or held to its wheels.

#include <array>
#include <string>

#include "sim/car/drive/clutch.h"
#include "sim/car/drive/shafts.h"
#include "sim/car/units.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;

namespace {

constexpr std::uint32_t kClutchStates = 4;
constexpr std::uint32_t kStyles = 7;
constexpr int kGears = 6;
constexpr int kWheels = sim::exact::kWheels;
constexpr double kRpmToRad = 0.10471975511965977;

enum ClutchOperand : std::size_t {
    program,
    clutch,
    style,
    gear,
    request,
    speed,
    throttle,
    brake_pedal,
    handbrake,
    rpm,
    launch_rpm,
    idle,
    omega,
    engine_side,
    wheel_side,
    front_axle,
    rear_axle,
    front_change,
    rear_change,
    front_brake_torque,
    rear_brake_torque,
    handbrake_torque,
    torque_wot,
    torque_friction,
    inv_inertia,
    first_wheel,
    kClutchOperands = first_wheel + 2 * kWheels,  ///< each wheel's brake and load
};

Patterns clutch_operands(Operands& draw) {
    Patterns row(kClutchOperands);
    row[program] = draw.choice(kCarPrograms.size());
    // Half of the clutches open, where the engine runs free.
    row[clutch] =
        draw.choice(2) == 0 ? std::uint32_t{sim::exact::kClutchOpen} : draw.choice(kClutchStates);
    row[style] = draw.choice(kStyles);
    row[gear] = draw.choice(kGears);
    // Half of the drivers ask for no clutch, which leaves an open one open.
    const std::uint32_t asked = draw.choice(4);
    row[request] = asked < 2 ? 0 : asked == 2 ? ee::kOne.bits : draw.between(0.01, 1).bits;
    const F at_rolling = draw.near(10 / 3.6, 4);
    row[speed] = (draw.choice(2) == 0 ? (draw.choice(2) == 0 ? at_rolling : -at_rolling)
                                      : draw.either_sign(0.01, 60))
                     .bits;
    row[throttle] = (draw.choice(2) == 0 ? draw.near(0.25, 2) : draw.between(0.001, 1)).bits;
    row[brake_pedal] = (draw.choice(2) == 0 ? draw.near(0.75, 2) : draw.between(0.001, 1)).bits;
    row[handbrake] = draw.choice(3) == 0 ? draw.between(0.01, 1).bits : 0;
    const std::uint32_t launch = 1500 + draw.choice(3000);
    row[launch_rpm] = launch;
    row[rpm] = draw.choice(2) == 0 ? launch + draw.choice(3) - 1 : 700 + draw.choice(8000);
    const std::uint32_t least = 600 + draw.choice(600);
    row[idle] = least;
    // An engine near idle, whose speed a tick's torque moves by much of itself; at the speed
    // below which a braked car stalls; or anywhere.
    const std::uint32_t running = draw.choice(3);
    row[omega] = (running == 0   ? draw.between(50, 160)
                  : running == 1 ? draw.near((least + 500) * kRpmToRad, 4)
                                 : draw.between(40, 900))
                     .bits;
    row[engine_side] = draw.between(40, 900).bits;
    row[wheel_side] = draw.between(1, 900).bits;
    row[front_axle] = draw.either_sign(0.5, 250).bits;
    row[rear_axle] = draw.either_sign(0.5, 250).bits;
    row[front_change] = draw.either_sign(0.001, 8).bits;
    row[rear_change] = draw.either_sign(0.001, 8).bits;
    row[front_brake_torque] = draw.between(300, 4000).bits;
    row[rear_brake_torque] = draw.between(300, 4000).bits;
    row[handbrake_torque] = draw.between(300, 4000).bits;
    row[torque_wot] = draw.between(60, 600).bits;
    row[torque_friction] = draw.between(2, 60).bits;
    row[inv_inertia] = draw.between(1, 40).bits;
    for (int wheel = 0; wheel < kWheels; ++wheel) {
        row[first_wheel + 2 * wheel] = draw.choice(3) == 0 ? 0 : draw.between(0.01, 1).bits;
        row[first_wheel + 2 * wheel + 1] = draw.choice(8) == 0 ? 0 : draw.between(500, 6000).bits;
    }
    return row;
}

sim::exact::Car clutch_car(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    sim::exact::Car car = sim::exact::bench_car(kCarPrograms[row[program]]);
    car.clutch = static_cast<std::uint8_t>(row[clutch]);
    car.pedal_style = static_cast<std::uint8_t>(row[style]);
    car.gear = static_cast<std::int8_t>(row[gear]);
    car.clutch_req = at(request);
    car.speed = at(speed);
    car.throttle = at(throttle);
    car.brake_pedal = at(brake_pedal);
    car.handbrake = at(handbrake);
    car.rpm = static_cast<std::int16_t>(row[rpm]);
    sim::exact::Params& p = car.p;
    p.d.launch_rpm = static_cast<std::uint16_t>(row[launch_rpm]);
    p.e.idle = static_cast<decltype(p.e.idle)>(row[idle]);
    p.d.inv_engine_inertia = at(inv_inertia);
    p.brake_torque = {at(front_brake_torque), at(rear_brake_torque)};
    p.handbrake_torque = at(handbrake_torque);
    car.omega = at(omega);
    car.clutch_engine = at(engine_side);
    car.clutch_wheel = at(wheel_side);
    car.axle_speed = {at(front_axle), at(rear_axle)};
    car.torque_wot = at(torque_wot);
    car.torque_friction = at(torque_friction);
    for (int wheel = 0; wheel < kWheels; ++wheel) {
        car.w[wheel].brake = at(first_wheel + 2 * wheel);
        car.w[wheel].load = at(first_wheel + 2 * wheel + 1);
    }
    return car;
}

Patterns step_clutch(sim::exact::Car& car, std::span<const std::uint32_t> row) {
    sim::exact::brakes_and_clutch(car);
    Patterns out{car.clutch, car.clutch_engine.bits, car.clutch_wheel.bits, car.throttle.bits,
                 car.clutch_req.bits};
    for (int wheel = 0; wheel < kWheels; ++wheel) {
        out.push_back(car.t[wheel].brake_torque.bits);
        out.push_back(car.w[wheel].flags);
    }
    // The axles move on within the tick, as the wheels' forces turn them.
    car.axle_speed[0] += ee::bits(row[front_change]);
    car.axle_speed[1] += ee::bits(row[rear_change]);
    sim::exact::engine_speed(car, sim::exact::Hybrid{});
    for (const F value : {car.omega, car.axle_speed[0], car.axle_speed[1], car.w[0].rim_speed,
                          car.w[3].rim_speed}) {
        out.push_back(value.bits);
    }
    out.push_back(car.clutch);
    out.push_back(car.shift_lockout);
    out.push_back(static_cast<std::uint16_t>(car.rpm));
    return out;
}

// The clutch's edges, which spread operands never meet: a slipping clutch closes once the engine
// has come to the wheels' side, or they to it, and an engine that meets them to the bit, or a
// unit short of them or past them, tells whether the clutch closes on the meeting itself. The
// wheels' side also meets the idle speed at which a shifting clutch would stall.
enum class ClutchEdge : std::uint8_t {
    engine_on_start,  ///< the engine on the wheels' side as the tick starts
    engine_on_end,    ///< the engine on the wheels' side as the tick ends
    all_three,        ///< the wheels' side unmoved, the engine on it
    stalling,         ///< the wheels' side on the idle speed
    kCount,
};

/// Both axles at the speed at which the wheels' side, for that car's gear and layout, comes to
/// `target`, or the nearest of the speeds about it.
void set_wheel_side(Patterns& row, F target) {
    sim::exact::Car car = clutch_car(row);
    const F ratio = sim::exact::drive_ratio(car);
    const F guess = ee::abs(target / ratio);
    for (int step = -8; step <= 8; ++step) {
        const F axle = ee::bits(guess.bits + step);
        car.axle_speed = {axle, axle};
        if (sim::exact::wheel_side_speed(car).bits == target.bits || step == 8) {
            row[front_axle] = row[rear_axle] = axle.bits;
            return;
        }
    }
}

F wheel_side_at_start(std::span<const std::uint32_t> row) {
    return sim::exact::wheel_side_speed(clutch_car(row));
}

F wheel_side_at_end(std::span<const std::uint32_t> row) {
    sim::exact::Car car = clutch_car(row);
    car.axle_speed[0] += ee::bits(row[front_change]);
    car.axle_speed[1] += ee::bits(row[rear_change]);
    return sim::exact::wheel_side_speed(car);
}

/// A pattern a unit below `value`, on it or a unit above, never below zero.
std::uint32_t about(Operands& draw, F value) {
    const std::uint32_t below = ee::is_zero(value) ? 0 : 1;
    return value.bits - below + draw.choice(2 + below);
}

Patterns clutch_edge_operands(Operands& draw) {
    Patterns row = clutch_operands(draw);
    row[clutch] = draw.choice(2) == 0 ? sim::exact::kClutchLaunching : sim::exact::kClutchShifting;
    row[gear] = 1 + draw.choice(kGears - 1);
    switch (static_cast<ClutchEdge>(draw.choice(static_cast<int>(ClutchEdge::kCount)))) {
    case ClutchEdge::engine_on_start:
        row[omega] = about(draw, wheel_side_at_start(row));
        break;
    case ClutchEdge::engine_on_end:
        row[omega] = about(draw, wheel_side_at_end(row));
        break;
    case ClutchEdge::all_three:
        row[front_change] = row[rear_change] = 0;
        row[omega] = about(draw, wheel_side_at_start(row));
        break;
    default: {
        const sim::exact::Car car = clutch_car(row);
        set_wheel_side(row, F(car.p.e.idle) * sim::exact::kRpmToRad(car.behaviour));
        break;
    }
    }
    return row;
}

Patterns clutch_run(std::span<const std::uint32_t> row) {
    sim::exact::Car car = clutch_car(row);
    return step_clutch(car, row);
}

// A stepless gearbox's clutch, whose engine follows the wheels through the box's own ratio.
enum SteplessOperand : std::size_t { kind = kClutchOperands, cvt_ratio, kSteplessOperands };

Patterns stepless_clutch_operands(Operands& draw) {
    Patterns row = clutch_operands(draw);
    row.resize(kSteplessOperands);
    // Closed, where the engine is held to the wheels through the ratio, more often than not.
    if (draw.choice(4) != 0) {
        row[clutch] = sim::exact::kClutchClosed;
    }
    row[kind] = sim::exact::kGearboxStepless + draw.choice(2);
    row[cvt_ratio] = draw.between(0.2, 1.1).bits;
    return row;
}

Patterns stepless_clutch_run(std::span<const std::uint32_t> row) {
    sim::exact::Car car = clutch_car(row);
    car.p.d.kind = static_cast<std::uint8_t>(row[kind]);
    car.later.cvt_ratio = ee::bits(row[cvt_ratio]);
    return step_clutch(car, row);
}

std::string describe_clutch(std::size_t output) {
    constexpr std::array<std::string_view, 5> kFirst{
        "the clutch", "the engine's side", "the wheels' side", "the throttle", "the request"};
    if (output < kFirst.size()) {
        return std::string(kFirst[output]);
    }
    if (output < kFirst.size() + 2 * kWheels) {
        const std::size_t wheel = (output - kFirst.size()) / 2;
        return "wheel " + std::to_string(wheel) +
               ((output - kFirst.size()) % 2 == 0 ? "'s brake torque" : "'s flags");
    }
    constexpr std::array<std::string_view, 8> kLast{
        "the engine's speed",  "the front axle's speed",     "the rear axle's speed",
        "wheel 0's rim speed", "wheel 3's rim speed",        "the clutch after the step",
        "the shift lockout",   "the engine's turns a minute"};
    const std::size_t last = output - kFirst.size() - 2 * kWheels;
    return last < kLast.size() ? std::string(kLast[last]) : "output " + std::to_string(output);
}

}  // namespace

const BitSite kClutch{"clutch", describe_clutch, clutch_operands, clutch_run, 65536};
const BitSite kSteplessClutch{"stepless_clutch", describe_clutch, stepless_clutch_operands,
                              stepless_clutch_run, 32768};
const BitSite kClutchEdges{"clutch_edges", describe_clutch, clutch_edge_operands, clutch_run, 8192};

}  // namespace trov::test
