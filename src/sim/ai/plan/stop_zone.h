#pragma once

#include <array>
#include <cstdint>

#include "sim/car/tick_records.h"

namespace trov::sim::exact {

/// A stretch in which every car must stop once a lap. The race sets it up and counts the stops;
/// each car's AI notes where it means to stop. The arrays are by car index.
struct StopZone {
    std::uint8_t active = 0;                    ///< In use only when 1.
    std::array<std::uint8_t, kMaxCars> laps{};  ///< Stops made.
    ee::F base;                                 ///< The lap distance at which it begins.
    ee::F spacing;                              ///< Its length.
    std::array<ee::F, kMaxCars> stop_x{}, stop_y{}, stop_progress{};
    std::int32_t count = 0;  ///< The cars that have a stop point.

    bool in_use() const { return active == 1; }
    bool keeps_point_of(int car) const { return in_use() && car < count && car < kMaxCars; }
    int stops_made(int car) const { return laps[car % kMaxCars]; }
};

}  // namespace trov::sim::exact
