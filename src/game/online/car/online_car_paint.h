#pragma once

#include <cstdint>
#include <string>

#include "game/online/car/online_car.h"

namespace trov::data {
class CarDatabase;
}

// How an online car's paint crosses the wire: a disc paint index, plus a colour for a custom
// colour and a package for a livery; and which paint draws a received car here.
namespace trov::game {

/// The paint key of the car whose model and paints it shows; empty when that car is not here.
std::string online_paint_key(const data::CarDatabase& database, const OnlineCar& car);

/// `paint` is an index of the local car picker, which counts custom paints after the disc's.
void set_online_car_paint(const data::CarDatabase& database, OnlineCar& car, int paint);

/// The local paint index that draws a received car: its livery when installed here, its colour
/// (found or added), or its disc paint.
std::int32_t online_car_local_paint(const data::CarDatabase& database, const OnlineCar& car,
                                    const std::string& text);

}  // namespace trov::game
