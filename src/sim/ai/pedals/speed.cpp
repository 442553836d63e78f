/*
 * Works out how fast a car can take a corner, and turns a target speed into throttle and brake.
 * The corner speed goes from tyre grip over radius and bank to a squared speed, then through
 * downforce, the driver's scale and offsets, and last the limits. The speed control is separate:
 * it sets the pedals from the gap between speed and target.
 */
#include "sim/ai/pedals/speed.h"

#include "sim/car/arithmetic.h"

namespace trov::sim::exact {
namespace {

constexpr int kDownforcePasses = 3;
constexpr int kKmhPerTrim = 10;

/// The sideways acceleration that the tyres can hold on a surface.
F cornering_grip(const Car& car, const WearParams& wear, std::uint8_t surface) {
    const auto axle_grip = [&](int wheel, F weight) {
        const TireRecord& tyre = tire_record(car.p, wheel, surface);
        return (weight * tyre.mu[surface_slot(surface)]) * tyre.grip;
    };
    const PerAxle<F> grip{axle_grip(0, car.ai.front_weight),
                          axle_grip(2, kOne - car.ai.front_weight)};
    if (ee::is_zero(wear.wear_limit) || (car.x535 & kCarInPitLane)) {
        return grip[0] + grip[1];
    }
    F sum;
    for (int wheel = 0; wheel < kWheels; ++wheel) {
        // Each wheel carries half its axle's grip, so four wheels with a `wear_grip` of 1 give the
        // same sum as the unworn case above.
        sum += (car.w[wheel].wear_grip * grip[axle_of(wheel)]) * kHalf;
    }
    return sum;
}

/// A bank counts only when it leans into the corner.
F squared_speed(F grip, const AiPoint& point) {
    // The squared speed is sideways acceleration times radius; the radius's sign only tells the
    // side. A helpful bank of 0.1 rad divides by about 0.9, which raises the speed by some 5
    // percent.
    const F level = grip * magnitude(point.radius);
    if (negative(point.radius)) {
        return positive(point.bank) ? level / (kOne - ee::sin(point.bank)) : level;
    }
    return negative(point.bank) ? level / (kOne + ee::sin(point.bank)) : level;
}

/// More speed gives more downforce, which allows more speed.
F speed_with_downforce(F squared, F downforce) {
    F load = kOne;
    F speed;
    // Speed and load depend on each other, so they are refined in turn. From 900 with a downforce
    // of 0.0001, the passes give 30, 31.32 and 31.44, close to the limit of 31.45.
    for (int pass = 0; pass < kDownforcePasses; ++pass) {
        speed = ee::sqrt(squared * load);
        load = kOne + speed * (downforce * speed);
    }
    return speed;
}

}  // namespace

F ai_corner_speed(const Car& car, const AiCourse& course, const WearParams& wear, int index) {
    const AiPoint& point = course.points(car.ai.line)[index];
    const F squared = squared_speed(cornering_grip(car, wear, point.surface), point);
    const F scaled = speed_with_downforce(squared, car.ai.downforce) * car.ai.speed_scale;
    const F trim = F(kKmhPerTrim * car.ai.trim) * kOneKmh(car.behaviour);
    const F adjust = F(point.speed_adjust()) * kOneKmh(car.behaviour);
    // Offsets are added after the scale, so a trim of -2 takes off a full 20 km/h for every
    // driver.
    const F speed = scaled + ((car.ai.speed_offset + trim) + adjust);
    return speed > car.p.top_speed ? car.p.top_speed : ee::max(speed, kTwentyKmh(car.behaviour));
}

void ai_speed_control(Car& car, F target, F gain) {
    const bool later = car.behaviour.late(Rule::soft_doubles);
    // Three quarters throttle is given at 2 km/h below the target. With a gain of -0.5, it is full
    // 0.5 m/s below that speed and shut 1.5 m/s above it.
    car.ai.throttle =
        ai_throttle_for(car.speed, target - kTwoKmh(later), kThreeQuarters, gain, later);
    if (car.ai.throttle == kOne) {
        return;
    }
    if (!ee::is_zero(car.ai.throttle)) {
        car.ai.shift_lock = static_cast<std::int16_t>(ticks(car.behaviour, 12, 10));
    } else if (target < car.speed) {
        car.ai.brake = kOne;
    }
}

F ai_throttle_for(F speed, F target, F base, F gain, bool later) {
    return clamp_unit(base + gain * clamp_symmetric(speed - target, kTenKmh(later)));
}

}  // namespace trov::sim::exact
