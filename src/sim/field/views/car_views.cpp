/*
 * Derives the slower-changing views of a simulated car: its setup for drawing and display, its
 * facts, its engine condition and its entry for the network. Each function reads the car or a
 * condition and returns a new value, so they can be called in any order. Lengths in the setup use
 * the same axes as exact_state, with the front at negative z.
 */
#include "sim/field/views/car_views.h"

#include <cmath>

#include "sim/car/car.h"

namespace trov::race {
namespace {

using namespace sim::exact;
using ee::to_host;

// Places a wheel about the middle of the wheelbase: even indexes get negative x, and the front
// axle negative z. A wheelbase of 2.6 puts the front hubs at z = -1.3 and the rear ones at 1.3.
// `x_static` is negated like the suspension travel in exact_state, so the two can be compared.
sim::VehicleSetup::Wheel wheel_setup(const Params& p, int wheel) {
    const int axle = axle_of(wheel);
    const float side = wheel % 2 == 0 ? -1 : 1;
    const float end = axle == 0 ? -1 : 1;
    return {.x = side * to_host(p.half_track[axle]),
            .hub_y = to_host(p.tire_radius[axle]),
            .z = end * to_host(p.wheelbase) / 2,
            .x_static = -to_host(p.susp[axle].x_static),
            .ride_height = to_host(p.ride_height[axle]),
            .radius = to_host(p.tire_radius[axle]),
            .tyre_width = to_host(p.width[axle])};
}

// Two layouts count as front drive and two as all-wheel drive. Any other value, an unknown one
// included, falls to rear drive, so a new layout needs a case here unless it drives the rear.
std::uint8_t drive_of(std::uint8_t layout) {
    switch (layout) {
    case kLayoutFront:
    case kLayoutViscous:
        return CarFacts::kFrontDrive;
    case kLayoutCentreDiff:
    case kLayoutHybrid:
        return CarFacts::kAllWheelDrive;
    default:
        return CarFacts::kRearDrive;
    }
}

}  // namespace

sim::VehicleSetup exact_setup(const Car& car) {
    const Params& p = car.p;
    // Kept as a float so that the division for `tach_max` keeps its fraction for ceil; in integers
    // 7800 / 1000 would already be 7.
    const float rev_limit = p.e.rev_limit;
    // `tach_max` is the limit plus 800, rounded up to a full thousand: 7000 gives 8000 and 7300
    // gives 9000. Without an upshift speed, `shift_rpm` is 200 below the limit. A car has at least
    // one gear, even if its data says 0.
    sim::VehicleSetup setup = {
        .cog = {0, to_host(p.cog_height), (to_host(p.dist_front) - to_host(p.dist_rear)) * 0.5f},
        .body_front = to_host(p.body_front),
        .body_rear = to_host(p.body_rear),
        .wheelbase = to_host(p.wheelbase),
        .length = to_host(p.body_front) + to_host(p.body_rear),
        .width = to_host(p.body_width),
        .height = to_host(p.body_height),
        .max_lock = to_host(p.max_lock),
        .gears = std::max<int>(p.d.gears, 1),
        .idle_rpm = static_cast<float>(p.e.idle),
        .rev_limit = rev_limit,
        .tach_max = std::ceil((rev_limit + 800) / 1000) * 1000,
        .shift_rpm = p.d.up_rpm != 0 ? p.d.up_rpm : rev_limit - 200,
        .turbo = to_host(p.e.boost_max) > 0,
        .boost_max = to_host(p.e.boost_max),
    };
    for (int wheel = 0; wheel < kWheels; ++wheel) {
        setup.wheels[wheel] = wheel_setup(p, wheel);
    }
    return setup;
}

CarFacts exact_facts(const Car& car) {
    const Params& p = car.p;
    // How far the centre of gravity lies ahead of the wheelbase's middle: 1.2 to the front axle
    // and 1.4 to the rear give 0.1. `front` gains this and `rear` loses it, so together they still
    // make up `length`.
    const float cog_ahead = (to_host(p.dist_rear) - to_host(p.dist_front)) * 0.5f;
    CarFacts facts;
    facts.mass = to_host(p.mass);
    facts.front_share = 1 - to_host(p.rear_weight);
    facts.front = to_host(p.body_front) + cog_ahead;
    facts.rear = to_host(p.body_rear) - cog_ahead;
    facts.width = to_host(p.body_width);
    facts.length = to_host(p.body_front) + to_host(p.body_rear);
    facts.turbo = to_host(p.e.boost_max) > 0;
    // Gear 1 lands at index 0, so gear n is found at n - 1. Reverse is left out and stored apart
    // as a magnitude.
    for (int gear = 1; gear <= p.d.top_gear(); ++gear) {
        facts.gear_ratios.push_back(to_host(p.d.ratio[gear]));
    }
    facts.reverse_ratio = std::abs(to_host(p.d.ratio[kReverseGear]));
    facts.drive = drive_of(p.d.layout);
    return facts;
}

sim::EngineCondition exact_condition(const Car& car) {
    return {car.odometer, to_host(car.engine_wear), to_host(car.oil)};
}

// Goes the other way from exact_condition: the floats are put back into the simulation's format
// and returned as raw bit patterns, not as rounded numbers. Dirt is no part of the condition and
// is passed separately.
ConditionWords exact_condition_words(const sim::EngineCondition& condition, float dirt) {
    return {condition.odometer, ee::from_host(condition.engine).bits,
            ee::from_host(condition.oil).bits, ee::from_host(dirt).bits};
}

// Each value is cut to its low bits: three for pedal style and wheel type, two for control, four
// for driver kind. A larger one wraps and is not clamped, so a driver kind of 17 would go out as
// 1.
net::CarEntry car_entry(const Car& car, bool pad_byte, bool pad_flag) {
    return {.pedal_style = static_cast<std::uint8_t>(car.pedal_style & 7),
            .wheel_type = static_cast<std::uint8_t>(car.wheel_type & 7),
            .pad_byte = pad_byte,
            .pad_flag = pad_flag,
            .control = static_cast<std::uint8_t>(car.control & 3),
            .driver_kind = static_cast<std::uint8_t>(car.driver_kind & 15)};
}

}  // namespace trov::race
