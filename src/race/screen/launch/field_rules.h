#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// How many opponents and laps an event race has, once the launch, the career's expert rules and
// the course have had their say. Plain functions of plain facts.

namespace trov::race_screen {

struct OpponentFacts {
    bool wide_switch = false;  ///< The launch asks for the wide grid.
    std::string event_id;
    std::int32_t event_cars = 0;  ///< The event's cars, the player's among them.
    bool launch_paints = false;   ///< The launch paints its opponents itself.
    std::int32_t listed = 0;      ///< The opponents that the launch lists.
    std::string mode;             ///< The request's menu action.
    std::int32_t expert_count = 0;
    /// The cars that the event's course can start; below 1 when unknown. Asked for only when the
    /// career changes the field.
    std::function<std::int32_t()> field_size;
};

struct OpponentCount {
    std::int32_t count = 5;
    bool wide_grid = false;  ///< The grid may offer 32 places.
};

OpponentCount event_opponents(const OpponentFacts& facts);

struct LapFacts {
    std::int32_t launch_laps = 0;
    std::int32_t event_laps = 0;  ///< The event's lap byte; 0 for none or no event.
    double time_limit = 0;
    /// The laps that a replay being played recorded, when it recorded them and no battle.
    std::optional<std::int32_t> replay_laps;
    std::string mode;
    std::string event_id;
    std::int32_t multiplier = 1;  ///< The expert rules' race length.
};

/// The laps of an event race: the launch's, else the event's (longer in expert mode), else none
/// with a time limit, else 3; a replay keeps those it was recorded with.
std::int32_t event_laps(const LapFacts& facts);

/// The laps of a run: the launch's, else the event's, else none with a time limit, else 3.
std::int32_t run_laps(std::int32_t launch_laps, std::int32_t event_laps, double time_limit);

/// The laps of a solo run. One of a time trial, licence or machine test event takes the launch's,
/// else its event's own lap byte, where none makes a free run; any other is as `run_laps`.
std::int32_t solo_run_laps(std::int32_t launch_laps, std::optional<std::int32_t> own_event_laps,
                           std::int32_t event_laps, double time_limit);

}  // namespace trov::race_screen
