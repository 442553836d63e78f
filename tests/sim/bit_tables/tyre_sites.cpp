// The mud flaps, a damped spring on each wheel that wind and gravel kick at random. A race draws
// few distinct kicks, so most rows put the first wheel's kick on its chance, product against
// threshold to the bit (some in one order of the product only), or a unit either side, or land
// its flap on the stop.

#include <array>
#include <string>

#include "sim/car/tyre/flaps.h"
#include "sim/car/tyre/grip.h"
#include "sim/car/tyre/slip.h"
#include "sim/car/tyre/wear.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;
using sim::exact::Car;
using sim::exact::kWheels;

namespace {

/// The chances of a kick that the flaps' code holds, in the order of the draws.
constexpr F kWindChance = ee::bits(0x3CA3D70A);
constexpr F kGravelChance = ee::bits(0x3D23D70A);
/// A surface whose tyre record throws gravel in the bench car.
constexpr std::uint8_t kGravel = 5;

enum FlapOperand : std::size_t {
    program,
    random_state,
    along,
    first_wheel,
    kPerWheel = 6,
    kFlapOperands = first_wheel + kPerWheel * kWheels,
};

enum WheelOperand : std::size_t { flap, flap_speed, hub_vx, load, rim_speed, surface };

std::size_t at(int wheel, WheelOperand operand) {
    return first_wheel + kPerWheel * static_cast<std::size_t>(wheel) + operand;
}

Car flapping_car(std::span<const std::uint32_t> row) {
    Car car = sim::exact::bench_car(kCarPrograms[row[program]]);
    car.p.tire_index[kGravel] = 1;
    car.p.tire_index[sim::exact::kSurfaceClasses + kGravel] = 1;
    car.a_x = ee::bits(row[along]);
    for (int i = 0; i < kWheels; ++i) {
        sim::exact::Wheel& w = car.w[i];
        w.flap = ee::bits(row[at(i, flap)]);
        w.flap_v = ee::bits(row[at(i, flap_speed)]);
        w.hub_vx = ee::bits(row[at(i, hub_vx)]);
        w.load = ee::bits(row[at(i, load)]);
        w.rim_speed = ee::bits(row[at(i, rim_speed)]);
        w.surface = static_cast<std::uint8_t>(row[at(i, surface)]);
    }
    return car;
}

Patterns flaps_run(std::span<const std::uint32_t> row) {
    Car car = flapping_car(row);
    Vu0Random random{row[random_state]};
    sim::exact::flaps(car, random);
    Patterns out;
    for (const sim::exact::Wheel& w : car.w) {
        out.push_back(w.flap.bits);
        out.push_back(w.flap_v.bits);
    }
    out.push_back(random.state);
    return out;
}

/// The first wheel's flap for which the draw `draw` (0 the wind's, 1 the gravel's) times the room
/// the flap leaves comes to `chance` to the bit, if some flap near the quotient gives it. With
/// `one_order`, only a flap whose product the other way round misses the chance will do.
bool flap_on_chance(Patterns& row, int draw, F chance, bool one_order = false) {
    Vu0Random random{row[random_state]};
    F value = ee::from_host(random.next());
    if (draw == 1) {
        value = ee::from_host(random.next());
    }
    const bool behind = ee::sign_bit(ee::bits(row[at(0, hub_vx)])) && draw == 0;
    const double room = ee::to_host(chance) / ee::to_host(value);
    if (!(room > 0.01 && room < 1.99)) {
        return false;
    }
    const F guess = sim::exact::f(behind ? room - 1 : 1 - room);
    const int steps = one_order ? 4 : 64;
    for (int step = -steps; step <= steps; ++step) {
        const F candidate = ee::bits(guess.bits + static_cast<std::uint32_t>(step));
        const F left = behind ? ee::kOne + candidate : ee::kOne - candidate;
        if ((value * left).bits == chance.bits &&
            !(one_order && (left * value).bits == chance.bits)) {
            row[at(0, flap)] = candidate.bits;
            return true;
        }
    }
    return false;
}

/// Where the first wheel's flap lands from `start`, and whether the stop held it there.
struct Landing {
    F flap;
    bool held;
};

/// Swings the flaps of one row's car from their own start but the first wheel's, again and again.
class FlapTrial {
public:
    explicit FlapTrial(std::span<const std::uint32_t> row) : row_(row), car_(flapping_car(row)) {}

