#pragma once

#include <map>
#include <memory>
#include <vector>

#include "sim/build/mode_rules.h"
#include "sim/event/spark_points.h"
#include "sim/field/source/car_source.h"
#include "sim/race/flow/race_time.h"
#include "sim/spec/engine_condition.h"

namespace trov::sim::exact {
struct RaceRecord;
struct Snapshot;
struct SoloRecorders;
}  // namespace trov::sim::exact

namespace trov::race {

/// A player's car and controls.
struct ExactHuman {
    ExactCarSource car;
    std::int32_t driver_setting = 0;  ///< The `PedalStyle` that the car starts with.
    std::uint8_t wheel_steering = 0;  ///< 1 for a wheel and pedals.
    bool analog_original = false;     ///< The game's own response to sticks and pressures.
    std::uint8_t pad_byte = 1;        ///< Keeps stability control on.
    bool pad_flag = true;             ///< Keeps traction control on.
    sim::EngineCondition condition;
    float condition_wear = 0;  ///< The dirt on the car.
};

/// The data logger's snapshots: by car, then by mark.
using LoggerTables = std::vector<std::map<int, sim::exact::Snapshot>>;

/// How one run is raced. Times are in milliseconds.
struct ExactFieldOptions {
    using Record = std::shared_ptr<const sim::exact::RaceRecord>;
    static constexpr std::uint32_t kNoTime = sim::exact::kNoTime;

    std::shared_ptr<const sim::exact::ProgramData> program;
    sim::Program rules_program = sim::Program::ntsc_u;
    bool force_rules = false;  ///< Races by that release's rules, on the built-in tables.
    std::shared_ptr<const Bytes> course_file;
    std::string course_name;

    sim::exact::Conductor mode = sim::exact::Conductor::single_player;
    std::uint8_t player_driver = 0;  ///< A `PlayerDrive`.
    bool demo_run = false;           ///< The AI drives, without laps to finish or a time limit.
    bool open_race = false;          ///< No laps to finish and no time limit.
    std::int32_t laps = 0;           ///< Below 1 a solo mode keeps the event's.
    std::int32_t wear_x = 0;         ///< Above 0, tyres wear this many times as fast.
    ExactHuman player;
    ExactHuman second;

    Record playback;  ///< Played in place of a live race.
    Record ghost;     ///< Its first car joins a live race.

    // The solo modes; see RaceSetup.
    std::array<std::uint32_t, 5> reference_times = {kNoTime, kNoTime, kNoTime, kNoTime, kNoTime};
    std::array<std::uint32_t, 3> license_times{};
    std::uint8_t no_grading = 0;
    std::uint8_t speed_units = 0;
    bool free_run_shadow = true;     ///< A free run has a second car for its ghost.
    std::uint8_t draw_word = 1;      ///< That car is shown.
    std::uint8_t recorder_flag = 1;  ///< A best lap may become the ghost.
    /// A free run starts from these, and its field writes them back when it goes.
    std::shared_ptr<sim::exact::SoloRecorders> solo_recorders;

    // The data logger.
    bool logger_run = false;
    bool keep_marks = false;
    bool analysis = false;  ///< `playback` is run again for the player's car alone,
    Record analysis_ghost;  ///< beside this one.
    std::shared_ptr<const LoggerTables> snapshots;

    /// Without it no sparks fly.
    SparkPointSource spark_points;
};

/// How an AI driver differs from the event's.
struct DriverOverrides {
    sim::exact::DriverOverrides bytes{};
    bool valid = false;
};

/// What the race screen asks `RaceField::create` for.
struct FieldConfig {
    /// A remote player's car.
    struct Remote {
        std::string name;
        std::int32_t slot = 0;
        ExactCarSource car;
        sim::EngineCondition condition;
        sim::exact::DriverOverrides overrides{};
        bool overrides_valid = false;
    };

    ExactFieldOptions options;
    std::string event_id;

    std::vector<std::string> opponents;  ///< Labels; when empty, the event's.
    std::int32_t max_opponents = 5;
    // By opponent, each as far as it goes.
    std::vector<ExactCarSource> opponent_sources;  ///< One with a label replaces the plain label.
    std::vector<DriverOverrides> opponent_overrides;
    std::vector<std::string> opponent_events;  ///< Whose drivers stand in for missing overrides.

    bool pit_grid = false;          ///< Allows a grid of 32.
    bool grid_by_power = false;     ///< The opponent with the least weight per power is on pole.
    bool power_hp = false;          ///< That power is in hp, not PS.
    std::int32_t player_slot = -1;  ///< Negative for behind all opponents.
    // Free practice: the player's first, then each opponent's.
    std::vector<std::int32_t> practice_grid;
    std::vector<std::uint32_t> practice_times;
    /// An online race: the places in the race order of the cars simulated here, the player's
    /// first, so that a place left empty stays empty. Empty: the grid as it comes.
    std::vector<std::int32_t> local_slots;

    bool no_rubber_band = false;
    std::int32_t battle_catch_up = 0;  ///< 0 to 2.
    float battle_handicap = 0;
    std::uint8_t battle_wear = 0;
    std::vector<Remote> remotes;
};

}  // namespace trov::race
