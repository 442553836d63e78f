// The bookkeeping after a car's speeds are renewed: the distance it has come, its engine's age and
// oil, its best speed and the speedometer's needle. A race meets the needle's rate with one step
// length a program, and the engine's age on a car that has run so far that a tick's distance
// hardly moves it; here the step length follows a computer's time scale, and engines and oil are
// young.
//
// The camera's lag behind the body's heading and pitch, which a race turns only through the angles
// its courses give, and the wheels that roll free, which follow the ground's speed at each hub: a
// race's cars each keep one build and one set of wheels braked.

#include <array>
#include <string>

#include "core/ee/maths.h"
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
    return describe_output(kOutputs, output);
}

/// The operands of a row of the view's lag, in this order.
enum ViewOperand : std::size_t {
    view_program,
    heading,
    lag_heading,
    lag_heading_rate,
    lag_heading_acc,
    pitch,
    lag_pitch,
    lag_pitch_rate,
    kViewOperands,
};

/// A lagging angle a little behind `angle`, now and then across the half turn where it wraps.
F lagging(Operands& draw, F angle) {
    if (draw.choice(4) == 0) {
        const F short_of = draw.between(0.0001, 0.05);
        const F wrapped = ee::kPi - short_of;
        return sim::exact::negative(angle) ? wrapped : -wrapped;
    }
    return angle + draw.either_sign(0.0001, 0.5);
}

Patterns view_operands(Operands& draw) {
    Patterns row(kViewOperands);
    row[view_program] = draw.choice(kCarPrograms.size());
    // One row in four turns the car near the half turn, where the lag meets it from the far side.
    const F turn =
        draw.choice(4) == 0 ? ee::kPi - draw.between(0.0001, 0.05) : draw.between(0.001, 3.1);
    const F angle = draw.choice(2) == 0 ? turn : -turn;
    row[heading] = angle.bits;
    row[lag_heading] = lagging(draw, angle).bits;
    row[lag_heading_rate] = draw.either_sign(0.001, 3).bits;
    row[lag_heading_acc] = draw.either_sign(0.01, 30).bits;
    const F nose = draw.either_sign(0.0001, 0.3);
    row[pitch] = nose.bits;
    row[lag_pitch] = (nose + draw.either_sign(0.0001, 0.1)).bits;
    row[lag_pitch_rate] = draw.either_sign(0.001, 2).bits;
    return row;
}

Patterns view_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    Car car = sim::exact::bench_car(kCarPrograms[row[view_program]]);
    car.heading = at(heading);
    car.lag_heading = at(lag_heading);
    car.lag_heading_rate = at(lag_heading_rate);
    car.lag_heading_acc = at(lag_heading_acc);
    car.pitch = at(pitch);
    car.lag_pitch = at(lag_pitch);
    car.lag_pitch_rate = at(lag_pitch_rate);
    sim::exact::view_follow(car);
    return {car.lag_heading_rate.bits, car.lag_heading_acc.bits, car.lag_heading.bits,
            car.lag_heading_diff.bits, car.lag_pitch_rate.bits,  car.lag_pitch.bits,
            car.lag_pitch_diff.bits};
}

std::string describe_view(std::size_t output) {
    constexpr std::array<std::string_view, 7> kOutputs{
        "lag_heading_rate", "lag_heading_acc", "lag_heading",   "lag_heading_diff",
        "lag_pitch_rate",   "lag_pitch",       "lag_pitch_diff"};
    return describe_output(kOutputs, output);
}

/// The operands of a row of the free-rolling wheels, in this order: the car's, then each axle's,
/// then each wheel's.
enum FreeOperand : std::size_t {
    free_program,
    free_vel_x,
    free_vel_y,
    free_yaw_rate,
    free_first_axle,
    kPerFreeAxle = 2,  // how its differential drives it, its tyres' inverse radius
    free_first_wheel = free_first_axle + kPerFreeAxle * sim::exact::kAxles,
    kPerFreeWheel = 3,  // braked, steer, rim speed
    kFreeOperands = free_first_wheel + kPerFreeWheel * sim::exact::kWheels,
};

