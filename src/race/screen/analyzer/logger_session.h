#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "race/replay/replay.h"
#include "race/screen/analyzer/logger_runs.h"
#include "sim/view/vehicle_state.h"

namespace trov::race {
class Analyzer;
class RaceField;
}  // namespace trov::race

namespace trov::race_screen {

class AnalyzerSession;

/// What the logger of a menu request asks for.
struct LoggerRequest {
    /// Track A's replay, as it plays.
    const race::Replay* replay = nullptr;
    /// Track B's replay; it counts only when it is of the same course.
    std::optional<race::Replay> second;
    bool graph_view = false;  ///< Opens on the graphs, else on the replay.
    float start = -1;         ///< Metres into the lap; negative for none.
    std::string car_name;     ///< Of track A.
    /// The name shown for a car of a replay, without its suffix.
    std::function<std::string(const std::string& car)> display_name;
};

/// How the logger replay gets to a distance into the lap.
struct LoggerSeek {
    enum class Kind : std::uint8_t {
        /// Restart the analysis race at a logger entry (restarting the playback first when
        /// `restart`), then `jump` there.
        entry,
        /// Restart the playback and tick it on, nobody at the pad, up to `frame`.
        replay,
    };
    Kind kind = Kind::replay;
    bool restart = false;
    int entry = 0;
    std::uint32_t frame = 0;
};

/// The race mode "logger": the two tracks of the analyzer page, built by re-running the replays'
/// races, and where the logger replay that plays behind the page stands in track A's lap. It
/// owns what the analysis race leaves; the screen plays the replay and carries out the seeks it
/// hands back. Main thread only.
class LoggerSession {
public:
    /// Builds both tracks, hands them to `analyzer`'s page and opens it; the first seek follows.
    LoggerSeek setup(AnalyzerSession& analyzer, const LoggerRace& race,
                     const LoggerRequest& request);

    /// The seek to `distance`: with the analysis race, a jump to the sector's entry (restarting
    /// when `analysis_running` is false); else a replay up to the frame of track A at that
    /// distance.
    LoggerSeek seek(const race::Analyzer& page, float distance, bool analysis_running) const;
    /// Restarts the analysis race on `field` at `entry`; the playback's step to go on from, or
    /// none when the jump cannot be made.
    std::optional<std::uint32_t> jump(race::RaceField* field, int entry) const;

    /// The frame the logger replay has reached: the player's recorder frame in the analysis race,
    /// else `position` + 1.
    std::uint32_t frame(const race::RaceField* field, std::uint32_t position) const;
    /// The replay has played track A's lap to its last frame.
    bool lap_over(std::uint32_t frame) const { return frame >= last_frame; }
    /// Where the page's cursor stands at `frame`; none with fewer than two samples of track A.
    std::optional<float> cursor(const race::Analyzer& page, std::uint32_t frame) const;

    /// Hands the analysis race's record and tables to a field built while the logger replay
    /// plays.
    void hand_to(race::ExactFieldOptions& options) const;

    bool analysis = false;  ///< The analysis race ran; the replay then plays as one.
    std::uint32_t first_frame = 0;
    std::uint32_t last_frame = 0;
    race::ExactFieldOptions::Record analysis_record;
    std::shared_ptr<const race::LoggerTables> tables;
    std::vector<std::uint32_t> pass_frames;
    /// Track A's states when no analysis race runs, for the car drawn over the replay.
    std::vector<sim::VehicleState> states;
    std::vector<bool> state_flags;

private:
    void build_tracks(const LoggerRace& race, const LoggerRequest& request, race::AnalyzerTrack& a,
                      race::AnalyzerTrack& b);
};

/// The page's sector that `distance` lies in: the last whose start is not beyond it.
int sector_of(const std::vector<float>& sectors, float distance);
/// The entry of `table` keyed `entry`, else the next one after it, else the last.
std::optional<std::map<int, sim::exact::Snapshot>::const_iterator> jump_entry(
    const std::map<int, sim::exact::Snapshot>& table, int entry);
/// The analysis pass's step at which the player's recorder reached `frame`, counted from 1.
std::uint32_t jump_step(const std::vector<std::uint32_t>& pass_frames, std::uint32_t frame);

}  // namespace trov::race_screen
