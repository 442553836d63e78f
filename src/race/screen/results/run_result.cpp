/*
 * Fills the menus' result in a fixed sequence: the request and laps, the car's condition, the
 * finish and the standings, then what demonstrations, machine tests and licence tests change.
 * Later steps read or overwrite what earlier ones wrote, so their order is part of the outcome.
 * The facts are left untouched, and a value that no step sets keeps the default of GameResult.
 */
#include "race/screen/results/run_result.h"

#include <numeric>
#include <utility>

#include "core/log/log.h"

namespace trov::race_screen {
namespace {

using menu::flow::GameResult;

void take_request(const ResultFacts& facts, GameResult& result) {
    if (facts.request != nullptr) {
        result.action = facts.request->action;
        result.code = facts.request->code;
        result.record_code = facts.request->record_code;
    }
    result.laps = facts.lap_times;
    result.best_lap = facts.best_lap;
}

void take_condition(const ResultFacts& facts, GameResult& result) {
    if (!facts.condition) {
        return;
    }
    result.has_condition = true;
    result.condition_count = static_cast<int>(facts.condition->odometer);
    result.distance = static_cast<int>(facts.condition->odometer - facts.start_odometer);
    result.condition_wear = facts.condition->engine;
    result.condition_oil = facts.condition->oil;
    if (facts.request != nullptr) {
        result.garage_index = facts.request->garage_index;
    }
}

void take_finish(const ResultFacts& facts, GameResult& result) {
    if (facts.has_field) {
        result.finished = facts.finished;
        // Five opponents make 6 cars; a split-screen race without opponents makes 2.
        result.cars = facts.opponents + 1 + (facts.second_player ? 1 : 0);
        if (facts.finished) {
            result.position = facts.forced_place >= 1 ? facts.forced_place : facts.finish_position;
            result.time = std::accumulate(facts.lap_times.begin(), facts.lap_times.end(), 0.0);
        }
        return;
    }
    result.cars = 1;
    // Without a lap count there is no finish line to reach, so one completed lap is enough to
    // count as finished.
    if (facts.laps <= 0) {
        result.finished = !facts.lap_times.empty();
        if (result.finished) {
            result.time = facts.best_lap;
        }
    } else if (facts.finished) {
        result.finished = !facts.solo_failed;
        if (result.finished) {
            result.time = facts.best_lap;
        }
    }
    result.position = result.finished ? 1 : 0;
    // A licence test replaces the solo outcome above: passing decides the finish, and a failed
    // test reports a time of -1.
    if (facts.licence) {
        result.finished = facts.licence_passed;
        result.position = result.finished ? 1 : 0;
        result.time = facts.licence_passed ? facts.licence_time : -1.0;
    }
}

void take_standings(const ResultFacts& facts, GameResult& result) {
    if (!facts.has_field) {
        return;
    }
    for (const std::int32_t car : facts.standing_cars) {
        // Keeps the opponents and the player (-1) and drops the second player (-2).
        if (car >= -1) {
            result.standings.push_back(car);
        }
    }
    // Values are taken over when there is exactly one for the player and one for each opponent, so
    // none can land on the wrong car. Five opponents need 6 entries and give 5 values, as the
    // player's own is left out.
    if (std::cmp_equal(facts.entries.size(), facts.opponents + 1)) {
        result.car_values.assign(facts.entries.begin() + 1, facts.entries.end());
    }
}

void take_machine_test(const ResultFacts& facts, GameResult& result) {
    const bool timed = timed_machine_test(facts.machine_kind);
    // A top-speed test driven to its end has no measured time: its top speed is its result.
    const bool measured = timed
                              ? facts.machine_value > 0
                              : facts.machine_value > 0 || (facts.finished && facts.top_speed > 0);
    // A top-speed test left through its finish still counts without a value, while a timed test
    // needs a measured time.
    result.finished = measured || (facts.exit_was_finish && !timed);
    result.position = result.finished ? 1 : 0;
    result.time = timed ? facts.machine_value : -1.0;
}

/// A negative medal is worse than bronze.
int medal_rank(std::int32_t medal) {
    return medal < 0 ? 3 : medal;
}

void take_licence(const ResultFacts& facts, GameResult& result) {
    if (!facts.licence || !facts.licence_times) {
        return;
    }
    result.medal = result.finished ? race::license_medal(*facts.licence_times, result.time) : -1;
    result.failure = facts.licence_failure;
    if (!facts.best_licence) {
        return;
    }
    const auto [medal, time] = *facts.best_licence;
    // Lower medal numbers are better, so an attempt with medal 2 gives way to an earlier 1. With
    // equal medals the attempt just driven stays, even if it was slower. A failed attempt gives
    // way to any stored best outcome.
    if (!result.finished || (medal >= 0 && medal_rank(result.medal) > medal)) {
        result.finished = true;
        result.position = 1;
        result.time = time;
        result.medal = medal;
        result.failure.clear();
    }
}

}  // namespace

GameResult build_result(const ResultFacts& facts) {
    GameResult result;
    take_request(facts, result);
    take_condition(facts, result);
    take_finish(facts, result);
    take_standings(facts, result);
    result.skip_round = facts.skip_round;
    result.started = !facts.in_prerace;
    result.prize_queued = facts.prize_queued;
    result.record_set = facts.record_set;
    if (facts.demonstration) {
        result.finished = !facts.ended_by_start;
    }
    // Comes after the demonstration's step because it sets the finish anew from the measured
    // value.
    if (facts.machine_test) {
        take_machine_test(facts, result);
    }
    result.dirt = facts.dirt;
    result.top_speed = facts.top_speed;
    // Has to follow the steps that set the finish and the time, since the medal is worked out from
    // both.
    take_licence(facts, result);
    return result;
}

void log_result(const ResultFacts& facts, const GameResult& result) {
    if (facts.licence) {
        const bool failed = !result.failure.empty();
        log_message(LogLevel::info, "license result posted: %s medal %d time %.3f finished %d%s%s",
                    result.code.c_str(), result.medal, result.time, result.finished ? 1 : 0,
                    failed ? " failure " : "", failed ? result.failure.c_str() : "");
    }
    log_message(LogLevel::info,
                "Race: result to the menus: %s started %d finished %d position %d/%d best %.3f "
                "laps %zu",
                result.action.c_str(), result.started ? 1 : 0, result.finished ? 1 : 0,
                result.position, result.cars, result.best_lap, result.laps.size());
}

}  // namespace trov::race_screen