    Landing landing(F start) {
        for (int i = 0; i < kWheels; ++i) {
            car_.w[i].flap = ee::bits(row_[at(i, flap)]);
            car_.w[i].flap_v = ee::bits(row_[at(i, flap_speed)]);
        }
        car_.w[0].flap = start;
        Vu0Random random{row_[random_state]};
        sim::exact::flaps(car_, random);
        return {car_.w[0].flap, is_zero(car_.w[0].flap_v)};
    }

private:
    std::span<const std::uint32_t> row_;
    Car car_;
};

/// The first wheel's flap for which the step lands it on the stop at +1 or -1 to the bit, short of
/// being held there. The landing grows with the start, so halving finds the start near it.
bool flap_on_stop(Patterns& row) {
    const bool upper = !ee::sign_bit(ee::bits(row[at(0, flap_speed)]));
    const F stop = upper ? ee::kOne : -ee::kOne;
    FlapTrial trial(row);
    const auto beyond = [&](F start) {
        const Landing landed = trial.landing(start);
        return landed.held || (upper ? landed.flap > stop : landed.flap < stop);
    };
    double short_of = -ee::to_host(stop);
    double past = ee::to_host(stop);
    if (beyond(sim::exact::f(short_of)) || !beyond(sim::exact::f(past))) {
        return false;
    }
    for (int round = 0; round < 48; ++round) {
        const double middle = (short_of + past) / 2;
        (beyond(sim::exact::f(middle)) ? past : short_of) = middle;
    }
    const F near = sim::exact::f(short_of);
    for (int step = -8; step <= 8; ++step) {
        const F start = ee::bits(near.bits + static_cast<std::uint32_t>(step));
        const Landing landed = trial.landing(start);
        if (landed.flap.bits == stop.bits && !landed.held) {
            row[at(0, flap)] = start.bits;
            return true;
        }
    }
    return false;
}

/// Gives the first wheel a kick it cannot miss, with its flap and its speed so slight that the kick
/// outweighs the spring, and draws `kicker`, the speed the kick scales, until the kick's product
/// comes out apart in its two orders (about one pair in 1,300).
void kick_in_one_order(Operands& draw, Patterns& row, WheelOperand kicker, F scale) {
    // The generator's next two draws lie below 2^-8 and 2^-6, under either chance for any room.
    row[random_state] = 0x3F800000 | (draw.choice(1u << 23) & 0x403FFF);
    row[at(0, flap)] = draw.either_sign(0.001, 0.01).bits;
    row[at(0, flap_speed)] = draw.either_sign(0.01, 0.1).bits;
    row[at(0, hub_vx)] = draw.between(1, 60).bits;
    row[at(0, load)] = draw.between(500, 6000).bits;
    row[at(0, surface)] = kGravel;
    const F room = (ee::kOne - ee::bits(row[at(0, flap)])) * scale;
    for (int attempt = 0; attempt < 40000; ++attempt) {
        const F speed = draw.between(1, 60);
        row[at(0, kicker)] = speed.bits;
        if ((room * speed).bits != (speed * room).bits) {
            return;
        }
    }
}

/// Moves the first wheel's flap a unit either way, or leaves it.
void maybe_a_unit_off(Operands& draw, Patterns& row) {
    const std::uint32_t offset = draw.choice(3);
    if (offset != 0 && row[at(0, flap)] != 0) {
        row[at(0, flap)] += offset == 1 ? 1 : -1;
    }
}

Patterns flaps_operands(Operands& draw) {
    Patterns row(kFlapOperands);
    row[program] = draw.choice(kCarPrograms.size());
    row[along] = draw.either_sign(0.1, 12).bits;
    const auto fill = [&] {
        row[random_state] = 0x3F800000 | (draw.choice(1u << 23));
        for (int i = 0; i < kWheels; ++i) {
            row[at(i, flap)] = draw.either_sign(0.001, 0.999).bits;
            row[at(i, flap_speed)] = draw.either_sign(0.01, 40).bits;
            row[at(i, hub_vx)] = draw.either_sign(0.1, 60).bits;
            row[at(i, load)] = draw.choice(6) == 0 ? 0 : draw.between(500, 6000).bits;
            row[at(i, rim_speed)] = draw.either_sign(0.1, 60).bits;
            row[at(i, surface)] = draw.choice(2) == 0 ? kGravel : 0;
        }
    };
    fill();
    // A row in 128 searches long for a pair that only one order of the product puts on the chance.
    const std::uint32_t kind = draw.choice(128) == 0 ? 4 : draw.choice(4);
    if (kind == 0) {
        return row;
    }
    if (draw.choice(32) == 0) {
        const bool wind = draw.choice(2) == 0;
        kick_in_one_order(draw, row, wind ? hub_vx : rim_speed, wind ? F(5) : F(20));
        return row;
    }
    if (kind == 4) {
        // The multiplier gives the two orders of a product apart for about one pair in 1,400: new
        // draws of the generator alone until the wind's product is on the chance one way only.
        for (int attempt = 0; attempt < 40000; ++attempt) {
            row[random_state] = 0x3F800000 | (draw.choice(1u << 23));
            if (flap_on_chance(row, 0, kWindChance, true)) {
                return row;
            }
        }
        return row;
    }
    for (int attempt = 0; attempt < 32; ++attempt) {
        if (kind == 2) {
            // The gravel's draw comes only for a wheel that rolls forward on gravel under load.
            row[at(0, surface)] = kGravel;
            row[at(0, hub_vx)] &= ~ee::kSignBit;
            row[at(0, load)] = draw.between(500, 6000).bits;
        }
        if (kind == 3 ? flap_on_stop(row)
                      : flap_on_chance(row, static_cast<int>(kind) - 1,
                                       kind == 1 ? kWindChance : kGravelChance)) {
            maybe_a_unit_off(draw, row);
            return row;
        }
        fill();
    }
    return row;
}

std::string describe_flaps(std::size_t output) {
    if (output == 2 * kWheels) {
        return "the generator's state";
    }
    return "wheel " + std::to_string(output / 2) + (output % 2 == 0 ? "'s flap" : "'s flap speed");
}

// The brakes' heat: each braked wheel heats by its effort times its speed, and every wheel cools
// with its speed. Rows hold the heat near the top and the bottom of its range, cold brakes left
// alone, and cooling figures of either sign, which decide whether a cold brake is skipped.
enum BrakeOperand : std::size_t {
    brake_program,
    brake_scale,
    heat_gain,
    cool_gain,
    cool_speed,
    cool_offset,
    front_torque,
    rear_torque,
    front_radius,
    rear_radius,
    first_brake,
    kPerBrake = 3,  // the brake, the rim's speed, the heat
    kBrakeOperands = first_brake + kPerBrake * kWheels,
};

std::size_t brake_at(int wheel, int which) {
    return first_brake + kPerBrake * static_cast<std::size_t>(wheel) +
           static_cast<std::size_t>(which);
}

/// A cooling figure, now and then negative or a zero of either sign.
std::uint32_t cooling(Operands& draw, double low, double high) {
    switch (draw.choice(8)) {
    case 0:
        return (-draw.between(low, high)).bits;
    case 1:
        return draw.choice(2) == 0 ? 0 : ee::kSignBit;
    default:
        return draw.between(low, high).bits;
    }
}

Patterns brake_operands(Operands& draw) {
    Patterns row(kBrakeOperands);
    row[brake_program] = draw.choice(kCarPrograms.size());
    row[brake_scale] = draw.choice(16) == 0 ? (-ee::kOne).bits : draw.time_scale().bits;
    row[heat_gain] = draw.between(1e-6, 4e-4).bits;
    row[cool_gain] = cooling(draw, 1e-4, 0.05);
    row[cool_speed] = cooling(draw, 1, 30);
    row[cool_offset] = cooling(draw, 0.01, 0.5);
    row[front_torque] = draw.between(300, 4000).bits;
    row[rear_torque] = draw.between(300, 4000).bits;
    row[front_radius] = draw.between(0.25, 0.4).bits;
    row[rear_radius] = draw.between(0.25, 0.4).bits;
    for (int i = 0; i < kWheels; ++i) {
        const std::uint32_t braked = draw.choice(4);
        row[brake_at(i, 0)] = braked == 0   ? 0
                              : braked == 1 ? ee::kOne.bits
                                            : draw.between(0.01, 1).bits;
        row[brake_at(i, 1)] = draw.choice(8) == 0 ? 0 : draw.either_sign(0.1, 80).bits;
        const std::uint32_t heat = draw.choice(4);
        row[brake_at(i, 2)] = heat == 0   ? 0
                              : heat == 1 ? draw.between(0.97, 1).bits
                                          : draw.between(0.0001, 0.03 + 0.97 * (heat - 2)).bits;
    }
    return row;
}

Patterns brake_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    Car car = sim::exact::bench_car(kCarPrograms[row[brake_program]]);
    car.dt = car.dt * at(brake_scale);
    car.p.brake_torque = {at(front_torque), at(rear_torque)};
    car.p.tire_radius = {at(front_radius), at(rear_radius)};
    for (int i = 0; i < kWheels; ++i) {
        car.w[i].brake = at(brake_at(i, 0));
        car.w[i].rim_speed = at(brake_at(i, 1));
        car.w[i].brake_heat = at(brake_at(i, 2));
    }
    sim::exact::brake_heat(car, {.heat_gain = at(heat_gain),
                                 .cool_gain = at(cool_gain),
                                 .cool_speed = at(cool_speed),
                                 .cool_offset = at(cool_offset)});
    Patterns out;
    for (const sim::exact::Wheel& w : car.w) {
        out.push_back(w.brake_heat.bits);
    }
    return out;
}

