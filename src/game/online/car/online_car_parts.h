#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "data/tables/table_id.h"
#include "game/online/car/online_car.h"
#include "sim/spec/car_settings.h"

namespace trov::data {
class CarDatabase;
}

// The parts and settings an online car races with. A garage car carries its own; other cars are
// the disc car's stock build with the tyres and tuning chosen in the lobby.
namespace trov::game {

/// The front and rear tyre parts of tyre type 0 (the car's own) to 9 that the car can wear; none
/// for another type, an unknown car or tyres it cannot fit.
std::optional<std::pair<std::uint64_t, std::uint64_t>> fitted_tires(
    const data::CarDatabase& database, const std::string& label, std::int32_t type);

/// The tyre type stored in a tyre part's record, -1 when there is none.
std::int32_t tire_type_of_part(const data::CarDatabase& database, data::TableId table,
                               std::uint64_t part);

/// None for an arcade car or a car that is not here.
std::optional<data::PartIds> online_car_parts(const data::CarDatabase& database,
                                              const OnlineCar& car);

/// None for an arcade car or a car that is not here.
std::optional<sim::CarSettings> online_car_settings(const data::CarDatabase& database,
                                                    const OnlineCar& car);

/// The arcade car has the tyre records of that type (0 to 11) for the car it stands on.
bool has_tire_records(const data::CarDatabase& database, const std::string& base,
                      std::int32_t type);

}  // namespace trov::game
