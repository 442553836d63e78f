#pragma once

#include <span>

#include "sim/car/car.h"
#include "sim/car/constants.h"

// Keeps the field near the leading player by changing how fast time runs for each car.

namespace trov::sim::exact {

/// The modes of `rubber_band`; any other leaves the cars alone.
enum RubberBandMode : int {
    kBandChained = 0,     ///< By the gap to the neighbour, times that neighbour's own scale.
    kBandToPlayer = 1,    ///< By the gap to the player.
    kBandNeighbours = 2,  ///< By the gap to the neighbour alone.
};

/// `order` lists the cars by position. With `cap`, no car runs faster than the band's largest
/// speed-up.
void rubber_band(std::span<Car> cars, std::span<const int> order, int mode, const RubberBand& band,
                 ee::F lap_length, bool cap);

/// Sets a car's time scale from its gap to `ref`, and gives it without the band's base.
ee::F band_scale(const RubberBand& band, const Car& ref, Car& car, ee::F lap_length, ee::F factor,
                 bool cap);
ee::F speed_up(const RubberBand& band, const Car& car, int laps, ee::F gap);
ee::F slow_down(const RubberBand& band, int laps, ee::F lead);

}  // namespace trov::sim::exact
