// An automatic gearbox's choice, which a race makes at a few speeds and engine speeds a lap: the
// gear it holds at a road speed, a shift past the rev limit, a shift up or down by the engine's
// speed with the pedals at their limits, and no shift up while a driven wheel spins. Speeds lie
// within a few places of the road speed at which each choice turns over, and slips of that at
// which a wheel counts as spinning.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "sim/car/drive/gearbox.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;

namespace {

constexpr std::uint32_t kLayouts = 9;
constexpr int kGears = 5;
constexpr double kRpmToRad = 0.10471975511965977;

enum GearOperand : std::size_t {
    program,
    layout,
    gear,
    kickdown,
    first_gear_speed,  ///< engine rad/s per m/s, in each forward gear
    up_rpm = first_gear_speed + kGears,
    down_rpm,
    rev_limit,
    rpm,
    speed,
    throttle_pedal,
    brake_pedal,
    slip_drive,
    first_slip,
    first_load = first_slip + sim::exact::kWheels,
    raises = first_load + sim::exact::kWheels,  ///< the settings' three raises, packed
    coasting,                                   ///< the throttle is closed, whatever the pedal
    kGearOperands,
};

/// The road speed at `engine_rpm` in a gear, as the host puts it.
double road_speed(double engine_rpm, double gear_speed) {
    return engine_rpm * kRpmToRad / gear_speed;
}

F speed_at_a_choice(Operands& draw, const Patterns& row) {
    const double top = row[rev_limit] + 500.0;
    const double shift = row[up_rpm] - 500.0;
    const std::uint32_t forward = std::max(row[gear], 1u);
    const double in_gear = ee::to_host(ee::bits(row[first_gear_speed + forward - 1]));
    const double other = ee::to_host(ee::bits(row[first_gear_speed + draw.choice(kGears)]));
    switch (draw.choice(4)) {
    case 0:
        return draw.near(road_speed(top, in_gear), 4);
    case 1:
        return draw.near(road_speed(shift, other), 4);
    case 2:
        return draw.near((draw.choice(2) == 0 ? 1 : -1) / 3.6, 4);
    default:
        return draw.between(0.1, 90);
    }
}

F pedal_at_a_limit(Operands& draw, double limit) {
    return draw.choice(2) == 0 ? draw.near(limit, 2) : draw.between(0.001, 1);
}

Patterns gear_operands(Operands& draw) {
    Patterns row(kGearOperands);
    row[program] = draw.choice(kCarPrograms.size());
    row[layout] = draw.choice(kLayouts);
    row[gear] = draw.choice(kGears + 1);  // reverse too
    row[kickdown] = draw.choice(2);
    double ratio = 140;
    for (int g = 0; g < kGears; ++g) {
        ratio *= ee::to_host(draw.between(0.55, 0.85));
        row[first_gear_speed + g] = ee::from_host(static_cast<float>(ratio)).bits;
    }
    row[up_rpm] = 5000 + draw.choice(3000);
    row[down_rpm] = 2000 + draw.choice(2000);
    row[rev_limit] = row[up_rpm] + 200 + draw.choice(1500);
    // The engine at its shift points, a place either side, or anywhere.
    const std::array<std::uint32_t, 2> points{row[up_rpm], row[down_rpm]};
    row[rpm] =
        draw.choice(2) == 0 ? points[draw.choice(2)] + draw.choice(3) - 1 : 800 + draw.choice(8000);
    row[speed] = speed_at_a_choice(draw, row).bits;
    row[throttle_pedal] =
        (draw.choice(2) == 0 ? pedal_at_a_limit(draw, 0.05) : pedal_at_a_limit(draw, 0.25)).bits;
    row[brake_pedal] = pedal_at_a_limit(draw, 0.8).bits;
    const F drive = -draw.between(0.05, 0.2);
    row[slip_drive] = drive.bits;
    for (int wheel = 0; wheel < sim::exact::kWheels; ++wheel) {
        // The bench car's wheels have a slip gain of one.
        const F slip = draw.choice(3) == 0 ? draw.either_sign(0.001, 0.4) : drive;
        row[first_slip + wheel] = slip.bits + draw.choice(3) - 1;
        row[first_load + wheel] = draw.choice(8) == 0 ? 0 : draw.between(500, 6000).bits;
    }
    row[raises] = draw.choice(1u << 12);
    row[coasting] = draw.choice(4) == 0;
    return row;
}

sim::exact::Car geared_car(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    sim::exact::Car car = sim::exact::bench_car(kCarPrograms[row[program]]);
    sim::exact::Driveline& d = car.p.d;
    d.layout = static_cast<std::uint8_t>(row[layout]);
    for (int g = 0; g < kGears; ++g) {
        d.gear_speed[g + 1] = at(first_gear_speed + g);
    }
    d.up_rpm = static_cast<decltype(d.up_rpm)>(row[up_rpm]);
    d.down_rpm.fill(static_cast<std::uint16_t>(row[down_rpm]));
    car.p.e.rev_limit = static_cast<std::int16_t>(row[rev_limit]);
    car.p.tire[0].slip_drive = at(slip_drive);
    car.gear = static_cast<std::int8_t>(row[gear]);
    car.rpm = static_cast<std::int16_t>(row[rpm]);
    car.speed = at(speed);
    car.throttle_pedal = at(throttle_pedal);
    car.throttle = row[coasting] != 0 ? ee::kZero : car.throttle_pedal;
    car.brake_pedal = at(brake_pedal);
    car.clutch = sim::exact::kClutchClosed;
    for (int wheel = 0; wheel < sim::exact::kWheels; ++wheel) {
        car.w[wheel].slip_ratio = at(first_slip + wheel);
        car.w[wheel].load = at(first_load + wheel);
    }
    return car;
}

Patterns gear_run(std::span<const std::uint32_t> row) {
    sim::exact::Car car = geared_car(row);
    sim::exact::GearSettings settings;
    settings.throttle_lower = static_cast<std::uint8_t>(row[raises] & 0xF);
    settings.coast_raise = static_cast<std::uint8_t>(row[raises] >> 4 & 0xF);
    settings.brake_raise = static_cast<std::uint8_t>(row[raises] >> 8 & 0xF);
    const unsigned held = sim::exact::gear_for_speed(car, car.speed);
    const int chosen = sim::exact::shift_auto(car, settings, row[kickdown] != 0);
    return {held, static_cast<std::uint32_t>(chosen), car.kickdown, car.kickdown_count};
}

std::string describe_gear(std::size_t output) {
    constexpr std::array<std::string_view, 4> kOutputs{
        "the gear held at the speed", "the gear chosen", "the kickdown", "the kickdown's count"};
    return describe_output(kOutputs, output);
}

// The whole gear step under every style of gearbox, a stepless one and an electric car's: the
// driver's requests of either way or none, in the lowest gear and the top one, the latch and the
// anti-hunting timer about their last tick, the kickdown's count a tick about its delay and its
// gears added to the top one, and the speeds at which a car counts as rolling, to the bit.
enum ChoiceOperand : std::size_t {
    choice_program,
    style,
    kind,
    electric,
    choice_gear,
    shift_request,
    reverse_request,
    lockout,
    antihunt,
    choice_kickdown,
    kickdown_count,
    request_mode,
    clutch,
    choice_speed,
    choice_throttle,
    choice_pedal,
    choice_brake,
    choice_rpm,
    kChoiceOperands,
};

constexpr std::uint32_t kStyles = 7;
constexpr std::array kKinds{sim::exact::kGearboxStepped, sim::exact::kGearboxStepless,
                            sim::exact::kGearboxSteplessManual};
constexpr std::array kClutches{sim::exact::kClutchClosed, sim::exact::kClutchClosed,
                               sim::exact::kClutchOpen, sim::exact::kClutchLaunching};

/// A speed at which the gearbox's choice turns over, to the bit, or anywhere.
F choice_speed_of(Operands& draw, const sim::Behaviour& behaviour) {
    const bool backward = draw.choice(2) == 0;
    const auto either_way = [&](F speed) { return backward ? -speed : speed; };
    switch (draw.choice(4)) {
    case 0:
        return either_way(sim::exact::kOneKmh(behaviour));
    case 1:
        return either_way(sim::exact::kFiveKmh(false));
    case 2:
        return draw.either_sign(0.01, 3);
    default:
        return draw.either_sign(0.1, 90);
    }
}

Patterns choice_operands(Operands& draw) {
    Patterns row(kChoiceOperands);
    row[choice_program] = draw.choice(kCarPrograms.size());
    const sim::Behaviour behaviour = sim::Behaviour::of(kCarPrograms[row[choice_program]]);
    row[style] = draw.choice(kStyles);
    row[kind] = draw.choice(4) == 0 ? 1 + draw.choice(2) : 0;
    row[electric] = draw.choice(4) == 0;
    // Reverse, first, the top gear or one between.
    const std::array<std::uint32_t, 4> gears{0, 1, 5, 2 + draw.choice(3)};
    row[choice_gear] = gears[draw.choice(gears.size())];
    row[shift_request] = draw.choice(3);  // back, none or on
    row[reverse_request] = draw.choice(4) == 0;
    row[lockout] = draw.choice(3) == 0 ? 0 : draw.choice(3);
    row[antihunt] = draw.choice(3);
    row[choice_kickdown] = draw.choice(4);
    const int delay = draw.choice(2) == 0 ? sim::exact::ticks(behaviour, 13, 11)
                                          : sim::exact::ticks(behaviour, 61, 51);
    row[kickdown_count] = static_cast<std::uint32_t>(delay - 2 + static_cast<int>(draw.choice(3)));
    row[request_mode] = draw.choice(3);
    row[clutch] = draw.choice(kClutches.size());
    row[choice_speed] = choice_speed_of(draw, behaviour).bits;
    row[choice_throttle] = draw.choice(3) == 0 ? 0 : draw.between(0.01, 1).bits;
    row[choice_pedal] = draw.choice(3) == 0 ? 0 : draw.between(0.01, 1).bits;
    row[choice_brake] = draw.choice(4) == 0 ? ee::kOne.bits : draw.between(0, 1).bits;
    row[choice_rpm] = 800 + draw.choice(7000);
    return row;
}

Patterns choice_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    sim::exact::Car car = sim::exact::bench_car(kCarPrograms[row[choice_program]]);
    car.p.d.kind = kKinds[row[kind]];
    car.electric = static_cast<std::uint8_t>(row[electric]);
    car.pedal_style = static_cast<std::uint8_t>(row[style]);
    car.gear = static_cast<std::int8_t>(row[choice_gear]);
    car.shift_req = static_cast<std::int8_t>(static_cast<int>(row[shift_request]) - 1);
    car.reverse_req = static_cast<std::int8_t>(row[reverse_request]);
    car.shift_lockout = static_cast<std::uint8_t>(row[lockout]);
    car.antihunt = static_cast<std::uint16_t>(row[antihunt]);
    car.kickdown = static_cast<std::uint8_t>(row[choice_kickdown]);
    car.kickdown_count = static_cast<std::uint8_t>(row[kickdown_count]);
    car.clutch = kClutches[row[clutch]];
    car.speed = at(choice_speed);
    car.throttle = at(choice_throttle);
    car.throttle_pedal = at(choice_pedal);
    car.brake_pedal = at(choice_brake);
    car.rpm = static_cast<std::int16_t>(row[choice_rpm]);
    sim::exact::GearSettings settings;
    settings.request_mode = static_cast<std::uint8_t>(row[request_mode]);
    sim::exact::gear_step(car, settings);
    return {static_cast<std::uint32_t>(car.gear),
            car.clutch,
            car.direction_held,
            car.shift_lockout,
            car.antihunt,
            car.kickdown,
            car.kickdown_count,
            car.kickdown_timer};
}

std::string describe_choice(std::size_t output) {
    constexpr std::array<std::string_view, 8> kOutputs{
        "the gear",      "the clutch",   "the direction held",   "the latch",
        "the anti-hunt", "the kickdown", "the kickdown's count", "the kickdown's timer"};
    return describe_output(kOutputs, output);
}

}  // namespace

const BitSite kGearbox{"gearbox", describe_gear, gear_operands, gear_run, 65536};
const BitSite kGearChoice{"gear_choice", describe_choice, choice_operands, choice_run, 16384};

}  // namespace trov::test
