#pragma once

#include <cstdint>
#include <optional>

#include "sim/car/car.h"
#include "sim/course/ai_course.h"

// How far a car needs to slow down for the stretch ahead, and the host's bounds of it where the
// console's distance would only be compared with the distance left.

namespace trov::sim::exact {

/// The metres the car needs to slow from its speed to `to_speed` before `ahead`, on the tyres it
/// has, the slope and the stretch's own percent, with a margin for traffic.
ee::F ai_braking_distance(const Car& car, const AiPoint& ahead, ee::F to_speed);

/// How the braking distance compares with the distance left to the braking point, where it does
/// not ease the throttle: a cautious driver, with a brake factor above 1, eases off over the last
/// metres before the point, the distance times the factor's excess over 1 (the lift).
enum class BrakingNeed : std::uint8_t {
    brake,  ///< The distance reaches the point.
    near,   ///< The point lies beyond the distance and its lift, but by less than 50 m.
    clear,  ///< By 50 m or more.
};

/// The need that the console's braking distance and its length from the car to the point (`x`,
/// `y`) give, where the host's bounds of both settle it; nothing where the console must tell, or
/// where the car eases off.
std::optional<BrakingNeed> plain_braking_need(const Car& car, const AiPoint& ahead, ee::F to_speed,
                                              ee::F x, ee::F y);

}  // namespace trov::sim::exact
