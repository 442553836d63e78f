// A car set moving at a rolling or flying start, at any speed: its velocity, gear, engine and
// axles, over cars of every gearbox and drive, in the main game's programs and the later ones.

#include <array>
#include <string>

#include "sim/car/start/start_states.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;
using sim::exact::Car;

namespace {

constexpr std::array kGearboxes{sim::exact::kGearboxStepped, sim::exact::kGearboxStepless};
constexpr int kForwardGears = 5;

/// The operands of a row, in this order.
enum Operand : std::size_t {
    program,
    gearbox,
    unequal,
    driven_axle,
    idle_rpm,
    rev_limit,
    up_rpm,
    down_rpm,
    speed,
    forward_x,
    forward_y,
    forward_z,
    top_speed_so_far,
    inv_front_radius,
    inv_rear_radius,
    top_ratio,
    first_gear_speed,
    kOperands = first_gear_speed + kForwardGears,
};

Patterns operands(Operands& draw) {
    Patterns row(kOperands);
    row[program] = draw.choice(kCarPrograms.size());
    row[gearbox] = draw.choice(kGearboxes.size());
    row[unequal] = draw.choice(2);
    row[driven_axle] = draw.choice(2);
    row[idle_rpm] = 650 + draw.choice(450);
    row[rev_limit] = 5800 + draw.choice(3000);
    row[up_rpm] = row[rev_limit] - 200 - draw.choice(900);
    row[down_rpm] = 2200 + draw.choice(1800);
    row[speed] = draw.either_sign(0.4, 88).bits;
    row[forward_x] = draw.either_sign(0.02, 1).bits;
    row[forward_y] = draw.either_sign(0.001, 0.12).bits;
    row[forward_z] = draw.either_sign(0.02, 1).bits;
    row[top_speed_so_far] = draw.between(0.1, 60).bits;
    row[inv_front_radius] = draw.between(2.8, 3.7).bits;
    row[inv_rear_radius] = draw.between(2.8, 3.7).bits;
    row[top_ratio] = draw.between(0.12, 0.35).bits;
    // Each gear's engine speed for a metre a second, falling gear by gear as a gearbox's do.
    double per_metre = 46;
    for (int gear = 0; gear < kForwardGears; ++gear) {
        row[first_gear_speed + gear] = draw.between(per_metre * 0.8, per_metre).bits;
        per_metre *= 0.72;
    }
    return row;
}

Car car_of(std::span<const std::uint32_t> row) {
    Car car = sim::exact::bench_car(kCarPrograms[row[program]]);
    sim::exact::Driveline& d = car.p.d;
    d.kind = kGearboxes[row[gearbox]];
    d.unequal = static_cast<std::uint8_t>(row[unequal]);
    d.driven_axle = static_cast<std::uint8_t>(row[driven_axle]);
    car.p.e.idle = static_cast<std::uint16_t>(row[idle_rpm]);
    car.p.e.rev_limit = static_cast<std::uint16_t>(row[rev_limit]);
    d.up_rpm = static_cast<std::uint16_t>(row[up_rpm]);
    d.down_rpm.fill(static_cast<std::uint16_t>(row[down_rpm]));
    d.ratio[kForwardGears] = ee::bits(row[top_ratio]);
    for (int gear = 0; gear < kForwardGears; ++gear) {
        d.gear_speed[1 + gear] = ee::bits(row[first_gear_speed + gear]);
    }
    car.p.inv_tire_radius = {ee::bits(row[inv_front_radius]), ee::bits(row[inv_rear_radius])};
    car.fwd = {ee::bits(row[forward_x]), ee::bits(row[forward_y]), ee::bits(row[forward_z])};
    sim::exact::standing_start(car);
    car.max_speed = ee::bits(row[top_speed_so_far]);
    return car;
}

Patterns run(std::span<const std::uint32_t> row) {
    Car car = car_of(row);
    sim::exact::moving_start(car, ee::bits(row[speed]));
    const auto pattern = [](int value) { return static_cast<std::uint32_t>(value); };
    return {car.vel.x.bits,        car.vel.y.bits,          car.vel.z.bits,
            car.speed.bits,        car.max_speed.bits,      pattern(car.gear),
            car.omega.bits,        pattern(car.rpm),        car.later.cvt_ratio.bits,
            car.throttle.bits,     car.w[0].rim_speed.bits, car.axle_speed[0].bits,
            car.axle_speed[1].bits};
}

std::string describe(std::size_t output) {
    constexpr std::array<std::string_view, 13> kOutputs{
        "vel.x",          "vel.y",         "vel.z",        "speed",           "max_speed",
        "gear",           "omega",         "rpm",          "later.cvt_ratio", "throttle",
        "w[0].rim_speed", "axle_speed[0]", "axle_speed[1]"};
    return describe_output(kOutputs, output);
}

// An event's figures for the computer's drivers: its throttle, brake and speed shares and its
// speed offset, each by drive class, spread over the field, for every release. The figures are
// drawn over every byte, so that the round ones, whose products come out one way only, are met.
enum EventOperand : std::size_t {
    event_program,
    event_control,
    event_index,
    event_drive,
    event_class,
    first_figure,
    kEventRows = 16,  ///< four figures for each of four drive classes, from row 12
    kEventOperands = first_figure + kEventRows,
};

constexpr std::array kEventPrograms{sim::Program::ntsc_u, sim::Program::pal, sim::Program::vexlin1,
                                    sim::Program::vexlin4, sim::Program::vexlin5};

Patterns event_operands(Operands& draw) {
    Patterns row(kEventOperands);
    row[event_program] = draw.choice(kEventPrograms.size());
    row[event_control] = draw.choice(2);
    row[event_index] = draw.choice(16);
    row[event_drive] = draw.choice(4);
    row[event_class] = draw.choice(4);
    for (std::size_t figure = 0; figure < kEventRows; ++figure) {
        row[first_figure + figure] = draw.choice(256);
    }
    return row;
}

Patterns event_run(std::span<const std::uint32_t> row) {
    Car car = sim::exact::bench_car(kEventPrograms[row[event_program]]);
    car.control = row[event_control] == 0 ? sim::exact::kControlPad : sim::exact::kControlAi;
    car.index = static_cast<std::uint8_t>(row[event_index]);
    car.ai.yaw_gain = car.ai.brake_factor = car.ai.speed_scale = ee::kOne;
    car.ai.throttle_scale = ee::kOne;
    car.ai.speed_offset = ee::kZero;
    std::array<std::uint8_t, 64> config{};
    for (std::size_t figure = 0; figure < kEventRows; ++figure) {
        config[12 + figure] = static_cast<std::uint8_t>(row[first_figure + figure]);
    }
    sim::exact::event_overrides(car, config, static_cast<std::uint8_t>(row[event_drive]),
                                static_cast<int>(row[event_class]));
    const sim::exact::Driver& ai = car.ai;
    return {ai.yaw_gain.bits, ai.throttle_scale.bits, ai.brake_factor.bits, ai.speed_scale.bits,
            ai.speed_offset.bits};
}

std::string describe_event(std::size_t output) {
    constexpr std::array<std::string_view, 5> kOutputs{"the yaw gain", "the throttle's share",
                                                       "the brake factor", "the speed's share",
                                                       "the speed offset"};
    return describe_output(kOutputs, output);
}

}  // namespace

const BitSite kMovingStart{"moving_start", describe, operands, run, 8192};
const BitSite kEventFigures{"event_figures", describe_event, event_operands, event_run, 8192};

}  // namespace trov::test
