#pragma once

#include <span>
#include <vector>

#include "sim/car/image/image.h"
#include "sim/race/flow/standings.h"
#include "sim/race/start/cars/start_entry.h"
#include "sim/race/start/start_race.h"

// Builds the cars of a race as the console starts them. It only reads what it is given, so any
// thread may call it. Failures are std::runtime_error with a text that begins "race start: ".

namespace trov::sim::exact {

/// A field, in the order of its entries.
struct StartImages {
    std::vector<CarImage> images;
    std::vector<Car::Later> later;
    RunningOrder order{};
};

/// For at most `kMaxCars` entries.
StartImages start_cars(const StartRace& race, std::span<const StartEntry> entries);

/// One car, before the field's order is known. `later` may be null.
CarImage start_car(const StartRace& race, const StartEntry& entry, int car_index,
                   Car::Later* later);

}  // namespace trov::sim::exact
