// The side force that holds a nearly standing wheel. A race passes each of its three speed limits
// at a speed it never meets again, so most rows put the rim's speed, the hub's slip along the wheel
// or its speed across the wheel on a limit to the bit, or a unit either side of it.
//
// The body's pitch, roll and heave under every force the wheels and tyres put on it. A race keeps
// the body well inside its 45 degrees, so rows land the pitch or the roll on that stop to the bit,
// a unit either side of it, or swing the rate past a quarter turn a second; others hold the car
// in its pit box, the jacks turning it a step short of, on or past its pit heading.

#include <array>
#include <string>

#include "core/ee/maths.h"
#include "sim/car/angles.h"
#include "sim/car/chassis/attitude.h"
#include "sim/car/chassis/motion.h"
#include "sim/car/tyre/slip.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;

namespace {

/// The limits as the two rounding rules give them: 2, 4 and 5 km/h.
constexpr std::array<std::uint32_t, 2> kTwoKmh{0x3F0E38E4, 0x3F0E38E3};
constexpr std::array<std::uint32_t, 2> kFourKmh{0x3F8E38E4, 0x3F8E38E3};
constexpr std::array<std::uint32_t, 2> kFiveKmh{0x3FB1C71D, 0x3FB1C71B};

enum HoldOperand : std::size_t {
    late,
    peak_force,
    rim_speed,
    hub_vx,
    hub_vy,
    steer_cos,
    steer_sin,
    kHoldOperands,
};

/// A limit's pattern, a unit either side of it, of either sign.
F on_limit(Operands& draw, std::uint32_t limit) {
    const std::uint32_t pattern = limit - 1 + draw.choice(3);
    return draw.choice(2) == 0 ? ee::bits(pattern) : -ee::bits(pattern);
}

/// A hub's speed along the car whose slip past the rim comes to `slip` to the bit, if one near
/// the sum does.
bool slip_to_the_bit(Patterns& row, F slip) {
    const F rim = ee::bits(row[rim_speed]);
    const F guess = rim + slip;
    for (int step = -4; step <= 4; ++step) {
        const F hub = ee::bits(guess.bits + static_cast<std::uint32_t>(step));
        if ((hub - rim).bits == slip.bits) {
            row[hub_vx] = hub.bits;
            return true;
        }
    }
    return false;
}

sim::exact::Wheel wheel_of(std::span<const std::uint32_t> row) {
    sim::exact::Wheel w{};
    w.peak_force = ee::bits(row[peak_force]);
    w.rim_speed = ee::bits(row[rim_speed]);
    w.hub_vx = ee::bits(row[hub_vx]);
    w.hub_vy = ee::bits(row[hub_vy]);
    return w;
}

sim::exact::TireForce steer_of(std::span<const std::uint32_t> row) {
    sim::exact::TireForce t{};
    t.steer_cos = ee::bits(row[steer_cos]);
    t.steer_sin = ee::bits(row[steer_sin]);
    return t;
}

/// A hub's speed across the car for which its speed across the wheel comes to `across` to the
/// bit, if one near it does: even straight ahead, one times a speed can come out a unit short.
void across_to_the_bit(Patterns& row, F across) {
    const F guess = across;
    for (int step = -4; step <= 4; ++step) {
        row[hub_vy] = guess.bits + static_cast<std::uint32_t>(step);
        if (sim::exact::speed_across_wheel(wheel_of(row), steer_of(row)).bits == across.bits) {
            return;
        }
    }
    row[hub_vy] = guess.bits;
}

Patterns hold_operands(Operands& draw) {
    Patterns row(kHoldOperands);
    row[late] = draw.choice(2);
    row[peak_force] = draw.choice(16) == 0 ? 0 : draw.between(200, 6000).bits;
    row[rim_speed] = draw.either_sign(0.01, 1.6).bits;
    row[hub_vx] = (ee::bits(row[rim_speed]) + draw.either_sign(0.001, 0.6)).bits;
    row[hub_vy] = draw.either_sign(0.001, 1.2).bits;
    const bool straight = draw.choice(2) == 0;
    const F steer = draw.either_sign(0.001, 0.6);
    row[steer_cos] = straight ? ee::kOne.bits : ee::cos(steer).bits;
    row[steer_sin] = straight ? 0 : ee::sin(steer).bits;
    switch (draw.choice(4)) {
    case 0:
        row[rim_speed] = on_limit(draw, kFiveKmh[row[late]]).bits;
        break;
    case 1: {
        const F slip = on_limit(draw, kTwoKmh[row[late]]);
        if (!slip_to_the_bit(row, slip)) {
            row[hub_vx] = (ee::bits(row[rim_speed]) + slip).bits;
        }
        break;
    }
    case 2:
        across_to_the_bit(row, on_limit(draw, kFourKmh[row[late]]));
        break;
    default:
        break;
    }
    return row;
}

Patterns hold_run(std::span<const std::uint32_t> row) {
    return {sim::exact::low_speed_hold(wheel_of(row), steer_of(row), row[late] != 0).bits};
}

std::string describe_hold(std::size_t) {
    return "the holding force";
}

enum AttitudeOperand : std::size_t {
    body_program,
    time_scale,
    heading,
    pitch,
    pitch_rate,
    roll,
    roll_rate,
    inv_sprung_mass,
    dist_front,
    dist_rear,
    hold,
    height,
    pit_heading,
    first_axle,
    kPerAxle = 4,  // pitch lever, roll lever, pitch of the tyre's force, tyre width
    first_wheel = first_axle + kPerAxle * sim::exact::kAxles,
    kPerWheel = 5,  // body force, damper force, drive and brake force, the steer's cosine
    kAttitudeOperands = first_wheel + kPerWheel * sim::exact::kWheels,
};

std::size_t axle_operand(int axle, int which) {
    return first_axle + kPerAxle * static_cast<std::size_t>(axle) + static_cast<std::size_t>(which);
}

std::size_t wheel_operand(int wheel, int which) {
    return first_wheel + kPerWheel * static_cast<std::size_t>(wheel) +
           static_cast<std::size_t>(which);
}

sim::exact::Car body_of(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    sim::exact::Car car = sim::exact::bench_car(kCarPrograms[row[body_program]]);
    car.dt = car.dt * at(time_scale);
    car.heading = at(heading);
    car.pitch = at(pitch);
    car.pitch_rate = at(pitch_rate);
    car.roll = at(roll);
    car.roll_rate = at(roll_rate);
    car.hold = static_cast<std::int32_t>(row[hold]);
    car.pos.z = at(height);
    sim::exact::Params& p = car.p;
    p.inv_sprung_mass = at(inv_sprung_mass);
    p.dist_front = at(dist_front);
    p.dist_rear = at(dist_rear);
    for (int axle = 0; axle < sim::exact::kAxles; ++axle) {
        p.pitch_lever[axle] = at(axle_operand(axle, 0));
        p.roll_lever[axle] = at(axle_operand(axle, 1));
        p.pitch_tire[axle] = at(axle_operand(axle, 2));
        p.width[axle] = at(axle_operand(axle, 3));
    }
    for (int i = 0; i < sim::exact::kWheels; ++i) {
        car.body_force[i] = at(wheel_operand(i, 0));
        car.w[i].damper_f = at(wheel_operand(i, 1));
        car.w[i].fx_drive = at(wheel_operand(i, 2));
        car.w[i].fx_brake = at(wheel_operand(i, 3));
        car.t[i].steer_cos = at(wheel_operand(i, 4));
    }
    return car;
}

Patterns attitude_run(std::span<const std::uint32_t> row) {
    sim::exact::Car car = body_of(row);
    sim::exact::attitude(car, ee::bits(row[pit_heading]));
    return {car.pitch.bits,     car.pitch_rate.bits, car.roll.bits,  car.roll_rate.bits,
            car.heave_acc.bits, car.vel.x.bits,      car.vel.y.bits, car.vel.z.bits,
            car.up.x.bits,      car.up.y.bits,       car.up.z.bits,  car.heading.bits,
            car.pos.z.bits};
}

/// Starts the pitch (`angle` = pitch) or the roll at a start that lands it on the 45-degree stop to
/// the bit, short of being held there, if one does; the stop's pattern is where a swing far past it
/// is held.
bool lands_on_stop(Patterns& row, std::size_t angle, std::size_t output) {
    row[angle] = (row[angle] & ee::kSignBit) | sim::exact::f(1.5).bits;
    const F stop = ee::bits(attitude_run(row)[output]);
    row[angle] = 0;
    const F swung = ee::bits(attitude_run(row)[output]);
    const F guess = stop - swung;
    for (int step = -8; step <= 8; ++step) {
        row[angle] = guess.bits + static_cast<std::uint32_t>(step);
        const Patterns out = attitude_run(row);
        if (out[output] == stop.bits && out[output + 1] != 0) {
            return true;
        }
    }
    return false;
}

/// A car held in its pit box: the hold's count, a height that the box catches or not, and a pit
/// heading whose difference from the car's comes to the jacks' step a tick to the bit (either way,
/// and a unit either side) where one near it does, or lies anywhere.
void held_in_box(Operands& draw, Patterns& row) {
    row[hold] = 1 + draw.choice(300);
    row[height] = draw.choice(8) == 0 ? draw.between(0.31, 2).bits : draw.between(-0.5, 0.29).bits;
    const auto behaviour = sim::Behaviour::of(kCarPrograms[row[body_program]]);
    const F turn_rate = behaviour.constant(0x3F060A92, 0x3F060A90);
    const F whole_step = sim::exact::step_seconds(behaviour);
    if (draw.choice(4) == 0) {
        // A time scale whose tick times the turn rate comes out apart in the two orders.
        for (int attempt = 0; attempt < 20000; ++attempt) {
            const F dt = whole_step * ee::bits(row[time_scale]);
            if ((dt * turn_rate).bits != (turn_rate * dt).bits) {
                break;
            }
            row[time_scale] = draw.between(0.8, 1.25).bits;
        }
    }
    const F step = (whole_step * ee::bits(row[time_scale])) * turn_rate;
    if (draw.choice(3) == 0) {
        // Within a step of a half turn, where the pit heading lies on the far side of the wrap.
        const F short_of = draw.between(0.0001, 0.008);
        row[heading] = (draw.choice(2) == 0 ? ee::kPi - short_of : short_of - ee::kPi).bits;
    }
    const F from = ee::bits(row[heading]);
    if (draw.choice(3) == 0) {
        row[pit_heading] = (from + draw.either_sign(0.001, 0.5)).bits;
        return;
    }
    const F wanted = draw.choice(2) == 0 ? step : -step;
    const sim::Program wrap = behaviour.follows(sim::Rule::angle_wrap);
    const F guess = sim::exact::angle_wrap(from + wanted, wrap);
    for (int unit = -4; unit <= 4; ++unit) {
        row[pit_heading] = guess.bits + static_cast<std::uint32_t>(unit);
        if (sim::exact::angle_diff(ee::bits(row[pit_heading]), from, wrap).bits == wanted.bits) {
            break;
        }
    }
    row[pit_heading] += draw.choice(3) - 1;
}

Patterns attitude_operands(Operands& draw) {
    Patterns row(kAttitudeOperands);
    row[body_program] = draw.choice(kCarPrograms.size());
    row[time_scale] = draw.time_scale().bits;
    row[heading] = draw.either_sign(0.001, 3.1).bits;
    row[pitch] = draw.either_sign(0.0001, 0.7).bits;
    // Half the rows start still, where the tick's whole swing shows in the rates' last bits.
    const bool still = draw.choice(2) == 0;
    row[pitch_rate] = still ? 0 : draw.either_sign(0.001, 2).bits;
    row[roll] = draw.either_sign(0.0001, 0.7).bits;
    row[roll_rate] = still ? 0 : draw.either_sign(0.001, 2).bits;
    row[inv_sprung_mass] = draw.between(0.0004, 0.002).bits;
    row[dist_front] = draw.between(0.9, 1.6).bits;
    row[dist_rear] = draw.between(0.9, 1.6).bits;
    for (int axle = 0; axle < sim::exact::kAxles; ++axle) {
        row[axle_operand(axle, 0)] = draw.between(0.0001, 0.002).bits;
        row[axle_operand(axle, 1)] = draw.between(0.0001, 0.003).bits;
        row[axle_operand(axle, 2)] = draw.between(0.00001, 0.003).bits;
        row[axle_operand(axle, 3)] = draw.between(0.15, 0.35).bits;
    }
    // Now and then forces that would swing the rates past a quarter turn a second in a tick, or
    // none on the body, where the tyres' pitching shows alone.
    const std::uint32_t forces = draw.choice(8);
    const double strength = forces == 0 ? 400000 : forces == 1 ? 0 : 6000;
    for (int i = 0; i < sim::exact::kWheels; ++i) {
        row[wheel_operand(i, 0)] = strength == 0 ? 0 : draw.either_sign(1, strength).bits;
        row[wheel_operand(i, 1)] = strength == 0 ? 0 : draw.either_sign(1, strength / 4).bits;
        row[wheel_operand(i, 2)] = draw.choice(2) == 0 ? 0 : draw.between(1, 6000).bits;
        row[wheel_operand(i, 3)] = draw.choice(2) == 0 ? 0 : (-draw.between(1, 6000)).bits;
        row[wheel_operand(i, 4)] = draw.between(0.8, 1).bits;
    }
    const std::uint32_t kind = draw.choice(8);
    if (kind >= 5) {
        held_in_box(draw, row);
        return row;
    }
    if (kind != 0 && kind < 3 && lands_on_stop(row, kind == 1 ? pitch : roll, kind == 1 ? 0 : 2)) {
        const std::uint32_t offset = draw.choice(3);
        if (offset != 0) {
            row[kind == 1 ? pitch : roll] += offset == 1 ? 1 : -1;
        }
    }
    return row;
}

std::string describe_attitude(std::size_t output) {
    constexpr std::array<const char*, 13> kFields{
        "the pitch",   "the pitch rate", "the roll",    "the roll rate",   "the heave",
        "the speed x", "the speed y",    "the speed z", "the body's up x", "up y",
        "up z",        "the heading",    "the height"};
    return kFields[output];
}

}  // namespace

const BitSite kLowSpeedHold{"low_speed_hold", describe_hold, hold_operands, hold_run, 16384};
const BitSite kBodyAttitude{"body_attitude", describe_attitude, attitude_operands, attitude_run,
                            16384};

}  // namespace trov::test
