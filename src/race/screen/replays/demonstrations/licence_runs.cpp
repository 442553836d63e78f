/*
 * Sets up a licence test's run, logs how it ended, and settles what its result shows: title, best
 * medal and time, prize scene and demonstration path. Medals count upwards from 0 for gold to 2
 * for bronze, and a negative medal means none. `card_licence_best` relies on `beats`, which
 * compares through `medal_rank`, so a missing medal sorts last. Apart from the log call the
 * functions keep no state, and file lookups go through the caller's `exists`.
 */
#include "race/screen/replays/demonstrations/licence_runs.h"

#include <algorithm>
#include <cstdlib>

#include "core/log/log.h"
#include "data/database/records.h"
#include "game/state/game_state.h"

namespace trov::race_screen {
namespace {

// `license_title` reads characters 1 and 2 and a number from 3 on, so shorter codes must be turned
// away before any indexing.
constexpr std::size_t kCodeLength = 7;

// A lower rank is better. Taken as it is, -1 would sort ahead of gold, so it becomes 3, one past
// bronze.
int medal_rank(std::int32_t medal) {
    return medal < 0 ? 3 : medal;
}

}  // namespace

race::LicenseRun licence_run_for(const data::Event& event, bool flying_start) {
    race::LicenseRun run;
    run.kind = race::license_times(event).kind;
    run.laps = std::max<std::int32_t>(event.laps, 1);
    run.timed_from_signal = !flying_start;
    return run;
}

void log_licence_end(const std::string& event, const race::LicenseRun& run, std::int32_t medal) {
    if (run.state == race::LicenseRun::State::finished) {
        log_message(LogLevel::info, "Licence %s: finished in %.3f s, medal %d", event.c_str(),
                    run.time, medal);
    } else {
        log_message(LogLevel::info, "Licence %s: FAIL (%s)", event.c_str(), run.reason.c_str());
    }
}

std::string license_title(const std::string& code) {
    if (code.size() < kCodeLength) {
        return code;
    }
    std::string title;
    // A '0' here is dropped and any other character leads the title: "L1A0012" gives "1A-12", as
    // `atoi` also strips the zeros of "0012".
    if (code[1] != '0') {
        title += code[1];
    }
    title += code[2];
    title += '-';
    title += std::to_string(std::atoi(code.c_str() + 3));
    return title;
}

bool beats(const LicenceBest& result, const std::optional<LicenceBest>& saved) {
    if (!saved) {
        return true;
    }
    const int rank = medal_rank(result.medal);
    const int saved_rank = medal_rank(saved->medal);
    // An equal medal with an equal time does not win, so the saved result stays.
    return rank < saved_rank || (rank == saved_rank && result.time < saved->time);
}

std::optional<LicenceBest> card_licence_best(const game::LicenseResult* held,
                                             const std::optional<LicenceBest>& tried) {
    std::optional<LicenceBest> best;
    if (held != nullptr && held->medal >= 0) {
        best = LicenceBest{held->medal, held->time};
    }
    // `best` is still empty when the career holds no medal, and then any try with a medal beats
    // it.
    if (tried && tried->medal >= 0 && beats(*tried, best)) {
        best = tried;
    }
    return best;
}

std::int32_t prize_medal_for(std::int32_t medal, std::int32_t preset_prize) {
    // A preset of 5 is cut to 2, bronze; a preset of -1 passes the medal through, even when that
    // is -1 too.
    return preset_prize < 0 ? medal : std::min(preset_prize, 2);
}

const char* prize_scene_path(std::int32_t prize) {
    switch (prize) {
    case 0:
        return "race/gold.prm";
    case 1:
        return "race/silver.prm";
    default:
        return "race/bronze.prm";
    }
}

std::string demo_path(const std::string& name, const std::string& given,
                      const std::function<bool(const std::string&)>& exists) {
    if (exists(given) || !name.starts_with("LCeu")) {
        return given;
    }
    // Skips the four characters of "LCeu", so "LCeu12" becomes "demo/LCtw12". When that is missing
    // as well, the given path is returned unchanged.
    const std::string taiwanese = "demo/LCtw" + name.substr(4);
    return exists(taiwanese) ? taiwanese : given;
}

}  // namespace trov::race_screen
