/*
 * Keeps a car's running records: the last pose, distances, engine wear and oil, the speedometer
 * and the trailing view angles. speed_bookkeeping drives most of it: hub_velocities has to renew
 * car.speed first, since speed_abs and the helpers all build on it. save_previous must copy the
 * pose before the tick changes it. The lasting state is all in Car.
 */
#include "sim/car/chassis/bookkeeping.h"

#include "sim/car/angles.h"
#include "sim/car/arithmetic.h"
#include "sim/car/chassis/kinematics.h"
#include "sim/car/tyre/slip.h"
#include "sim/car/units.h"

namespace trov::sim::exact {
namespace {

void count_distance(Car& car) {
    constexpr F kWrapDistance = F(8000000);
    const F step = car.speed * car.dt;
    // The carry holds what has not yet made a whole pair of metres, so short steps add up: a carry
    // of 1.9 and a step of 0.5 count one pair and leave 0.4.
    car.odo_carry = odometer_add(car.odometer, car.odo_carry + step);
    const F total = step + car.dist_total;
    if (is_zero(total)) {
        car.dist_total = kZero;
    } else {
        car.dist_total = total >= kWrapDistance ? total - kWrapDistance : total;
    }
}

void age_engine(Car& car, const Condition& condition) {
    const bool ages = !car.behaviour.vexlin(Rule::engine_condition_factor);
    const F distance = ages ? car.speed_abs * car.dt : kZero;
    car.engine_wear = at_most(car.engine_wear + distance, condition.wear_high);
    const F oil = car.oil + distance;
    // A negative oil value counts up and, once it reaches zero, jumps straight to oil_high: -3
    // with a distance of 5 gives 2, and oil_high is stored. From zero upward it just grows to that
    // cap.
    const bool went_stale = negative(car.oil) && !negative(oil);
    car.oil = went_stale ? condition.oil_high : at_most(oil, condition.oil_high);
}

void move_speedometer(Car& car) {
    constexpr Paired kNeedleRate{0x42DE38E4, 0x42DE38E2};  // 400 km/h a second
    const F step = car.dt * kNeedleRate(car.behaviour);
    if (car.speedo < car.speed_abs) {
        car.speedo = at_most(car.speedo + step, car.speed_abs);
    } else {
        car.speedo = ee::max(car.speedo - step, car.speed_abs);
    }
}

void roll_free_wheels(Car& car, int axle) {
    // One wheel without flags is enough to renew the axle's speed from the mean rim speed. With
    // flags on both, only kDiffFreeWheels does so; otherwise axle_speed stays as it was.
    bool follows_wheels = car.p.d.diff_type[axle] == kDiffFreeWheels;
    for (const int i : {2 * axle, 2 * axle + 1}) {
        if (car.w[i].flags == 0) {
            car.w[i].rim_speed = speed_along_wheel(car.w[i], car.t[i]);
            follows_wheels = true;
        }
    }
    if (follows_wheels) {
        const F sum = car.w[2 * axle].rim_speed + car.w[2 * axle + 1].rim_speed;
        car.axle_speed[axle] = car.p.inv_tire_radius[axle] * (sum * kHalf);
    }
}

}  // namespace

void save_previous(Car& car) {
    PreviousPose& prev = car.prev;
    for (int i = 0; i < kWheels; ++i) {
        const Wheel& w = car.w[i];
        const Ground& g = car.g[i];
        prev.susp[i] = w.susp;
        prev.steer[i] = w.steer;
        prev.camber[i] = w.camber;
        prev.half_track[i] = w.half_track;
        prev.spin[i] = w.spin;
        prev.brake_heat[i] = w.brake_heat;
        prev.attr_a[i] = g.attr_a;
        prev.attr_b[i] = g.attr_b;
        prev.flap[i] = w.flap;
        prev.hub[i] = {g.x, w.ground, g.z};
    }
    prev.pitch = car.pitch;
    prev.roll = car.roll;
    prev.heading = car.heading;
    prev.ground_pitch = car.ground_pitch;
    prev.ground_roll = car.ground_roll;
    prev.lag_heading_diff = car.lag_heading_diff;
    prev.lag_pitch_diff = car.lag_pitch_diff;
    prev.f3e4 = car.f3e4;
}

void clear_feedback(Car& car) {
    car.feedback = kZero;
}

F odometer_add(std::uint32_t& counter, F distance) {
    constexpr std::uint32_t kFull = 3999999910;
    if (!positive(distance)) {
        return kZero;
    }
    // The conversion drops the fraction and the halving an odd metre: 7.5 gives 3 pairs, and 1.5
    // goes back to the caller.
    const std::int32_t pairs = ee::to_int(distance) / 2;
    counter += static_cast<std::uint32_t>(pairs);
    if (counter >= kFull) {
        counter = kFull;
        return kZero;
    }
    return distance - F(2 * pairs);
}

void speed_bookkeeping(Car& car, const Condition& condition) {
    hub_velocities(car);
    car.speed_abs = magnitude(car.speed);
    // Reversing adds no distance, though it can still age the engine through speed_abs.
    if (!negative(car.speed)) {
        count_distance(car);
    }
    age_engine(car, condition);
    if (!car.finished) {
        car.max_speed = ee::max(car.max_speed, car.speed_abs);
    }
    move_speedometer(car);
    roll_free_wheels(car, 0);
    roll_free_wheels(car, 1);
}

void view_follow(Car& car) {
    const Program program = car.behaviour.follows(Rule::angle_wrap);
    const F step = step_seconds(car.behaviour);

    // A damped spring: the pull grows with the angle still to go and the rate brakes it. The
    // heading averages this acceleration with the last tick's; the pitch below uses its new one
    // alone.
    const F turning =
        F(30) * angle_diff(car.heading, car.lag_heading, program) - F(10) * car.lag_heading_rate;
    car.lag_heading_rate += ((car.lag_heading_acc + turning) * kHalf) * step;
    car.lag_heading_acc = turning;
    car.lag_heading = angle_wrap(car.lag_heading + car.lag_heading_rate * step, program);
    car.lag_heading_diff = angle_diff(car.heading, car.lag_heading, program);

    const F nodding =
        F(20) * angle_diff(car.pitch, car.lag_pitch, program) - F(10) * car.lag_pitch_rate;
    car.lag_pitch_rate += nodding * step;
    car.lag_pitch = angle_wrap(car.lag_pitch + car.lag_pitch_rate * step, program);
    car.lag_pitch_diff = angle_diff(car.pitch, car.lag_pitch, program);
}

}  // namespace trov::sim::exact
