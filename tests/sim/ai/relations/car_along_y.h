#pragma once

#include "sim/car/car.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::sim::exact {

/// A car of 4 by 2 m that drives along +y.
inline Car car_at(double x, double y, double speed = 0) {
    Car car;
    car.p.body_front = car.p.body_rear = car.p.body_width = F(2);
    car.pos = {f(x), f(y), kZero};
    car.fwd.y = car.lat.x = car.time_scale = kOne;
    car.speed = car.vel.y = f(speed);
    car.f3e4 = f(y);
    car.control = kControlAi;
    return car;
}

}  // namespace trov::sim::exact
