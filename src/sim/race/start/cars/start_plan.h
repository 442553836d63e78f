#pragma once

#include "sim/race/start/start_race.h"

namespace trov::sim::exact {

enum class StartKind {
    grid = 0,
    on_line = 1,
    event_run_up = 2,   ///< The AI brings a player's car up to the line, from where the event says,
    course_run_up = 3,  ///< where the course's driver set says,
    corner_run_up = 4,  ///< or from before the last slow corner.
    circulating = 5,    ///< Already lapping, in free practice.
    pit_box = 6,
    rolling = 8,  ///< The first car of a rolling start.
};

/// Where and how fast one car starts.
struct StartPlan {
    StartKind kind = StartKind::grid;
    int distance = 0;  ///< Metres from the start line, for the kinds that lie on the racing line.
    int kmh = 0;

    bool on_racing_line() const {
        return kind >= StartKind::on_line && kind <= StartKind::circulating;
    }
    bool has_run_up() const {
        return kind >= StartKind::event_run_up && kind <= StartKind::corner_run_up;
    }
};

StartPlan plan_start(const StartRace& race, int car_index);

/// The later programs' single race can start at speed, spread over several lanes.
bool has_flying_start(const StartRace& race);
int flying_start_lane(const StartRace& race, int car_index);

}  // namespace trov::sim::exact
