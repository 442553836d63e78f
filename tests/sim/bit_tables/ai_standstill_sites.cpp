// A computer's car held on the grid and one told to stop: the revs it holds and the throttle it
// launches with, by its place on the grid and at either step rate, and whether a stopping car has
// come to rest. The pinned races meet these with few distinct revs and speeds, and a velocity or
// turn whose size is the rest limit itself never.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "sim/ai/steering/standstill.h"
#include "sim/car/arithmetic.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;

namespace {

enum HoldOperand : std::size_t {
    hold_program,
    steps,
    ticks_left,
    up_rpm,
    rev_limit,
    rpm,
    blip,
    rank,
    throttle,
    kHoldOperands,
};

/// The revs at which the throttle turns over: three quarters and fifteen sixteenths of the
/// upshift speed, each met exactly and one either side; otherwise any, above the upshift speed too.
std::uint32_t hold_rpm(Operands& draw, std::uint32_t up) {
    if (draw.choice(2) == 0) {
        const std::uint32_t limit = draw.choice(2) == 0 ? (up * 3) >> 2 : (up * 15) >> 4;
        return limit - 1 + draw.choice(3);
    }
    return 500 + draw.choice(up + 2000);
}

/// Mostly within a step's rise of full, which the throttle may not pass.
F hold_throttle(Operands& draw) {
    return draw.choice(2) == 0 ? draw.between(0.85, 1) : draw.between(0, 1);
}

Patterns hold_operands(Operands& draw) {
    Patterns row(kHoldOperands);
    row[hold_program] = draw.choice(kCarPrograms.size());
    row[steps] = draw.choice(4) == 0 ? 50 : 60;
    row[ticks_left] = draw.choice(30);
    row[up_rpm] = 4000 + draw.choice(5000);
    row[rev_limit] = row[up_rpm] + 200 + draw.choice(2000);
    row[rpm] = hold_rpm(draw, row[up_rpm]);
    row[blip] = draw.choice(2);
    row[rank] = 1 + draw.choice(32);
    row[throttle] = hold_throttle(draw).bits;
    return row;
}

Patterns hold_run(std::span<const std::uint32_t> row) {
    sim::exact::Car car = sim::exact::bench_car(kCarPrograms[row[hold_program]]);
    car.behaviour.steps = row[steps];
    car.dt = sim::exact::step_seconds(car.behaviour);
    car.p.d.up_rpm = static_cast<std::int16_t>(row[up_rpm]);
    car.p.e.rev_limit = static_cast<std::int16_t>(row[rev_limit]);
    car.rpm = static_cast<std::int16_t>(row[rpm]);
    car.blip = static_cast<std::uint8_t>(row[blip]);
    car.rank = static_cast<std::int8_t>(row[rank]);
    car.ai.throttle = ee::bits(row[throttle]);
    car.clutch_req = ee::kOne;
    sim::exact::ai_hold(car, static_cast<int>(row[ticks_left]));
    return {car.ai.throttle.bits, car.blip, car.clutch_req.bits};
}

std::string describe_hold(std::size_t output) {
    constexpr std::array<std::string_view, 3> kOutputs{"throttle", "blip", "clutch request"};
    return describe_output(kOutputs, output);
}

enum StopOperand : std::size_t {
    stop_program,
    rolls_out,
    vel_x,
    vel_y,
    vel_z,
    yaw_rate,
    roll_rate,
    pitch_rate,
    steer,
    steer_target,
    kStopOperands,
};

constexpr double kRestSpeed = 0.25 / 3.6;                   // 0.25 km/h
constexpr double kRestTurnRate = 3 * 0.017453292519943295;  // 3 degrees a second

/// Three components whose console size, sqrt((a a + b b) + c c), is `size`, where a little of
/// the second reaches it; any size about it otherwise.
std::array<F, 3> of_size(Operands& draw, F size) {
    const F across = F(static_cast<int>(draw.choice(8))) * ee::from_host(0x1p-14F);
    for (std::uint32_t bits = size.bits - 8; bits != size.bits + 8; ++bits) {
        const F along = ee::bits(bits);
        if (ee::sqrt((along * along + across * across) + ee::kZero * ee::kZero) == size) {
            return {along, across, ee::kZero};
        }
    }
    return {size, ee::kZero, ee::kZero};
}

F size_of(F a, F b, F c) {
    return ee::sqrt((a * a + b * b) + c * c);
}

/// Three components of about equal size, whose console size lies on one side of `limit` taken in
/// their order and on the other taken the other way round, where a sum of squares in another
/// order would give another answer; any size about it where none is found.
std::array<F, 3> straddling(Operands& draw, F limit) {
    const double most = ee::to_host(limit);
    for (int attempt = 0; attempt < 4; ++attempt) {
        const F a = draw.between(0.45 * most, 0.65 * most);
        const F b = draw.between(0.45 * most, 0.65 * most);
        const double rest = most * most - ee::to_host(a * a) - ee::to_host(b * b);
        const F start = ee::from_host(static_cast<float>(std::sqrt(std::max(rest, 0.0))));
        for (std::uint32_t bits = start.bits - 16; bits != start.bits + 16; ++bits) {
            const F c = ee::bits(bits);
            if ((size_of(a, b, c) < limit) != (size_of(c, b, a) < limit)) {
                return {a, b, c};
            }
        }
    }
    return {limit, ee::kZero, ee::kZero};
}

/// Half the rows at rest or all but, a size exactly at the limit or a few places from it, an
/// eighth of them of three components whose order decides; the others anywhere up to a few times
/// the limit, in every direction.
std::array<F, 3> rest_or_about(Operands& draw, double limit) {
    if (draw.choice(8) == 0) {
        return straddling(draw, draw.near(limit, 2));
    }
    if (draw.choice(2) == 0) {
        std::array<F, 3> parts = of_size(draw, draw.near(limit, 2));
        const std::uint32_t turn = draw.choice(3);
        std::swap(parts[0], parts[turn]);
        return parts;
    }
    return {draw.either_sign(0, 3 * limit), draw.either_sign(0, 3 * limit),
            draw.either_sign(0, limit)};
}

Patterns stop_operands(Operands& draw) {
    Patterns row(kStopOperands);
    row[stop_program] = draw.choice(kCarPrograms.size());
    row[rolls_out] = draw.choice(4) == 0;
    const std::array<F, 3> velocity = rest_or_about(draw, kRestSpeed);
    row[vel_x] = velocity[0].bits;
    row[vel_y] = velocity[1].bits;
    row[vel_z] = velocity[2].bits;
    const std::array<F, 3> turn = rest_or_about(draw, kRestTurnRate);
    row[yaw_rate] = turn[0].bits;
    row[roll_rate] = turn[1].bits;
    row[pitch_rate] = turn[2].bits;
    row[steer] = draw.either_sign(0.001, 0.5).bits;
    row[steer_target] = draw.either_sign(0.001, 0.5).bits;
    return row;
}

Patterns stop_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    sim::exact::Car car = sim::exact::bench_car(kCarPrograms[row[stop_program]]);
    car.driver_kind =
        row[rolls_out] != 0 ? sim::exact::kDriverStopAfterLap : sim::exact::kDriverStopOnLine;
    car.vel = {at(vel_x), at(vel_y), at(vel_z)};
    car.yaw_rate = at(yaw_rate);
    car.roll_rate = at(roll_rate);
    car.pitch_rate = at(pitch_rate);
    car.steer_cmd = at(steer);
    car.ai.steer_rate = F(3);
    sim::exact::ai_stop(car, at(steer_target));
    return {car.driver_kind, car.ai.brake.bits, car.ai.steer.bits};
}

std::string describe_stop(std::size_t output) {
    constexpr std::array<std::string_view, 3> kOutputs{"driver kind", "brake", "steer"};
    return describe_output(kOutputs, output);
}

}  // namespace

const BitSite kAiHold{"ai_hold", describe_hold, hold_operands, hold_run, 16384};
const BitSite kAiStop{"ai_stop", describe_stop, stop_operands, stop_run, 16384};

}  // namespace trov::test
