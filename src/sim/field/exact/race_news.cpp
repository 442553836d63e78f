/*
 * Works out what a race step meant by comparing each car with a copy taken before it.
 * `before_step` must run ahead of the race step and `after_step` behind it, once the race's event
 * lists are filled. Crossings and the lap flag describe one step only, while pit entries and pod
 * notes pile up until they are taken.
 */
#include "sim/field/exact/race_news.h"

#include "core/log/log.h"

namespace trov::race {
namespace {

using sim::exact::Car;
using sim::exact::ExactRace;
using sim::exact::RaceEvent;

/// The time into its lap at which the race says that the car crossed a line in this step.
std::optional<std::int64_t> announced_time(const ExactRace& race, int entry) {
    const std::int64_t now = race.flow.clock / sim::exact::kClockPerMs;
    std::optional<std::int64_t> time;
    for (auto event = race.events.begin(); event != race.events.end(); ++event) {
        if (event->kind != RaceEvent::Kind::sector || event->car != entry) {
            continue;
        }
        // A time counts only if it comes directly after the sector event, for the same car, and is
        // not negative. Otherwise the time is the clock less `x530`: 95000 less 60000 gives 35000
        // ms. If a car has several sector events in the step, the last one wins.
        const auto next = event + 1;
        const bool has_time = next != race.events.end() && next->kind == RaceEvent::Kind::time &&
                              next->car == entry && next->value >= 0;
        time = has_time ? next->value : now - race.cars[entry].x530;
    }
    return time;
}

/// The time of the lap that a car has just completed. A licence test keeps no lap clock: its one
/// lap is the test, whose time the flow keeps as the car's best.
std::int64_t lap_time_of(const ExactRace& race, const Car& car, std::uint32_t lap_start) {
    if (is_licence(race.mode) && car.best_lap != sim::exact::kNoTime) {
        return car.best_lap;
    }
    // The new `x530` less the one kept before the step: 151500 less 60000 makes a lap of 91500 ms.
    // Widening to 64 bits first keeps a negative difference from wrapping round.
    return std::int64_t{car.x530} - lap_start;
}

// Stores the finish that the standings later read; the rest only chooses what to log. It runs in
// the step in which the car's finished flag goes up, so once for a car that stays finished.
void note_finish(FieldCars& cars, int entry) {
    const Car& car = cars.race->cars[entry];
    CarView& view = cars.views[entry];
    const char* label = view.label.c_str();
    view.finish = seconds_of(car.x530);
    if (cars.race->mode == sim::exact::Conductor::machine_test) {
        // A machine test keeps no lap clock; the race screen reports what it measured.
        log_message(LogLevel::info, "Race (exact): car %d (%s) finished the machine test", entry,
                    label);
    } else if (!is_licence(cars.race->mode)) {
        log_message(LogLevel::info, "Race (exact): car %d (%s) finished at %.3f s, position %d",
                    entry, label, view.finish, car.rank);
    } else if (car.best_lap == sim::exact::kNoTime) {
        log_message(LogLevel::info,
                    "Race (exact): car %d (%s) ended the licence test without a time", entry,
                    label);
    } else {
        log_message(LogLevel::info, "Race (exact): car %d (%s) finished the licence test in %.3f s",
                    entry, label, seconds_of(car.best_lap));
    }
}

}  // namespace

RaceNews::RaceNews() {
    // A car adds at most one crossing in a step.
    crossings.reserve(sim::exact::kMaxCars);
}

void RaceNews::before_step(const ExactRace& race) {
    // The order is copied too, so `after_step` reports the cars in the order they ran before the
    // step.
    order_ = race.order;
    for (std::size_t entry = 0; entry < race.cars.size(); ++entry) {
        const Car& car = race.cars[entry];
        before_[entry] = {laps_begun(car), car.finished != 0, car.x530};
    }
}

// The crossings are emptied first, so a step in which no line is crossed leaves none behind.
void RaceNews::after_step(FieldCars& cars) {
    crossings.clear();
    lap_completed = false;
    for (const int entry : order_) {
        if (!cars.listed(entry)) {
            continue;
        }
        note_crossing(cars, entry);
        if (cars.race->cars[entry].finished && !before_[entry].finished) {
            note_finish(cars, entry);
        }
    }
    note_stops(cars);
}

void RaceNews::note_crossing(const FieldCars& cars, int entry) {
    const Car& car = cars.race->cars[entry];
    const Before& before = before_[entry];
    const int lap = before.laps_begun;
    // A car that had begun no lap cannot complete one: its first passage of the line starts lap 1.
    // From then on the crossing counts laps from 0, while the log counts them from 1.
    if (lap < 1) {
        return;
    }
    const std::optional<std::int64_t> announced = announced_time(*cars.race, entry);
    const std::int64_t lap_time = lap_time_of(*cars.race, car, before.lap_start);
    LapCrossing crossing = {.lap = lap - 1,
                            .at_ms = static_cast<std::uint64_t>(car.x530 + announced.value_or(0)),
                            .time_ms = announced.value_or(lap_time)};
    // More laps begun than before means the car passed the lap line. Its split is the course's
    // number of sectors, one past the last index that a line within the lap would have if sectors
    // count up to that number. Cars that had already finished are left out.
    if (laps_begun(car) > lap && !before.finished) {
        crossing.split = cars.race->course->query->sectors();
        crossing.lap_line = true;
        crossing.timed = announced.has_value();
    } else if (announced && laps_begun(car) == lap) {
        // A line within the lap: sector 2 gives split 1, and sector 0 is treated as 1, giving
        // split 0. With `x530` at 60000 and an announced 31200, `at_ms` is 91200.
        crossing.split = std::max<int>(car.sector, 1) - 1;
    } else {
        return;
    }
    crossings.push_back({cars.field_index(entry), crossing});

    // Entry 0 is the player, and the flag and time kept here are what `ExactLaps` passes on.
    if (crossing.lap_line && entry == 0) {
        lap_completed = true;
        last_lap_time = seconds_of(lap_time);
    }
    if (crossing.lap_line && entry < cars.humans) {
        log_message(LogLevel::info, "Race (exact): car %d lap %d %.3f s (at %.3f s)", entry, lap,
                    seconds_of(crossing.time_ms), seconds_of(crossing.at_ms));
    }
}

// Pit entries come from the flow's own list and pod notes from the race's events. In a pod note,
// false stands for a stop made and true for a refused lap.
void RaceNews::note_stops(const FieldCars& cars) {
    for (const sim::exact::PitEvent& event : cars.race->flow_list) {
        if (event.kind == RaceEvent::kEnteredPits && cars.listed(event.car)) {
            pit_entries.push_back(cars.field_index(event.car));
        }
    }
    for (const RaceEvent& event : cars.race->events) {
        if (!cars.listed(event.car)) {
            continue;
        }
        if (event.kind == RaceEvent::Kind::notice && event.value == RaceEvent::kStopMade) {
            pod_notes.push_back({cars.field_index(event.car), false});
        } else if (event.kind == RaceEvent::Kind::lap_refused) {
            pod_notes.push_back({cars.field_index(event.car), true});
            log_message(LogLevel::info, "Race (exact): car %d missed its stops: disqualified",
                        event.car);
        }
    }
}

}  // namespace trov::race
