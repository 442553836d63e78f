#pragma once

#include "sim/field/field_config.h"
#include "sim/race/start/start_race.h"

// Who starts a live race, and from which slot.

namespace trov::data {
struct Event;
}

namespace trov::sim::exact {
struct RaceCourse;
}

namespace trov::race {

struct Grid {
    struct Opponent {
        std::string label;  ///< As listed, also when a fuller source has supplied the car.
        sim::exact::Equipment equipment;
        DriverOverrides overrides;
        std::int32_t slot = 0;
    };

    sim::exact::GridKind kind = sim::exact::kCourseGrid;
    std::int32_t slots = 0;
    std::int32_t player_slot = 0;
    std::int32_t second_slot = 0;  ///< For the second player, or the ghost of a free run.
    std::vector<Opponent> opponents;
};

/// Opponents that do not fit or cannot be equipped are left out with a warning. Throws FieldError
/// when there is no room for the players.
Grid lay_out_grid(const data::CarDatabase& db, const sim::exact::ProgramData& program,
                  const sim::exact::RaceCourse& course, const FieldConfig& config);

constexpr int human_count(sim::exact::Conductor mode) {
    return mode == sim::exact::Conductor::battle_split ? 2 : 1;
}

/// Null when there is no such event, or its record does not reach to the start settings.
const data::Event* whole_event(const data::CarDatabase& db, const std::string& id);

}  // namespace trov::race