std::string describe_brake(std::size_t output) {
    return "wheel " + std::to_string(output) + "'s brake heat";
}

// The slip speeds a race derives once from a car's slip bytes, and the extra grip a class of
// computer's car is given: both multiply a byte by a constant, where a few bytes' products come
// out apart in the two orders. Rows draw every byte.
enum SlipByteOperand : std::size_t { fade_kmh, gain_kmh, gain_base, kSlipByteOperands = 6 };

Patterns slip_bytes_operands(Operands& draw) {
    Patterns row(kSlipByteOperands);
    for (std::uint32_t& byte : row) {
        byte = draw.choice(256);
    }
    return row;
}

Patterns slip_bytes_run(std::span<const std::uint32_t> row) {
    sim::exact::Statics statics;
    for (int reference = 0; reference < 2; ++reference) {
        const auto at = [&](std::size_t operand) {
            return static_cast<std::uint8_t>(
                row[2 * operand + static_cast<std::size_t>(reference)]);
        };
        statics.slip_fade_kmh[reference] = at(fade_kmh);
        statics.slip_gain_kmh[reference] = at(gain_kmh);
        statics.slip_gain_base[reference] = at(gain_base);
    }
    sim::exact::derive_slip_speeds(statics);
    Patterns out;
    for (const auto& late : statics.slip_speeds) {
        for (const sim::exact::SlipSpeeds& speeds : late) {
            out.insert(out.end(), {speeds.fade_speed.bits, speeds.full_speed.bits, speeds.base.bits,
                                   speeds.rest.bits});
        }
    }
    return out;
}

