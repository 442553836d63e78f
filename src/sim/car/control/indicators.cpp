#include "sim/car/control/indicators.h"
#include "sim/car/car_slot.h"

#include <array>
#include <cstdint>
#include <functional>

#include "core/ee/add_quotient.h"
#include "core/ee/quotient_use.h"
#include "core/memo/recent_results.h"
#include "sim/car/arithmetic.h"
#include "sim/car/units.h"

namespace trov::sim::exact {
namespace {

/// How far the yaw rate falls short of what the steering asks for.
F understeer_of(const Car& car, F grip) {
    if (negative(car.steer_cmd * car.yaw_rate)) {
        return kZero;
    }
    // The steering asked for is new nearly every tick, so its sine skips the angle caches.
    const F wanted = (car.speed * ee::sin_uncached(magnitude(car.steer_cmd))) / car.p.wheelbase;
    // The share of the grip that the car's sideways pull takes is only compared.
    const auto within_fifth = [&](F share) { return share <= kFifth(car.behaviour); };
    if (!positive(wanted) ||
        ee::with_quotient(magnitude(car.a_y), grip, within_fifth, std::equal_to<>())) {
        return kZero;
    }
    F rate = negated_if(negative(car.steer_cmd), car.yaw_rate);
    const F acceleration = negated_if(negative(car.steer_cmd), car.yaw_accel);
    if (positive(rate * acceleration)) {
        rate += acceleration * kHalf;
    }
    // One less the quotient: one plus the quotient of the negated rate, its negation.
    return rate < wanted ? ee::add_quotient(kOne, -rate, wanted) : kZero;
}

/// How much faster the car turns than its path bends.
F ai_oversteer(const Car& car, F ground_speed, F grip) {
    constexpr Paired kLeastSpeed{0x40DE38E4, 0x40DE38E2};  // 25 km/h
    if (car.behaviour.follows(Rule::ai_oversteer_indicator) == Program::pal &&
        ground_speed < kLeastSpeed(car.behaviour)) {
        return kZero;
    }
    const F turning = ground_speed * car.yaw_rate;
    if (!negative(turning * car.a_y)) {
        return kZero;
    }
    return doubled(non_negative(magnitude(turning) - magnitude(car.a_y))) / grip;
}

/// How far the rear tyres' slip angle exceeds a threshold that changes with speed.
F pad_oversteer(const Car& car, F ground_speed, const AidInputs& inputs) {
    constexpr Paired kBlendPerSpeed{0x3C9374BC, 0x3C9374BD};  // full at 200 km/h
    constexpr Paired kRightAngle{0x3FC90FDB, 0x3FC90FD9};
    const Behaviour& b = car.behaviour;
    const F blend = at_most(ground_speed * kBlendPerSpeed(b), kOne);
    const auto by_speed = [&](int slow, int fast, F unit) {
        return blend * (F(fast) * unit - F(slow) * unit) + F(slow) * unit;
    };

    const F slip = ee::max(magnitude(car.t[2].slip_angle), magnitude(car.t[3].slip_angle));
    const F threshold = by_speed(inputs.slip_angle_slow, inputs.slip_angle_fast, kDegree(b));
    if (slip < threshold) {
        return kZero;
    }
    const F gain = by_speed(inputs.oversteer_gain_slow, inputs.oversteer_gain_fast, kTenth(b));
    return at_most((gain * (slip - threshold)) / (kRightAngle(b) - threshold), kOne);
}

/// The tyres' summed grips met lately, by the patterns of the four grips, in each car's slot: they
/// change only as a wheel moves to another surface and with a car's build, so an entry cannot go
/// stale. Each thread has its own.
using RecentGripSums = RecentResults<std::array<std::uint32_t, kWheels>, F, kCarSlotBits>;

constinit thread_local RecentGripSums t_grip_sums;

F summed_grip(const Car& car) {
    std::array<std::uint32_t, kWheels> key;
    for (int i = 0; i < kWheels; ++i) {
        key[i] = tyre_of(car, i).grip.bits;
    }
    return t_grip_sums.get_at(car_slot(car), key, [&] {
        return ((ee::bits(key[0]) + ee::bits(key[1])) + ee::bits(key[2])) + ee::bits(key[3]);
    });
}

}  // namespace

void steer_indicators(Car& car, const AidInputs& inputs) {
    car.understeer = kZero;
    car.oversteer = kZero;
    if (!positive(car.speed)) {
        return;
    }
    const F grip = summed_grip(car);
    const F ground_speed = planar_length(car.speed, car.lat_speed);
    car.understeer = understeer_of(car, grip);
    car.oversteer = ai_drives(car) ? ai_oversteer(car, ground_speed, grip)
                                   : pad_oversteer(car, ground_speed, inputs);
}

}  // namespace trov::sim::exact
