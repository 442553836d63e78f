// The side force that holds a nearly standing wheel. A race passes each of its three speed limits
// at a speed it never meets again, so most rows put the rim's speed, the hub's slip along the wheel
// or its speed across the wheel on a limit to the bit, or a unit either side of it.

#include <array>
#include <string>

#include "core/ee/maths.h"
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

}  // namespace

const BitSite kLowSpeedHold{"low_speed_hold", describe_hold, hold_operands, hold_run, 16384};

}  // namespace trov::test
