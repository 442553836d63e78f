// Speeds at which a car's behaviour turns over, which a race passes through at a speed it never
// meets again: the fade of a tyre's slip angle from walking pace to 10 km/h, and the moving wings
// that rise and fall at speeds of their own. Most rows lie within a few places of such a speed, so
// that a limit moved by its last place, or `<` for `<=`, turns a row over.

#include <array>
#include <string>

#include "sim/car/special/wing.h"
#include "sim/car/special_state.h"
#include "sim/car/tyre/slip.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;
using sim::Program;

namespace {

constexpr double kKmh = 1 / 3.6;
/// The programs' mile, as their speeds in mph have it.
constexpr double kMph = 1.6093 * kKmh;

/// A speed within four places of one of `limits`, in m/s, or anywhere up to past the highest.
template <std::size_t N>
F speed_at_limits(Operands& draw, const std::array<double, N>& limits) {
    if (draw.choice(4) == 0) {
        return draw.between(0.01, 1.2 * limits.back());
    }
    return draw.near(limits[draw.choice(N)], 4);
}

// A tyre's slip angle and the fade that lets it in.
enum SlipOperand : std::size_t { slip_program, slip_speed, hub_vx, hub_vy, kSlipOperands };

constexpr std::array kSlipSpeeds{1 * kKmh, 10 * kKmh};

Patterns slip_operands(Operands& draw) {
    Patterns row(kSlipOperands);
    row[slip_program] = draw.choice(kEveryProgram.size());
    row[slip_speed] = speed_at_limits(draw, kSlipSpeeds).bits;
    row[hub_vx] = draw.either_sign(0.01, 3).bits;
    row[hub_vy] = draw.either_sign(0.01, 3).bits;
    return row;
}

Patterns slip_run(std::span<const std::uint32_t> row) {
    const auto behaviour = sim::Behaviour::of(kEveryProgram[row[slip_program]]);
    F fade;
    const F angle = sim::exact::slip_angle(behaviour, ee::bits(row[hub_vx]), ee::bits(row[hub_vy]),
                                           ee::bits(row[slip_speed]), fade);
    return {angle.bits, fade.bits};
}

std::string describe_slip(std::size_t output) {
    return output == 0 ? "the slip angle" : "the fade";
}

// A moving wing of every kind, raised or lowered, in every program.
enum WingOperand : std::size_t { wing_program, kind, wing_speed, wing, wing_up, kWingOperands };

constexpr std::array<std::uint8_t, 4> kWingKinds{
    sim::exact::kSpecialWing, sim::exact::kSpecialWingHigh, sim::exact::kSpecialWingGradual,
    sim::exact::kSpecialWingWide};
/// The speeds at which each kind's wing rises or falls.
constexpr std::array<std::array<double, 2>, 4> kWingSpeeds{{
    {60 * kKmh, 80 * kKmh},
    {65 * kMph, 70 * kMph},
    {35 * kMph, 50 * kMph},
    {80 * kKmh, 120 * kKmh},
}};

Patterns wing_operands(Operands& draw) {
    Patterns row(kWingOperands);
    row[wing_program] = draw.choice(kEveryProgram.size());
    row[kind] = draw.choice(kWingKinds.size());
    row[wing_speed] = speed_at_limits(draw, kWingSpeeds[row[kind]]).bits;
    const std::uint32_t position = draw.choice(4);
    row[wing] = position == 0 ? 0 : position == 1 ? ee::kOne.bits : draw.between(0.001, 1).bits;
    row[wing_up] = draw.choice(2);
    return row;
}

Patterns wing_run(std::span<const std::uint32_t> row) {
    sim::exact::Car car = sim::exact::bench_car(kEveryProgram[row[wing_program]]);
    car.p.special = kWingKinds[row[kind]];
    car.speed = ee::bits(row[wing_speed]);
    sim::exact::WingState state{};
    state.wing = ee::bits(row[wing]);
    state.wing_up = static_cast<std::uint8_t>(row[wing_up]);
    sim::exact::set_special_state(car, state);
    sim::exact::wing_step(car);
    const auto after = sim::exact::special_state<sim::exact::WingState>(car);
    return {after.wing.bits, after.wing_up};
}

std::string describe_wing(std::size_t output) {
    return output == 0 ? "the wing" : "whether it is held up";
}

}  // namespace

const BitSite kSlipFade{"slip_fade", describe_slip, slip_operands, slip_run, 16384};
const BitSite kWing{"wing", describe_wing, wing_operands, wing_run, 16384};

}  // namespace trov::test
