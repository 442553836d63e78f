#include "race/menus/results/result_latch.h"

#include <utility>

namespace trov::race {

menu::flow::GameResult RaceResultLatch::for_leave(menu::flow::GameResult fresh) const {
    if (!latched) {
        return fresh;
    }
    menu::flow::GameResult kept = result;
    kept.skip_round = fresh.skip_round;
    kept.record_set = fresh.record_set;
    kept.prize_queued = fresh.prize_queued;
    if (fresh.dirt >= 0) {
        kept.dirt = fresh.dirt;
    }
    kept.has_condition = fresh.has_condition;
    kept.condition_count = fresh.condition_count;
    kept.distance = fresh.distance;
    kept.condition_wear = fresh.condition_wear;
    kept.condition_oil = fresh.condition_oil;
    kept.garage_index = fresh.garage_index;
    return kept;
}

menu::flow::GameResult RaceResultLatch::with_finish(menu::flow::GameResult fresh) const {
    if (!latched) {
        return fresh;
    }
    menu::flow::GameResult kept = result;
    kept.finished = fresh.finished;
    kept.position = fresh.position;
    kept.cars = fresh.cars;
    kept.time = fresh.time;
    kept.best_lap = fresh.best_lap;
    kept.laps = std::move(fresh.laps);
    kept.standings = std::move(fresh.standings);
    return kept;
}

}  // namespace trov::race
