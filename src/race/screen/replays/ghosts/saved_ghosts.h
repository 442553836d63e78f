#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "race/replay/replay.h"

namespace trov::race_screen {

/// The two ghosts a saved run can give: its whole run, driven again beside the player, or the
/// best lap of a saved free run.
enum class GhostForm : std::uint8_t { whole_run, best_lap };

/// How many of the newest saved runs of a course and car are looked at.
inline constexpr std::size_t kGhostFilesRead = 10;

/// The saved replays of a course and car, newest first: the first ten whose names begin with
/// "<course>_<car>_", read and parsed. Unreadable files are skipped; unparsable ones are logged.
std::vector<race::Replay> saved_runs(const std::string& folder, const std::string& course,
                                     const std::string& car);

/// What the current run asks of a ghost.
struct GhostWanted {
    GhostForm form = GhostForm::whole_run;
    race::ReplayKind kind = race::ReplayKind::none;  ///< The current run's.
    float start_speed = 0;                           ///< m/s, of the current recording.
    Vec3 start_position;
};

struct GhostChoice {
    std::size_t index = 0;
    double time = 0;  ///< Seconds.
};

/// The saved run with the smallest time above 0 that fits; on equal times the newer. A run that
/// `playable` refuses never fits.
std::optional<GhostChoice> choose_saved_ghost(
    const std::vector<race::Replay>& runs, const GhostWanted& wanted,
    const std::function<bool(const race::Replay&)>& playable);

/// What the quick menu says of a request for a saved ghost: its time when one was loaded, else
/// which kind of saved run there was none of.
std::string saved_ghost_toast(bool loaded, bool whole_run, double ghost_time);

}  // namespace trov::race_screen
