/*
 * Merges a latched run result with a fresh one from two sides: `for_leave` refreshes what
 * surrounds the finish, `with_finish` the finish itself. Both edit a copy, so the latch stays as
 * it was.
 */
#include "race/menus/results/result_latch.h"

#include <utility>

namespace trov::race {

menu::flow::GameResult RaceResultLatch::for_leave(menu::flow::GameResult fresh) const {
    if (!latched) {
        return fresh;
    }
    menu::flow::GameResult merged = result;
    merged.skip_round = fresh.skip_round;
    merged.record_set = fresh.record_set;
    merged.prize_queued = fresh.prize_queued;
    // A negative fresh dirt keeps the latched value, while 0 still overwrites it; the fields
    // around it are copied unconditionally.
    if (fresh.dirt >= 0) {
        merged.dirt = fresh.dirt;
    }
    merged.has_condition = fresh.has_condition;
    merged.condition_count = fresh.condition_count;
    merged.distance = fresh.distance;
    merged.condition_wear = fresh.condition_wear;
    merged.condition_oil = fresh.condition_oil;
    merged.garage_index = fresh.garage_index;
    return merged;
}

menu::flow::GameResult RaceResultLatch::with_finish(menu::flow::GameResult fresh) const {
    if (!latched) {
        return fresh;
    }
    menu::flow::GameResult merged = result;
    merged.finished = fresh.finished;
    merged.position = fresh.position;
    merged.cars = fresh.cars;
    merged.time = fresh.time;
    merged.best_lap = fresh.best_lap;
    merged.laps = std::move(fresh.laps);
    merged.standings = std::move(fresh.standings);
    return merged;
}

}  // namespace trov::race
