#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/tables/table_id.h"
#include "race/replay/replay.h"
#include "sim/spec/car_settings.h"

namespace trov::data {
class CarDatabase;
}

namespace trov::race_screen {

/// What decides the kind of a run's replay.
struct ReplayKindFacts {
    bool online = false;
    bool two_player = false;
    bool licence = false;
    bool from_menu = false;
    bool has_opponents = false;
    bool free_run = false;
    std::string mode;  ///< The menu's action.
};

race::ReplayKind replay_kind_of(const ReplayKindFacts& facts);

/// What completes the recorder's replay into the run's recording.
struct RecordingFacts {
    Vec3 final_position;
    race::ReplayKind kind = race::ReplayKind::none;
    std::vector<double> lap_times;
    /// The run has an event result (a menu event): its total time is the stored result time,
    /// -1 when none is stored, and never the sum of its laps.
    bool event_result = false;
    double event_result_time = -1;
    bool has_opponents = false;
    std::optional<bool> setup_flag;
    std::optional<race::ReplayBattle> battle;  ///< A battle with a second car.
    std::string model;
    std::optional<std::string> wheel;  ///< Only for a menu launch.
    std::shared_ptr<const sim::exact::RaceRecord> record;
    std::optional<float> power_ps;
};

/// The recorder's replay with the run's summary filled in. A race record whose frames differ
/// from the replay's ticks is logged as a warning.
race::Replay complete_recording(race::Replay replay, const RecordingFacts& facts);

/// The car's power in PS at the condition of the replay's engine: of the run's parts and settings
/// when it has its own parts, else of the car's stock sheet; none when no sheet can be made.
std::optional<float> recording_power_ps(const data::CarDatabase& database,
                                        const std::string& car_label,
                                        const std::optional<data::PartIds>& parts,
                                        const std::optional<sim::CarSettings>& settings,
                                        const sim::EngineCondition& engine);

/// Why a replay cannot be played here, or none when it can.
struct PlayCheck {
    bool has_app = true;
    /// The disc's program data could be loaded.
    bool program_data = true;
    /// There are program data for the record's fingerprint.
    bool fingerprint_known = true;
};
std::optional<std::string> play_refusal(const race::Replay& replay, const PlayCheck& check);

inline constexpr const char* kNotThisDisc = "This replay cannot be played on this disc.";
inline constexpr const char* kOtherVersion =
    "This replay was recorded with another version of the game and cannot be played.";

}  // namespace trov::race_screen