std::size_t free_axle(int axle, int which) {
    return free_first_axle + kPerFreeAxle * static_cast<std::size_t>(axle) +
           static_cast<std::size_t>(which);
}

std::size_t free_wheel(int wheel, int which) {
    return free_first_wheel + kPerFreeWheel * static_cast<std::size_t>(wheel) +
           static_cast<std::size_t>(which);
}

Patterns free_operands(Operands& draw) {
    Patterns row(kFreeOperands);
    row[free_program] = draw.choice(kCarPrograms.size());
    row[free_vel_x] = draw.either_sign(0.05, 90).bits;
    row[free_vel_y] = draw.either_sign(0.001, 6).bits;
    row[free_yaw_rate] = draw.either_sign(0.001, 1.5).bits;
    for (int axle = 0; axle < sim::exact::kAxles; ++axle) {
        row[free_axle(axle, 0)] =
            draw.choice(2) == 0 ? sim::exact::kDiffFreeWheels : sim::exact::kDiffOpen;
        row[free_axle(axle, 1)] = draw.between(2.5, 3.6).bits;
    }
    for (int i = 0; i < sim::exact::kWheels; ++i) {
        row[free_wheel(i, 0)] = draw.choice(3) == 0 ? 1 : 0;
        row[free_wheel(i, 1)] = (i < 2 ? draw.either_sign(0.001, 0.5) : ee::kZero).bits;
        row[free_wheel(i, 2)] = draw.either_sign(0.05, 90).bits;
    }
    return row;
}

/// The wheels that roll free take their rims' speeds from the ground, and an axle that follows its
/// wheels turns at their mean.
Patterns free_run(std::span<const std::uint32_t> row) {
    const auto at = [&](std::size_t operand) { return ee::bits(row[operand]); };
    Car car = sim::exact::bench_car(kCarPrograms[row[free_program]]);
    car.ground_fwd = {ee::kOne, ee::kZero, ee::kZero};
    car.ground_lat = {ee::kZero, ee::kOne, ee::kZero};
    car.vel = {at(free_vel_x), at(free_vel_y), ee::kZero};
    car.yaw_rate = at(free_yaw_rate);
    car.p.half_track = {sim::exact::f(0.74), sim::exact::f(0.73)};
    car.p.dist_front = sim::exact::f(1.21);
    car.p.dist_rear = sim::exact::f(1.29);
    for (int axle = 0; axle < sim::exact::kAxles; ++axle) {
        car.p.d.diff_type[axle] = static_cast<std::uint8_t>(row[free_axle(axle, 0)]);
        car.p.inv_tire_radius[axle] = at(free_axle(axle, 1));
    }
    for (int i = 0; i < sim::exact::kWheels; ++i) {
        sim::exact::Wheel& w = car.w[i];
        w.flags = row[free_wheel(i, 0)] != 0 ? sim::exact::kWheelBraked : 0;
        w.steer = at(free_wheel(i, 1));
        w.rim_speed = at(free_wheel(i, 2));
        car.t[i].steer_cos = ee::cos(w.steer);
        car.t[i].steer_sin = ee::sin(w.steer);
    }
    sim::exact::speed_bookkeeping(car, sim::exact::Condition{});
    Patterns out;
    for (const sim::exact::Wheel& w : car.w) {
        out.push_back(w.rim_speed.bits);
    }
    out.push_back(car.axle_speed[0].bits);
    out.push_back(car.axle_speed[1].bits);
    return out;
}

std::string describe_free(std::size_t output) {
    if (output < static_cast<std::size_t>(sim::exact::kWheels)) {
        return "w[" + std::to_string(output) + "].rim_speed";
    }
    return "axle_speed[" + std::to_string(output - sim::exact::kWheels) + "]";
}

}  // namespace

const BitSite kBookkeeping{"bookkeeping", describe, operands, run, 32768};
const BitSite kViewFollow{"view_follow", describe_view, view_operands, view_run, 16384};
const BitSite kFreeWheels{"free_wheels", describe_free, free_operands, free_run, 16384};

}  // namespace trov::test
