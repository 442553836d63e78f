#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "menu/flow/game_request.h"
#include "sim/event/license.h"
#include "sim/spec/engine_condition.h"

namespace trov::race_screen {

/// What the result of a run is made of, as the race screen knows it when the run is over.
struct ResultFacts {
    const menu::flow::GameRequest* request = nullptr;
    std::vector<double> lap_times;
    double best_lap = -1;  ///< The track's; -1 without a track.

    /// The car's engine condition after the run, when the run keeps it; and before it.
    std::optional<sim::EngineCondition> condition;
    std::uint32_t start_odometer = 0;

    bool has_field = false;
    std::int32_t opponents = 0;
    bool second_player = false;  ///< A split-screen race: player two drives in the field too.
    bool finished = false;
    std::int32_t finish_position = 0;  ///< From 1.
    std::int32_t forced_place = 0;     ///< The preset's `place`; used when 1 or more.
    std::int32_t laps = 0;             ///< Of the run; 0 or less for none.
    bool solo_failed = false;          ///< `licence_style`: out of the course, for example.
    /// The field's standings, by car index (-1 the player, -2 the second player).
    std::vector<std::int32_t> standing_cars;
    std::vector<std::int32_t> entries;  ///< One value a car, the player's first.

    bool skip_round = false;
    bool in_prerace = false;  ///< The run never left its pre-race menu.
    bool prize_queued = false;
    bool record_set = false;

    bool demonstration = false;   ///< An attract demonstration or a preview of a recording.
    bool ended_by_start = false;  ///< The player ended that demonstration.

    bool machine_test = false;
    double machine_value = -1;  ///< The timed kinds' measured time, seconds; -1 for none.
    std::int32_t machine_kind = 0;
    bool exit_was_finish = false;
    double top_speed = -1;  ///< km/h.
    double dirt = -1;

    /// A licence test: its event's medal times, when the database has the event.
    bool licence = false;
    std::optional<race::LicenseTimes> licence_times;
    bool licence_passed = false;
    double licence_time = -1;
    std::string licence_failure;
    /// The best outcome of this test on this screen: its medal and time.
    std::optional<std::pair<std::int32_t, double>> best_licence;
};

/// The machine test kinds that measure a time; the others measure a top speed.
constexpr bool timed_machine_test(std::int32_t kind) {
    return kind == 1 || kind == 2;
}

/// The result that goes back to the menus. Building one says nothing: a run builds a fresh one
/// each time it is asked, and only the one it keeps or posts is told in the log.
menu::flow::GameResult build_result(const ResultFacts& facts);

/// Logs the result that a run keeps for the menus (and a licence test's line).
void log_result(const ResultFacts& facts, const menu::flow::GameResult& result);

}  // namespace trov::race_screen
