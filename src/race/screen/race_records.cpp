// What the race menus show of records: the championship's round and points, and the course's
// best laps among the saved replays.

#include "app/app.h"
#include "disc/vfs.h"
#include "game/career/zv_mode.h"
#include "menu/screens/zv_setting_screen.h"
#include "race/screen/race_entries.h"
#include "race/screen/race_screen.h"
#include "race/screen/results/championship.h"
#include "race/screen/results/records.h"

namespace trov::race_screen {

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

bool RaceScreen::dirt_course() const {
    const CourseEntry* course = launch.course();
    return course && is_dirt_course(database, course->name);
}

void RaceScreen::open_records(App& app) {
    // A career run's records are one of the career's lists, which its own screen shows.
    RecordsKeyFacts facts;
    facts.career_run = launch.from_menu && !launch.request.quick_run;
    facts.licence = !launch.license_event.empty();
    facts.licence_event = launch.license_event;
    facts.mode = launch.request.action;
    facts.event_code = launch.from_menu ? launch.request.code : launch.time_trial_event;
    facts.has_field = run.field != nullptr;
    facts.course = course_name;
    facts.event_trial = game::ZvMode::time_trial_index(facts.event_code);
    facts.course_trial = game::ZvMode::time_trial_index(course_name);
    if (const std::string key = records_key(facts); !key.empty()) {
        app.push(menu::screens::make_records_screen(key));
        return;
    }
    // The career keeps record lists of its own, each with a screen of its own; until it does,
    // every run shows the course's records from the saved replays.
    const auto car_name = [this](const std::string& car) { return car_display_name(car, false); };
    menus.records.open(replay_dir(app), course_name, car_name, app.vfs.get(), app.renderer,
                       language);
    menus.show_records();
}

}  // namespace trov::race_screen