std::string describe_slip_bytes(std::size_t output) {
    constexpr std::array<const char*, 4> kFields{"fade speed", "full speed", "base", "rest"};
    return std::string(output < 8 ? "early " : "late ") +
           (output % 8 < 4 ? "braking " : "driving ") + kFields[output % 4];
}

enum ClassGripOperand : std::size_t {
    class_program,
    drive_class,
    percent,
    first_grip_wheel,
    kClassGripOperands = first_grip_wheel + 2 * kWheels,
};

Patterns class_grip_operands(Operands& draw) {
    Patterns row(kClassGripOperands);
    row[class_program] = draw.choice(kCarPrograms.size());
    row[drive_class] = draw.choice(8);
    row[percent] = draw.choice(256);
    for (int i = 0; i < kWheels; ++i) {
        row[first_grip_wheel + 2 * static_cast<std::size_t>(i)] = draw.between(0.01, 1).bits;
        row[first_grip_wheel + 2 * static_cast<std::size_t>(i) + 1] = draw.between(0.5, 1.5).bits;
    }
    return row;
}

Patterns class_grip_run(std::span<const std::uint32_t> row) {
    Car car = sim::exact::bench_car(kCarPrograms[row[class_program]]);
    car.control = sim::exact::kControlAi;
    car.p.drive_class = static_cast<std::uint8_t>(row[drive_class]);
    sim::exact::GripTable table{};
    table[car.p.drive_class & 3] = static_cast<std::int8_t>(row[percent]);
    for (int i = 0; i < kWheels; ++i) {
        car.w[i].slip_fade = ee::bits(row[first_grip_wheel + 2 * static_cast<std::size_t>(i)]);
        car.w[i].circle = ee::bits(row[first_grip_wheel + 2 * static_cast<std::size_t>(i) + 1]);
    }
    sim::exact::class_grip_scale(car, table);
    Patterns out;
    for (const sim::exact::Wheel& w : car.w) {
        out.push_back(w.slip_fade.bits);
        out.push_back(w.circle.bits);
    }
    return out;
}

std::string describe_class_grip(std::size_t output) {
    return "wheel " + std::to_string(output / 2) + (output % 2 == 0 ? "'s slip fade" : "'s circle");
}

}  // namespace

const BitSite kMudFlaps{"mud_flaps", describe_flaps, flaps_operands, flaps_run, 4096};
const BitSite kBrakeHeat{"brake_heat", describe_brake, brake_operands, brake_run, 16384};
const BitSite kSlipBytes{"slip_bytes", describe_slip_bytes, slip_bytes_operands, slip_bytes_run,
                         4096};
const BitSite kClassGrip{"class_grip", describe_class_grip, class_grip_operands, class_grip_run,
                         8192};

}  // namespace trov::test
