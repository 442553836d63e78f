// A computer's car watching the gap to a car in its path: the gap between their bumpers, how fast
// it closes along the watcher's heading from both cars' velocities as their time scales give them,
// and the urgency of the contact. A race's pairs close in at few distinct speeds, mostly at a time
// scale of one, so each row draws both cars' motion of its own; one in eight leaves a gap of
// exactly the distance within which a contact is near.

#include <array>
#include <string>

#include "sim/ai/relations/proximity.h"
#include "sim/program/rule.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;
using sim::exact::Car;

namespace {

/// The operands of a row, in this order.
enum Operand : std::size_t {
    program,
    front,
    rear,
    width,
    other_width,
    ahead,
    side,
    forward_x,
    forward_y,
    forward_z,
    time_scale,
    other_time_scale,
    vel_x,
    vel_y,
    vel_z,
    other_vel_x,
    other_vel_y,
    other_vel_z,
    kOperands,
};

/// Bumpers in 64ths of a metre, and the other car as far ahead as leaves a gap of exactly the
/// distance within which a contact is near: every sum of them is exact.
void aim_at_near_gap(Patterns& row, Operands& draw) {
    const double near = sim::is_vexlin(kCarPrograms[row[program]]) ? 4 : 2;
    const double front_metres = 1.6 + draw.choice(64) / 64.0;
    const double rear_metres = 1.6 + draw.choice(64) / 64.0;
    row[front] = ee::from_host(static_cast<float>(front_metres)).bits;
    row[rear] = ee::from_host(static_cast<float>(rear_metres)).bits;
    row[ahead] = ee::from_host(static_cast<float>(near + front_metres + rear_metres)).bits;
}

Patterns operands(Operands& draw) {
    Patterns row(kOperands);
    row[program] = draw.choice(kCarPrograms.size());
    row[front] = draw.between(1.6, 2.6).bits;
    row[rear] = draw.between(1.6, 2.6).bits;
    row[width] = draw.between(1.6, 2.1).bits;
    row[other_width] = draw.between(1.6, 2.1).bits;
    row[ahead] = draw.between(3.5, 24).bits;
    if (draw.choice(8) == 0) {
        aim_at_near_gap(row, draw);
    }
    row[side] = draw.either_sign(0.001, 2.4).bits;
    row[forward_x] = draw.either_sign(0.02, 1).bits;
    row[forward_y] = draw.either_sign(0.001, 0.12).bits;
    row[forward_z] = draw.either_sign(0.02, 1).bits;
    row[time_scale] = draw.time_scale().bits;
    row[other_time_scale] = draw.time_scale().bits;
    for (const std::size_t axis : {vel_x, vel_z, other_vel_x, other_vel_z}) {
        row[axis] = draw.either_sign(0.05, 70).bits;
    }
    row[vel_y] = draw.either_sign(0.001, 4).bits;
    row[other_vel_y] = draw.either_sign(0.001, 4).bits;
    return row;
}

Patterns run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    const sim::Program game = kCarPrograms[row[program]];
    Car a = sim::exact::bench_car(game);
    Car b = sim::exact::bench_car(game);
    a.control = sim::exact::kControlAi;
    a.p.body_front = at(front);
    b.p.body_rear = at(rear);
    a.p.body_width = at(width);
    b.p.body_width = at(other_width);
    a.fwd = {at(forward_x), at(forward_y), at(forward_z)};
    a.time_scale = at(time_scale);
    b.time_scale = at(other_time_scale);
    a.vel = {at(vel_x), at(vel_y), at(vel_z)};
    b.vel = {at(other_vel_x), at(other_vel_y), at(other_vel_z)};

    F gap, closing;
    const bool watched = sim::exact::gap_closing(a, b, at(ahead), at(side), gap, closing);
    if (watched) {
        sim::exact::contact_intensity(a, gap, closing);
    }
    return {static_cast<std::uint32_t>(watched), gap.bits, closing.bits, a.ai.contact.bits};
}

std::string describe(std::size_t output) {
    constexpr std::array<std::string_view, 4> kOutputs{"watched", "gap", "closing", "contact"};
    return describe_output(kOutputs, output);
}

}  // namespace

const BitSite kAiGapClosing{"ai_gap_closing", describe, operands, run, 16384};

}  // namespace trov::test
