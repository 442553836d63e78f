/*
 * Finds a saved run that can serve as a ghost for the current one. `saved_runs` reads and parses
 * the candidates, and `choose_saved_ghost` then asks the caller whether each can be played, takes
 * its time when it fits the request, and keeps the fastest. Which time counts depends on the form
 * wanted: a whole run must match the current kind and start, while a best lap must come from a
 * recorded free run. The choice is an index into the list passed in, so that list must keep its
 * order while the choice is in use.
 */
#include "race/screen/replays/ghosts/saved_ghosts.h"

#include <cmath>

#include "core/log/log.h"
#include "game/results/menu_time.h"
#include "race/replay/replay_storage.h"
#include "sim/build/mode_rules.h"
#include "sim/record/race_record.h"

namespace trov::race_screen {
namespace {

/// A whole-run ghost starts as the current run does: at the same speed and within a metre.
constexpr float kStartSpeedSlack = 0.1f;
// Compared with a squared distance, which saves a square root.
constexpr float kStartDistanceSquared = 1.0f;

// Both limits are exclusive. A start 0.5 m off in x and in z gives 0.25 + 0.25 = 0.5 and fits; one
// exactly 1 m off does not.
bool same_start(const race::Replay& run, const GhostWanted& wanted) {
    const Vec3 d = run.start.position - wanted.start_position;
    return std::fabs(run.start_speed - wanted.start_speed) < kStartSpeedSlack &&
           dot(d, d) < kStartDistanceSquared;
}

/// The run's time when it fits, else none.
std::optional<double> fitting_time(const race::Replay& run, const GhostWanted& wanted) {
    if (wanted.form == GhostForm::best_lap) {
        // The start and kind are not compared for a best lap; what counts is a race record in
        // free-run mode.
        if (!run.record || run.record->mode != sim::exact::Conductor::free_run) {
            return std::nullopt;
        }
        return run.best_lap;
    }
    if (run.kind != wanted.kind || !same_start(run, wanted)) {
        return std::nullopt;
    }
    // Time trials are ranked by their best lap, other kinds by the time of the whole run.
    return wanted.kind == race::ReplayKind::time_trial ? run.best_lap : run.total_time;
}

}  // namespace

std::vector<race::Replay> saved_runs(const std::string& folder, const std::string& course,
                                     const std::string& car) {
    // The closing underscore keeps a car whose name merely begins with this one from matching.
    const std::string prefix = course + "_" + car + "_";
    std::vector<race::Replay> runs;
    std::size_t met = 0;
    for (const race::ReplayFile& file : race::list_replays(folder)) {
        // The name is tested first, so files of other courses and cars do not use up the limit. A
        // matching file that later fails to read or parse does use up a place, so fewer than ten
        // runs may come back.
        if (!file.name.starts_with(prefix) || ++met > kGhostFilesRead) {
            continue;
        }
        std::string why;
        const std::optional<Bytes> bytes = race::read_replay_bytes(file.path, &why);
        if (!bytes) {
            log_message(LogLevel::warning, "Replay %s: %s", file.name.c_str(), why.c_str());
            continue;
        }
        // Parsing throws on bad data; catching it here lets the remaining files still be read.
        try {
            runs.push_back(race::Replay::parse(*bytes));
        } catch (const std::exception& failure) {
            log_message(LogLevel::warning, "Replay %s: %s", file.name.c_str(), failure.what());
        }
    }
    return runs;
}

std::optional<GhostChoice> choose_saved_ghost(
    const std::vector<race::Replay>& runs, const GhostWanted& wanted,
    const std::function<bool(const race::Replay&)>& playable) {
    std::optional<GhostChoice> best;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (!playable(runs[i])) {
            continue;
        }
        const std::optional<double> time = fitting_time(runs[i], wanted);
        // Times of 0 or less are no result. The strict comparison keeps the earlier run on a tie:
        // 0, 92.4, 91.8 and 91.8 choose index 2.
        if (time && *time > 0 && (!best || *time < best->time)) {
            best = GhostChoice{i, *time};
        }
    }
    return best;
}

std::string saved_ghost_toast(bool loaded, bool whole_run, double ghost_time) {
    if (loaded) {
        return "Ghost: " + race::menu_time_text(ghost_time);
    }
    return whole_run ? "No saved run" : "No saved best lap";
}

}  // namespace trov::race_screen
