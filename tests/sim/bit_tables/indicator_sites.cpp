// The understeer and oversteer that the driving aids and the computer's drivers read. A race
// crosses each of their limits at a pull it never meets again, so rows put the sideways pull on a
// fifth of the grip, the yaw rate on the rate the steering asks for, or the speed on the PAL
// program's 25 km/h, to the bit or a unit either side, and drive hard enough past the slip angle's
// threshold that the oversteer is held at one.

#include <array>
#include <string>

#include "core/ee/maths.h"
#include "sim/car/arithmetic.h"
#include "sim/car/control/indicators.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;
using sim::exact::Car;

namespace {

enum IndicatorOperand : std::size_t {
    program,
    computer,
    speed,
    lat_speed,
    steer,
    yaw_rate,
    yaw_accel,
    lat_accel,
    wheelbase,
    grip,
    rear_left_slip,
    rear_right_slip,
    slip_slow,
    slip_fast,
    gain_slow,
    gain_fast,
    kIndicatorOperands,
};

constexpr std::array kPrograms{sim::Program::ntsc_u, sim::Program::pal, sim::Program::vexlin1,
                               sim::Program::vexlin4};

Car indicating_car(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    Car car = sim::exact::bench_car(kPrograms[row[program]]);
    car.control = row[computer] != 0 ? sim::exact::kControlAi : sim::exact::kControlPad;
    car.speed = at(speed);
    car.lat_speed = at(lat_speed);
    car.steer_cmd = at(steer);
    car.yaw_rate = at(yaw_rate);
    car.yaw_accel = at(yaw_accel);
    car.a_y = at(lat_accel);
    car.p.wheelbase = at(wheelbase);
    car.p.tire[0].grip = at(grip);
    car.t[2].slip_angle = at(rear_left_slip);
    car.t[3].slip_angle = at(rear_right_slip);
    return car;
}

sim::exact::AidInputs inputs_of(std::span<const std::uint32_t> row) {
    sim::exact::AidInputs inputs;
    inputs.slip_angle_slow = static_cast<std::uint8_t>(row[slip_slow]);
    inputs.slip_angle_fast = static_cast<std::uint8_t>(row[slip_fast]);
    inputs.oversteer_gain_slow = static_cast<std::uint8_t>(row[gain_slow]);
    inputs.oversteer_gain_fast = static_cast<std::uint8_t>(row[gain_fast]);
    return inputs;
}

Patterns indicators_run(std::span<const std::uint32_t> row) {
    Car car = indicating_car(row);
    sim::exact::steer_indicators(car, inputs_of(row));
    return {car.understeer.bits, car.oversteer.bits};
}

/// The pattern of `value`, or one a unit either side of it.
std::uint32_t near(Operands& draw, F value) {
    return value.bits - 1 + draw.choice(3);
}

/// A sideways pull whose share of the four tyres' grip comes to a fifth to the bit, if one does.
void pull_on_a_fifth(Operands& draw, Patterns& row) {
    const Car car = indicating_car(row);
    const F fifth = car.behaviour.constant(0x3E4CCCCD, 0x3E4CCCCC);
    const F grips =
        ((car.p.tire[0].grip + car.p.tire[0].grip) + car.p.tire[0].grip) + car.p.tire[0].grip;
    const F guess = fifth * grips;
    for (int unit = -4; unit <= 4; ++unit) {
        const F pull = ee::bits(guess.bits + static_cast<std::uint32_t>(unit));
        if ((pull / grips).bits == fifth.bits) {
            row[lat_accel] = near(draw, pull);
            return;
        }
    }
}

/// A yaw rate the steering asks for to the bit, with no yaw acceleration to add to it.
void yaw_as_asked(Operands& draw, Patterns& row) {
    const Car car = indicating_car(row);
    const F wanted = (car.speed * ee::sin_uncached(ee::abs(car.steer_cmd))) / car.p.wheelbase;
    row[yaw_accel] = 0;
    row[yaw_rate] = near(draw, ee::sign_bit(car.steer_cmd) ? -wanted : wanted);
}

/// A computer's car in the PAL program, the only one whose oversteer has a least speed, at a speed
/// along the car whose length with no speed across comes to 25 km/h to the bit.
void speed_on_least(Operands& draw, Patterns& row) {
    row[program] = 1;
    row[computer] = 1;
    const F least = ee::bits(0x40DE38E4);
    row[lat_speed] = 0;
    for (int unit = -4; unit <= 4; ++unit) {
        const F along = ee::bits(least.bits + static_cast<std::uint32_t>(unit));
        if (sim::exact::planar_length(along, ee::kZero).bits == least.bits) {
            row[speed] = near(draw, along);
            return;
        }
    }
}

Patterns indicators_operands(Operands& draw) {
    Patterns row(kIndicatorOperands);
    row[program] = draw.choice(kPrograms.size());
    row[computer] = draw.choice(2);
    row[speed] = draw.choice(16) == 0 ? draw.either_sign(0.1, 5).bits : draw.between(0.1, 80).bits;
    row[lat_speed] = draw.either_sign(0.01, 8).bits;
    row[steer] = draw.either_sign(0.001, 0.6).bits;
    row[yaw_rate] = draw.either_sign(0.001, 2).bits;
    row[yaw_accel] = draw.either_sign(0.01, 8).bits;
    row[lat_accel] = draw.either_sign(0.01, 20).bits;
    row[wheelbase] = draw.between(2.2, 3).bits;
    row[grip] = draw.between(0.8, 2.5).bits;
    row[rear_left_slip] = draw.either_sign(0.001, 0.5).bits;
    row[rear_right_slip] = draw.either_sign(0.001, 0.5).bits;
    row[slip_slow] = draw.choice(20);
    row[slip_fast] = draw.choice(20);
    row[gain_slow] = draw.choice(256);
    row[gain_fast] = draw.choice(256);
    switch (draw.choice(6)) {
    case 0:
        pull_on_a_fifth(draw, row);
        break;
    case 1:
        yaw_as_asked(draw, row);
        break;
    case 2:
        speed_on_least(draw, row);
        break;
    default:
        break;
    }
    return row;
}

std::string describe_indicators(std::size_t output) {
    return output == 0 ? "the understeer" : "the oversteer";
}

}  // namespace

const BitSite kSteerIndicators{"steer_indicators", describe_indicators, indicators_operands,
                               indicators_run, 16384};

}  // namespace trov::test
