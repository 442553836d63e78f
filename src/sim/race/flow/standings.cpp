#include "sim/race/flow/standings.h"

#include <algorithm>

#include "sim/ai/relations/race_gap.h"

namespace trov::sim::exact {
namespace {

bool is_ahead(const Car& car, const Car& other) {
    const int laps = lap_count(car);
    const int other_laps = lap_count(other);
    if (laps != other_laps) {
        return laps > other_laps;
    }
    if (!car.finished) {
        // On the same count of laps, the game puts a car that has finished behind.
        return other.finished || car.f3e4 > other.f3e4;
    }
    return other.finished && static_cast<std::int32_t>(car.x530 - other.x530) < 0;
}

bool has_better_lap(const Car& car, const Car& other) {
    return car.best_lap < other.best_lap;
}

/// An insertion sort: the order rarely changes, and a tick may not allocate.
void sort_field(std::span<Car> cars, RunningOrder& order, bool (*ahead)(const Car&, const Car&)) {
    for (std::size_t next = 1; next < cars.size(); ++next) {
        for (std::size_t i = next; i > 0 && ahead(cars[order[i]], cars[order[i - 1]]); --i) {
            std::swap(order[i], order[i - 1]);
        }
    }
    for (std::size_t place = 0; place < cars.size(); ++place) {
        cars[order[place]].rank = static_cast<std::int8_t>(place + 1);
    }
}

}  // namespace

void rank(std::span<Car> cars, RunningOrder& order) {
    sort_field(cars, order, is_ahead);
}

void race_ranking(std::span<Car> cars, RunningOrder& order, Conductor mode) {
    sort_field(cars, order, mode == Conductor::free_practice ? has_better_lap : is_ahead);
}

void keep_best_lap(Car& car, std::uint32_t time) {
    car.best_lap = std::min(car.best_lap, time);
}

}  // namespace trov::sim::exact
