#pragma once

#include <optional>
#include <string>

#include "game/online/car/online_car.h"
#include "sim/spec/car_spec.h"

namespace trov::data {
class CarDatabase;
}

// Turning an online car into the sheet it races with, and checking its setup first.
namespace trov::game {

/// None when the car cannot be built here, with the reason in `*error` when given. `course` is
/// the course of the race, or empty; only arcade cars change their tyres for it.
std::optional<sim::CarSpec> online_car_spec(const data::CarDatabase& database, const OnlineCar& car,
                                            std::string* error, const std::string& course);

/// Why the car's parts, settings or tyres are no setup the disc could give it; empty when they
/// are.
std::string lobby_setup_problem(const data::CarDatabase& database, const OnlineCar& car);

}  // namespace trov::game
