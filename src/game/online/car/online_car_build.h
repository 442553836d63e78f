#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/online/car/online_car.h"

namespace trov::data {
class CarDatabase;
}
namespace trov::game {
struct GarageCar;
}

// Building a player's online car from what was chosen in the lobby.
namespace trov::game {

/// Printable ASCII is kept, a byte from 0xC0 up (the start of a longer UTF-8 character) becomes
/// "-", and every other byte is dropped.
std::string clean_car_name(std::string_view name);

/// A catalogue car, or a mod car when the label is one.
OnlineCar online_car_from_db(const data::CarDatabase& database, const std::string& label,
                             std::uint8_t paint);

OnlineCar online_car_from_garage(const data::CarDatabase& database, const GarageCar& car);

/// An arcade car; a default car with an empty label when no such entry stands on a car here.
OnlineCar online_car_from_arcade(const data::CarDatabase& database, const std::string& arcade_label,
                                 std::uint8_t paint);

/// The catalogue car whose model and paints the car shows; empty when none is here.
std::string online_car_base(const data::CarDatabase& database, const OnlineCar& car);

}  // namespace trov::game
