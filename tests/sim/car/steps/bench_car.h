#pragma once

#include <gtest/gtest.h>

#include "sim/car/arithmetic.h"
#include "sim/car/car.h"
#include "sim/car/units.h"

#define EXPECT_CLOSE(value, expected, tolerance) \
    EXPECT_NEAR(ee::to_host(value), expected, tolerance)

namespace trov::sim::exact {

inline F f(double value) {
    return ee::from_host(static_cast<float>(value));
}

/// A rear-driven five-speed car with round figures, on its wheels and in first gear, for tests of
/// single steps.
inline Car bench_car(Program program = Program::ntsc_u) {
    Car car;
    car.behaviour = Behaviour::of(program);
    car.dt = step_seconds(car.behaviour);
    car.inv_dt = F(60);
    car.gear = 1;
    car.torque_wot = F(200);

    Params& p = car.p;
    p.e.idle = 800;
    p.e.rev_limit = 7000;
    p.d.gears = 5;
    p.d.driven_axle = 1;
    p.d.launch_rpm = 2000;
    p.d.up_rpm = 6500;
    p.d.down_rpm.fill(3000);
    p.d.ratio = {F(-12), F(12), F(8), F(6), F(4), F(3)};
    p.d.gear_speed = {F(-40), F(40), F(27), F(20), F(13), F(10)};
    p.d.inv_engine_inertia = F(5);
    p.d.axle_inertia.fill(F(2));
    p.d.inv_axle_inertia = kQuarter;
    p.d.diff_type.fill(kDiffOpen);
    p.d.wheel_gain.fill(f(0.3));
    p.tire_radius.fill(f(0.3));
    p.wheelbase = f(2.5);
    p.max_lock = kHalf;
    p.brake_slip_scale.fill(kOne);
    p.tire[0].grip = F(2);
    p.tire[0].slip_drive = f(-0.1);
    p.tire[0].slip_brake = f(0.1);
    for (Wheel& w : car.w) {
        w.load = F(3000);
        w.peak_force = F(3000);
        w.slip_gain = kOne;
    }
    // The wheels point straight ahead, with the cosine and sine the steer step takes of that.
    for (TireForce& t : car.t) {
        t.steer_cos = kOne;
        t.steer_sin = kZero;
    }
    return car;
}

}  // namespace trov::sim::exact
