#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Without qualifying, cars line up by weight per power: the smaller a car's figure, the further
// forward it starts.

namespace trov::data {
class CarDatabase;
}

namespace trov::sim::exact {
struct Equipment;
struct ProgramData;
}  // namespace trov::sim::exact

namespace trov::race {

/// The largest there is for a car without power.
std::int32_t zv_grid_figure(std::int32_t weight, std::int32_t power);

/// From the figures that the showroom shows for the car. Throws what `showroom_build` throws.
std::int32_t exact_grid_figure(const data::CarDatabase& db, const sim::exact::ProgramData& program,
                               const sim::exact::Equipment& equipment, bool power_hp);

/// Each car's place, 0 being the pole. Equal figures keep their order.
std::vector<std::int32_t> zv_grid_places(std::span<const std::int32_t> figures);

}  // namespace trov::race
