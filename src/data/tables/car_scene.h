#pragma once

#include <cstdint>

namespace trov::data {

/// Where a car is shown, which picks the body file of a mod car: the menus, or a race by day, in
/// the evening or at night.
enum class CarScene : std::int32_t { menu = 0, day = 1, eve = 2, night = 3 };

}  // namespace trov::data
