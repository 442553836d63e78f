#pragma once

#include <array>
#include <cstdint>

#include "data/tables/table_id.h"

namespace trov::data {
class CarDatabase;
}

namespace trov::sim {

/// What the game's gear slider needs to know of a car.
struct GearGenerator {
    std::int32_t gears = 0;
    std::int32_t rev_limit = 0;    ///< hundreds of rpm
    std::int32_t tire_rim = 0;     ///< of the driven tyres, in inches
    std::int32_t tire_width = 0;   ///< steps of 5 mm
    std::int32_t tire_aspect = 0;  ///< steps of 5 %
    std::int32_t drive_type = 0;
    std::int32_t drive_system = 0;
    bool valid = false;  ///< the car has an engine, and a gearbox with a slider
};

/// Thousandths; reverse comes first.
using GearRatios = std::array<std::int16_t, 8>;

GearGenerator gear_generator(const data::CarDatabase& db, const data::PartIds& parts);

/// The game's own ratios, to the last bit, for a top speed of `auto_level` tens of km/h. Entries
/// past the gear count are left alone.
void generate_gear_ratios(const GearGenerator& car, std::int32_t final_ratio,
                          std::int32_t auto_level, GearRatios& out);

void generate_gear_ratios(std::int32_t gears, std::int32_t rev_limit, std::int32_t final_ratio,
                          std::int32_t tire_rim, std::int32_t tire_width, std::int32_t tire_aspect,
                          std::int32_t auto_level, GearRatios& out, std::int32_t drive_type,
                          std::int32_t drive_system);

}  // namespace trov::sim
