// What the race menus show of records: the championship's round and points, the career record
// a run stores and the top three of its list, and the course's best laps among the saved replays.

#include "app/app.h"
#include "core/strings.h"
#include "disc/vfs.h"
#include "game/career/zv_mode.h"
#include "menu/career/career_arcade.h"
#include "menu/career/career_records.h"
#include "menu/career/zv_mode_session.h"
#include "menu/screens/zv_setting_screen.h"
#include "race/menus/common/menu_time.h"
#include "race/screen/race_entries.h"
#include "race/screen/race_screen.h"
#include "race/screen/results/career_record.h"
#include "race/screen/results/championship.h"
#include "race/screen/results/records.h"

namespace trov::race_screen {
namespace {

constexpr std::size_t kTopEntries = 3;
constexpr double kMilesPerKilometre = 0.62139;

}  // namespace

void RaceScreen::fill_top3() {
    const RecordsKeyFacts keys = records_key_facts(launch, run, setup.course_name);
    const std::string& mode_name = launch.request.action;
    const bool course_trial =
        launch.from_menu && !run.field && (mode_name == "free_run" || mode_name == "go_free_run");
    const game::ZvModeSession* session = game::zv_mode_session();
    const std::string key = records_key(keys);
    if (keys.licence || (mode_name != "go_machine_test" && !course_trial) || key.empty() ||
        !session) {
        return;
    }
    const std::vector<game::RankEntry> top = session->mode.records.ranking_top(key, kTopEntries);
    std::map<std::string, std::string>& texts = menus.quick.quick_menu.texts;
    for (std::size_t n = 1; n <= kTopEntries; ++n) {
        const game::RankEntry* entry = n <= top.size() ? &top[n - 1] : nullptr;
        const std::string place = std::to_string(n);
        texts["qm_rank_name" + place] = entry ? session->mode.records.record_name(entry->name) : "";
        texts["qm_list_car_name" + place] =
            entry && !entry->car.empty() ? setup.car_display_name(entry->car, false) : "---";
        texts["qm_rank_time" + place] = race::menu_time_text(entry ? entry->time : -1.0);
        const double kmh = entry ? entry->time : 0.0;
        texts["qm_rank_speed" + place] =
            setup.speed_in_miles
                ? strprintf("%4.1f %s", static_cast<float>(kmh * kMilesPerKilometre), "mph")
                : strprintf("%4.1f %s", static_cast<float>(kmh), "km/h");
    }
}

void RaceScreen::refresh_top3() {
    if (std::exchange(result.top3_pending, false) && mode.quick_menu_open) {
        fill_top3();
    }
}

void RaceScreen::fill_championship(std::vector<race::ResultRow>* rows) {
    const std::int32_t round = launch.request.round;
    if (!launch.from_menu || round < 1) {
        return;
    }
    ChampionshipWords words;
    words.before_round = race_text("SHORTMENU_SESSION_BRFORE", "#", true);
    words.after_round = race_text("SHORTMENU_SESSION_AFTER", " Race", true);
    menus.quick.quick_menu.texts["qm_session_num"] = session_text(round, words);
    if (rows == nullptr) {
        return;
    }
    words.point = race_text("SHORTMENU_POINT_SINGLE", "pt", true);
    words.points = race_text("SHORTMENU_POINT_PLURAL", "pts", true);
    fill_row_points(*rows, launch.request.points, words);
}

void RaceScreen::open_records(App& app) {
    // A career run's records are one of the career's lists, which its own screen shows.
    if (const std::string key = records_key(records_key_facts(launch, run, setup.course_name));
        !key.empty()) {
        app.push(menu::screens::make_records_screen(key));
        return;
    }
    // The career keeps record lists of its own, each with a screen of its own; until it does,
    // every run shows the course's records from the saved replays.
    const auto car_name = [this](const std::string& car) {
        return setup.car_display_name(car, false);
    };
    menus.records.open(replay_dir(app), setup.course_name, car_name, app.vfs.get(), app.renderer,
                       setup.language);
    menus.show_records();
}

}  // namespace trov::race_screen
