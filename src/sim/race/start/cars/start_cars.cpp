/*
 * Builds a whole field for the start of a race. The cars are first made as images, then loaded
 * into working cars, because the flying start and the ranking act on those; at the end they are
 * written back over the same images. The running order maps a place to a car index and has to be
 * complete before ranks are handed out from it.
 */
#include <stdexcept>

#include "sim/ai/steering/line_tracking.h"
#include "sim/program/program_data.h"
#include "sim/race/start/cars/electric_drive.h"
#include "sim/race/start/cars/pose.h"
#include "sim/race/start/cars/start.h"
#include "sim/race/start/cars/start_plan.h"

namespace trov::sim::exact {
namespace {

/// Entry order, except that free practice goes by grid slot.
RunningOrder first_order(const StartRace& race, std::span<const StartEntry> entries) {
    // Each of the first `entries` places is filled exactly once, or the function throws. In free
    // practice, cars with slots 2, 0 and 1 give the order 1, 2, 0. A repeated slot finds its place
    // already taken, and places past the field keep -1.
    RunningOrder order;
    order.fill(-1);
    for (int i = 0; i < std::ssize(entries); ++i) {
        const int place = race.mode == Conductor::free_practice ? entries[i].slot : i;
        if (place < 0 || place >= std::ssize(entries) || order.at(place) >= 0) {
            throw std::runtime_error(
                "race start: free practice's grid slots must be 0 .. cars - 1");
        }
        order[place] = i;
    }
    return order;
}

/// A car whose lane is missing takes the place of the one before it.
void spread_over_lanes(const StartRace& race, std::span<Car> cars) {
    // Declared outside the loop on purpose: `place_on_line` writes nothing when it fails, so the
    // previous car's place is still here for the next one. The first car has nothing to fall back
    // on, hence the throw for it alone.
    Placement place;
    for (int i = 0; i < std::ssize(cars); ++i) {
        const int lane = flying_start_lane(race, i);
        if (place_on_line(race, plan_start(race, i).distance, place, lane) == 0 && i == 0) {
            throw std::runtime_error("race start: the flying start's line is not on the course");
        }
        pose(cars[i], race, place);
        ai_request_line(cars[i], *race.ai_course, race.wear, lane, true);
    }
}

}  // namespace

StartImages start_cars(const StartRace& race, std::span<const StartEntry> entries) {
    const std::size_t count = entries.size();
    StartImages field{std::vector<CarImage>(count), std::vector<Car::Later>(count),
                      first_order(race, entries)};
    std::vector<Car> cars(count);
    for (std::size_t i = 0; i < count; ++i) {
        field.images[i] = start_car(race, entries[i], static_cast<int>(i), &field.later[i]);
        cars[i].behaviour = race.program->behaviour;
        electric_drive(race.database, entries[i].equipment).apply_to(cars[i]);
        load_image(cars[i], field.images[i].data());
    }
    if (has_flying_start(race)) {
        spread_over_lanes(race, cars);
    }
    for (std::size_t place = 0; place < count; ++place) {
        // Ranks count from 1, while places in the order count from 0.
        cars[field.order[place]].rank = static_cast<std::int8_t>(place + 1);
    }
    race_ranking(cars, field.order, race.mode);
    for (std::size_t i = 0; i < count; ++i) {
        if (race.mode == Conductor::free_practice) {
            keep_best_lap(cars[i], entries[i].practice_time);
        }
        store_image(cars[i], field.images[i].data());
    }
    return field;
}

}  // namespace trov::sim::exact
