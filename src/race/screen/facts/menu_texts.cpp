// What the race menus show of records: the championship's round and points and the top three of
// the career's list of the run.

#include "race/screen/facts/menu_texts.h"

#include "core/log/log.h"
#include "core/text/strings.h"
#include "game/career/zv_mode.h"
#include "game/results/menu_time.h"
#include "menu/career/zv_mode_session.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/race_setup.h"
#include "race/screen/launch/run.h"
#include "race/screen/results/championship.h"
#include "race/screen/results/records/records.h"
#include "race/screen/runs/race_facts.h"

namespace trov::race_screen {
namespace {

constexpr std::size_t kTopEntries = 3;
constexpr double kMilesPerKilometre = 0.62139;

}  // namespace

// Writes a name, car, time and speed for each of three places, under keys ending in 1 to 3. Only a
// machine test, or a free run started from the menu without a field, gets a list; otherwise texts
// stays as it was.
void fill_top3(MenuTexts& texts, const Launch& launch, const Run& run, const RaceSetup& setup) {
    const RecordsKeyFacts keys = records_key_facts(launch, run, setup.course_name);
    const std::string& mode_name = launch.request.action;
    const bool course_trial =
        launch.from_menu && !run.field() && (mode_name == "free_run" || mode_name == "go_free_run");
    const game::ZvModeSession* session = game::zv_mode_session();
    const std::string key = records_key(keys);
    // An empty key or a null session leaves nothing to look up, and the session must be checked
    // before its records are read below.
    if (keys.licence || (mode_name != "go_machine_test" && !course_trial) || key.empty() ||
        !session) {
        return;
    }
    const std::vector<game::RankEntry> top = session->mode.records.ranking_top(key, kTopEntries);
    // Places beyond the end of the list are written too, so they show an empty name and "---"
    // rather than text from an earlier fill.
    for (std::size_t n = 1; n <= kTopEntries; ++n) {
        const game::RankEntry* entry = n <= top.size() ? &top[n - 1] : nullptr;
        const std::string place = std::to_string(n);
        texts["qm_rank_name" + place] = entry ? session->mode.records.record_name(entry->name) : "";
        texts["qm_list_car_name" + place] =
            entry && !entry->car.empty() ? setup.car_display_name(entry->car, false) : "---";
        texts["qm_rank_time" + place] = race::menu_time_text(entry ? entry->time : -1.0);
        // One stored figure feeds both the time and the speed text. Read as km/h, 200 shows as
        // "200.0 km/h" or, in miles, as "124.3 mph".
        const double kmh = entry ? entry->time : 0.0;
        texts["qm_rank_speed" + place] =
            setup.speed_in_miles
                ? strprintf("%4.1f %s", static_cast<float>(kmh * kMilesPerKilometre), "mph")
                : strprintf("%4.1f %s", static_cast<float>(kmh), "km/h");
    }
}

// Null rows ask for the round's text alone. Rounds count from 1, so 0 or less means no
// championship and nothing is written.
void fill_championship(MenuTexts& texts, std::vector<race::ResultRow>* rows, const Launch& launch,
                       RaceSetup& setup, const Vfs* vfs) {
    const std::int32_t round = launch.request.round;
    if (!launch.from_menu || round < 1) {
        return;
    }
    ChampionshipWords words;
    words.before_round = setup.text(vfs, "SHORTMENU_SESSION_BRFORE", "#", true);
    words.after_round = setup.text(vfs, "SHORTMENU_SESSION_AFTER", " Race", true);
    texts["qm_session_num"] = session_text(round, words);
    if (rows == nullptr) {
        return;
    }
    words.point = setup.text(vfs, "SHORTMENU_POINT_SINGLE", "pt", true);
    words.points = setup.text(vfs, "SHORTMENU_POINT_PLURAL", "pts", true);
    fill_row_points(*rows, launch.request.points, words);
}

// Acts only on the last round of a championship started from the menu. The result goes both to the
// menu text and to the log, so each call that gets past the check adds a log line.
void fill_championship_end(MenuTexts& texts, const std::vector<race::ResultRow>& rows,
                           const Launch& launch, bool finished) {
    const menu::flow::GameRequest& request = launch.request;
    if (!launch.from_menu || request.round < 1 || !request.last_round) {
        return;
    }
    const ChampionshipEnd end =
        championship_end(rows, request.points, request.points_table, finished);
    const std::string text = championship_end_text(end);
    texts["qm_champ_end"] = text;
    log_message(LogLevel::info, "Race result: %s", text.c_str());
}

}  // namespace trov::race_screen
