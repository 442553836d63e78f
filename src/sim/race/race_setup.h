#pragma once

#include <memory>

#include "sim/race/flow/race_flow.h"
#include "sim/race/start/cars/start_entry.h"
#include "sim/record/particles/sparks.h"

namespace trov::data {
class CarDatabase;
}

namespace trov::sim::exact {

struct RaceCourse;
struct SoloRecorders;

/// The terms of a race: all of its setup that a race record stores as it is.
struct RaceTerms {
    std::uint8_t course_category = 0;
    Conductor mode = Conductor::single_player;
    std::uint8_t player_driver = kPlayerDrives;
    std::int32_t laps = -1;  ///< -1 keeps the event's.
    std::int32_t start_type = kStartAfterCountdown;
    std::int32_t countdown = 0;  ///< Seconds.

    // What the players of a battle have chosen.
    std::int32_t multiplayer_laps = 0;
    std::int32_t battle_wear = 0;
    std::int32_t battle_handicap = 0;  ///< Metres between the two at the start.
    std::int32_t battle_catch_up = 0;

    // Switches of the race flow; see RaceFlowInputs.
    std::uint8_t demo_run = 0;  ///< `unjudged`
    std::uint8_t no_grading = 0;
    std::uint8_t open_race = 0;  ///< `no_records`
    std::int32_t logger_run = 0;
    std::int32_t keep_marks = 0;

    /// The record lap's four sector times, then its time.
    std::array<std::uint32_t, 5> reference_times = {kNoTime, kNoTime, kNoTime, kNoTime, kNoTime};
    std::vector<EntryRecords> records;
    std::array<std::uint32_t, 3> license_times{};  ///< Gold, silver, bronze.
    std::uint8_t speed_units = 0;
    std::int32_t draw_word = 0;  ///< Whether the ghost is shown.
    std::vector<StartEntry> entries;
    std::uint8_t tyre_effects = 1;
    std::vector<std::vector<SparkPoint>> spark_points;  ///< By car.

    // Addresses of the console's memory, which the cars' images hold. A live race leaves them 0.
    std::uint32_t image_head = 0;
    std::uint32_t image_base = 0;
    std::uint32_t image_word_8 = 0;
    std::uint32_t slot_variant = 0;

    std::uint8_t made_grid = 0;  ///< A GridKind.
    std::shared_ptr<const SoloRecorders> solo_recorders;
    std::int32_t shadow_index = -1;  ///< The car that the ghost's recording drives.
    std::uint8_t no_ghost = 0;       ///< That car takes its pad after all.
};

/// What a race is built from. Equal setups make equal races.
struct RaceSetup : RaceTerms {
    const ProgramData* program = nullptr;
    const data::CarDatabase* cars = nullptr;
    std::shared_ptr<const RaceCourse> course;
    ByteSpan event;  ///< The event's record; not read when `race_config` is set.
    const RaceConfig* race_config = nullptr;
};

}  // namespace trov::sim::exact
