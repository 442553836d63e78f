// The bookkeeping after a car's speeds are renewed: the distance it has come, its engine's age and
// oil, its best speed and the speedometer's needle. A race meets the needle's rate with one step
// length a program, and the engine's age on a car that has run so far that a tick's distance
// hardly moves it; here the step length follows a computer's time scale, and engines and oil are
// young.

#include <array>
#include <string>

#include "sim/car/chassis/bookkeeping.h"
#include "tests/sim/bit_tables/bit_site.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::test {

using ee::F;
using sim::Program;
using sim::exact::Car;

namespace {

constexpr std::uint32_t kFullOdometer = 3999999910;
constexpr double kWrapDistance = 8000000;

/// The operands of a row, in this order.
enum Operand : std::size_t {
    program,
    time_scale,
    forward_speed,
    lateral_speed,
    yaw_rate,
    odometer,
    odo_carry,
    dist_total,
    engine_wear,
    oil,
    wear_high,
    oil_high,
    max_speed,
    finished,
    speedo,
    kOperands,
};

/// A reading near `value`, either side of it, or anywhere below `high`.
F near_or_anywhere(Operands& draw, F value, double high) {
    const std::uint32_t where = draw.choice(3);
    if (where == 0 && !ee::is_zero(value)) {
        return draw.near(ee::to_host(value), 64);
    }
    if (where == 1) {
        return ee::abs(value + draw.either_sign(0.001, 0.5));
    }
    return draw.between(0.001, high);
}

/// A total just short of the wrap by the distance the car comes this tick, so that it reaches the
/// wrap exactly; a total a little short of it when none does.
F total_reaching_wrap(Operands& draw, Program program, F time_scale, F speed) {
    const F dt = time_scale * sim::exact::step_seconds(sim::Behaviour::of(program));
    const F step = speed * dt;
    const F wrap = ee::from_host(static_cast<float>(kWrapDistance));
    for (std::uint32_t below = 0; below < 16; ++below) {
        const F total = ee::bits(wrap.bits - below);
        if ((step + total).bits == wrap.bits) {
            return total;
        }
    }
    return draw.between(kWrapDistance - 2, kWrapDistance);
}

Patterns operands(Operands& draw) {
    Patterns row(kOperands);
    row[program] = draw.choice(kCarPrograms.size());
    row[time_scale] = draw.time_scale().bits;
    // One row in eight reaches the distance's wrap exactly, going forwards.
    const bool reaches_wrap = draw.choice(8) == 0;
    F speed = draw.choice(16) == 0 ? draw.either_sign(0.0001, 0.05) : draw.either_sign(0.05, 90);
    speed = reaches_wrap ? ee::abs(speed) : speed;
    row[forward_speed] = speed.bits;
    row[lateral_speed] = draw.either_sign(0.001, 6).bits;
    row[yaw_rate] = draw.either_sign(0.001, 1.5).bits;
    // Now and then a counter about to fill.
    const bool full = draw.choice(8) == 0;
    row[odometer] = full ? kFullOdometer - draw.choice(3) : draw.choice(kFullOdometer);
    row[odo_carry] = (draw.choice(8) == 0 ? ee::kZero : draw.between(0.001, 2)).bits;
    const F scale = ee::bits(row[time_scale]);
    row[dist_total] =
        (reaches_wrap ? total_reaching_wrap(draw, kCarPrograms[row[program]], scale, speed)
                      : draw.between(0.01, kWrapDistance))
            .bits;
    // A young engine and oil, whose age a tick's distance moves, and limits at and beyond them.
    const F wear = draw.choice(8) == 0 ? ee::kZero : draw.between(0.01, 300);
    row[engine_wear] = wear.bits;
    row[wear_high] = near_or_anywhere(draw, wear, 400).bits;
    const F oil_now = draw.either_sign(0.01, 300);
    row[oil] = oil_now.bits;
    row[oil_high] = near_or_anywhere(draw, ee::abs(oil_now), 400).bits;
    row[max_speed] = near_or_anywhere(draw, ee::abs(speed), 95).bits;
    row[finished] = draw.choice(4) == 0 ? 1 : 0;
    row[speedo] = near_or_anywhere(draw, ee::abs(speed), 95).bits;
    return row;
}

Car car_of(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    Car car = sim::exact::bench_car(kCarPrograms[row[program]]);
    car.time_scale = at(time_scale);
    car.dt = car.time_scale * sim::exact::step_seconds(car.behaviour);
    car.ground_fwd = {ee::kOne, ee::kZero, ee::kZero};
    car.ground_lat = {ee::kZero, ee::kOne, ee::kZero};
    car.vel = {at(forward_speed), at(lateral_speed), ee::kZero};
    car.yaw_rate = at(yaw_rate);
    car.p.half_track = {sim::exact::f(0.74), sim::exact::f(0.73)};
    car.p.dist_front = sim::exact::f(1.21);
    car.p.dist_rear = sim::exact::f(1.29);
    car.odometer = row[odometer];
    car.odo_carry = at(odo_carry);
    car.dist_total = at(dist_total);
    car.engine_wear = at(engine_wear);
    car.oil = at(oil);
    car.max_speed = at(max_speed);
    car.finished = static_cast<std::uint8_t>(row[finished]);
    car.speedo = at(speedo);
    return car;
}

Patterns run(std::span<const std::uint32_t> row) {
    Car car = car_of(row);
    sim::exact::Condition condition{};
    condition.wear_high = ee::bits(row[wear_high]);
    condition.oil_high = ee::bits(row[oil_high]);
    sim::exact::speed_bookkeeping(car, condition);
    return {car.dt.bits,
            car.speed_abs.bits,
            car.odometer,
            car.odo_carry.bits,
            car.dist_total.bits,
            car.engine_wear.bits,
            car.oil.bits,
            car.max_speed.bits,
            car.speedo.bits,
            car.w[0].rim_speed.bits,
            car.axle_speed[0].bits,
            car.axle_speed[1].bits};
}

std::string describe(std::size_t output) {
    constexpr std::array<std::string_view, 12> kOutputs{
        "dt",  "speed_abs", "odometer", "odo_carry",      "dist_total",    "engine_wear",
        "oil", "max_speed", "speedo",   "w[0].rim_speed", "axle_speed[0]", "axle_speed[1]"};
    return output < kOutputs.size() ? std::string(kOutputs[output])
                                    : "output " + std::to_string(output);
}

}  // namespace

const BitSite kBookkeeping{"bookkeeping", describe, operands, run, 32768};

}  // namespace trov::test
