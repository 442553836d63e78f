#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/online/car/online_car.h"
#include "sim/spec/car_settings.h"

namespace trov::data {
class CarDatabase;
}

// Choosing an online car's tyres and tuning in the lobby, and the one-line text of a car's
// settings that the configuration keeps.
namespace trov::game {

/// "Stock tires" ... "Arcade Drift tires"; "?" for any other type.
const char* tire_type_name(int type);

/// The tyre types the car may race on, in order.
std::vector<int> online_tire_choices(const data::CarDatabase& database, const OnlineCar& car);

/// The tyre type the car races on; -1 when that cannot be told.
int online_car_tires(const data::CarDatabase& database, const OnlineCar& car);

/// False, and nothing changes, for a type the car cannot have.
bool set_online_car_tires(const data::CarDatabase& database, OnlineCar& car, int type);

/// No arcade car, and a car of this disc.
bool online_car_tunable(const data::CarDatabase& database, const OnlineCar& car);

/// Tuning back to stock leaves no tuned settings behind.
void set_online_car_settings(const data::CarDatabase& database, OnlineCar& car,
                             const sim::CarSettings& settings);

/// The 52 values in order, as decimal numbers joined by ",".
std::string settings_text(const sim::CarSettings& settings);
/// None unless the text is exactly 52 whole 32-bit numbers.
std::optional<sim::CarSettings> settings_from_text(const std::string& text);

/// A garage car with a racing gearbox fitted.
bool online_car_racing_gearbox(const data::CarDatabase& database, const OnlineCar& car);

}  // namespace trov::game
