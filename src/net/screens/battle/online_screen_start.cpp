/*
 * Prepares the lobby on its first frame. first_frame checks the disc, loads cars and courses,
 * restores the saved choices, sets up the CPU grids and then lays a script's values on top. The
 * order matters: saved and scripted cars are looked up in the loaded list, and the script has to
 * come after the config to override it. The shared state is the car choice, the rules, the race
 * and the two CPU grids.
 */
#include <algorithm>
#include <cstdlib>

#include "app/app.h"
#include "app/updates/updates.h"
#include "core/ini.h"
#include "core/log.h"
#include "disc/disc.h"
#include "disc/disc_facts.h"
#include "disc/vfs.h"
#include "game/career/zv_mode.h"
#include "game/data/zv_data.h"
#include "game/online/online_car_record.h"
#include "game/online/online_car_tires.h"
#include "game/online/online_disc.h"
#include "game/titles/event_titles.h"
#include "menu/career/session_start.h"
#include "menu/career/zv_mode_session.h"
#include "menu/flow/game_options.h"
#include "menu/flow/menu_set.h"
#include "net/screens/battle/online_screen.h"
#include "net/session/session.h"
#include "net/version/update_rules.h"
#include "screens/pickers/picker_car_lists.h"
#include "sim/field/program/program_cache.h"

namespace trov {
namespace {

constexpr const char* kOnline = "online";

// Reads the number at the start of the text: "120ps" gives 120, and text without leading digits
// gives 0.
int leading_int(const std::string& text) {
    return std::atoi(text.c_str());
}

int read_int(const IniDocument& ini, const char* key, const char* fallback, int low, int high) {
    // A missing key takes the fallback and a value out of range moves to the nearer end: "9" for
    // car_class, with a range of 0 to 5, gives 5.
    return std::clamp(leading_int(ini.get_or(kOnline, key, fallback)), low, high);
}

}  // namespace

void OnlineScreen::first_frame(App& app) {
    initialised_ = true;
    disc_problem_.clear();
    check_disc(app);
    if (updates().required() && !script_.active) {
        updates().open_dialog(net::UpdatePrompt::required);
    }
    app_ = &app;
    if (app.vfs) {
        load_cars(app);
        list_courses(app);
    }
    load_lobby_config("crestpark");
    read_choices(app);
    attach_grids(app);
    apply_script();
    LobbyRows::Context view = context();
    // The tune is loaded after apply_script, because the script may have chosen another car.
    LobbyRows::load_tune(view, app.config);
    if (script_.active && script_.tires >= 0) {
        // Tires come last since they depend on the final car and paint. The type is tried on a
        // built copy of the car, and choice_ takes it only if that succeeds; otherwise the old
        // tires stay.
        game::OnlineCar car = choice_.car_at(sources(), choice_.car, choice_.paint);
        if (game::set_online_car_tires(db_, car, script_.tires)) {
            choice_.tires = script_.tires;
        } else {
            log_message(LogLevel::warning, "Online: the car has no tire type %d", script_.tires);
        }
    }
    if (choice_.cars.empty()) {
        set_status("No cars found on the disc", true);
    }
}

void OnlineScreen::check_disc(App& app) {
    std::string error;
    if (app.vfs) {
        program_ = race::exact_program_data(*app.vfs, &error);
    }
    // A missing program does not stop the setup; the reason is kept in disc_problem_, with "no
    // program" standing in when the loader gave no text.
    if (!program_) {
        disc_problem_ = "This disc cannot race online yet (ZV3's own physics: " +
                        (error.empty() ? std::string("no program") : error) + ")";
    }
    const GameKind kind = app.vfs ? app.vfs->region().game : GameKind::zv3;
    const auto [id, description] = game::online_disc(app.disc ? &app.disc->info() : nullptr, kind);
    log_message(LogLevel::info, "Online: this disc races as %s (%s)", description.c_str(),
                id.c_str());
    session().set_disc({id, description});
    session().transfers().set_record_packages(game::record_packages);
}

void OnlineScreen::load_cars(App& app) {
    db_.load(*app.vfs);
    // The career session is set up before it is asked for. It can still be null, and then the list
    // is built without the arcade cars.
    game::ensure_zv_mode_session(menu::flow::vfs_reader(*app.vfs));
    const game::ZvModeSession* career = game::zv_mode_session();
    choice_.build(sources(), [&](std::vector<PickerCar>& cars) {
        if (career) {
            add_arcade_cars(app, db_, *career->mode.data, cars);
        }
    });
}

void OnlineScreen::list_courses(App& app) {
    race.courses.clear();
    for (const data::Course& course : db_.courses) {
        if (course.label.starts_with("L_")) {
            continue;
        }
        // Mod courses are listed without a file check; others need their file on the disc, so a
        // course that is only in the database cannot be chosen.
        if (!db_.mod_course(course.label) && course_file_path(*app.vfs, course.label).empty()) {
            continue;
        }
        const std::string& name = course.name.empty() ? course.label : course.name;
        race.courses.push_back({course.label, game::ascii_form(name)});
    }
}

void OnlineScreen::read_choices(App& app) {
    const IniDocument& ini = app.config;
    choice_.car = CarChoice::find(choice_.cars, ini.get_or(kOnline, "car", "arden_coupe_99"), 0);
    choice_.paint = std::max(leading_int(ini.get_or(kOnline, "paint", "0")), 0);
    // Each switch has its own default for unknown text: the gearbox is manual only for "mt", the
    // assists and mods stay on unless "off", and stock_only needs "on".
    rows_.manual = ini.get_or(kOnline, "gearbox", "at") == "mt";
    rows_.asm_on = menu::flow::option_value(&ini, "assist_asm") != "off";
    rows_.tcs_on = menu::flow::option_value(&ini, "assist_tcs") != "off";
    game::CarRules& rules = rules_.rules;
    rules.mods = ini.get_or(kOnline, "mods") != "off";
    rules.stock_only = ini.get_or(kOnline, "stock_only") == "on";
    rules.max_ps = read_int(ini, "max_ps", "0", 0, 2000);
    rules.car_class = read_int(ini, "car_class", "0", 0, 5);
    rules.category = read_int(ini, "category", "0", 0, 2);
    rules.drive = read_int(ini, "drive", "0", 0, 5);
    rules.aspiration = read_int(ini, "aspiration", "0", 0, 2);
    // The clamp comes before the cast, so a large number ends at 4095 instead of wrapping in 16
    // bits.
    rules.tires = static_cast<std::uint16_t>(read_int(ini, "tires", "4095", 0, 4095));
    rules_.tire_wear = ini.get_or(kOnline, "tire_wear") == "on";
    rules.stock_settings = ini.get_or(kOnline, "stock_settings") == "on";
    picker_.set_by_class(ini.get_or(kOnline, "car_page") == "classes");
    picker_.set_filter_on(ini.get_or(kOnline, "car_page_filter") != "all");
}

void OnlineScreen::attach_grids(App& app) {
    const game::ZvModeSession* career = game::zv_mode_session();
    const bool vexlin = career && career->mode.data->game_kind == 1;
    // The lookup goes through this, so it searches the car list as it is when called, not a copy
    // taken now.
    const auto lookup = [this](const std::string& label) {
        return CarChoice::grid_car(choice_.cars, db_, label);
    };
    for (OpponentGrid* grid : {&cpu_.grid, &cpu_.view}) {
        grid->attach(choice_.cars, art_, picker_, lookup);
        grid->count_label = "CPU cars";
        grid->place_label = "Players start";
        grid->player_label = "The players";
        grid->min_count = 0;
        grid->set_vexlin_levels(vexlin);
    }
    // Only the view is locked: it shows the session's lineup, while cpu_.grid holds the player's
    // own and is the one read, filled and saved.
    cpu_.view.locked = true;
    cpu_.grid.read(app.config, "online_cpu");
    if (choice_.cars.empty()) {
        return;
    }
    std::vector<std::string> labels;
    if (const data::Event* event = db_.event(OpponentGrid::skill_race(1, false))) {
        labels = event->entries;
    }
    // Starts at the last entry and moves to the first one that is neither a garage car nor a mod.
    // The return on an empty list above keeps it from being -1.
    int fallback = static_cast<int>(choice_.cars.size()) - 1;
    for (std::size_t i = 0; i < choice_.cars.size(); ++i) {
        if (choice_.cars[i].garage_index < 0 && !choice_.cars[i].mod) {
            fallback = static_cast<int>(i);
            break;
        }
    }
    // The fill follows the read because it is given the count that was just restored.
    cpu_.grid.fill(app, labels, fallback, cpu_.grid.count);
}

void OnlineScreen::apply_script() {
    if (!script_.active) {
        return;
    }
    if (!script_.name.empty()) {
        fields.name = script_.name;
    }
    if (!script_.car.empty()) {
        // A default of -1 tells an unknown name apart from the first car; the index then goes back
        // to 0 after the warning.
        choice_.car = CarChoice::find(choice_.cars, script_.car, -1);
        if (choice_.car < 0) {
            log_message(LogLevel::warning, "Online: no car '%s' on this disc", script_.car.c_str());
            choice_.car = 0;
        }
    }
    if (!script_.course.empty()) {
        race.course = race.find_course(script_.course, race.course);
    }
    if (script_.laps > 0) {
        race.laps = script_.laps;
    }
    game::CarRules& rules = rules_.rules;
    // A negative value means the script does not set this option, so -1 keeps the config's choice
    // while 0 replaces it. The cast strips the reference from the target's type, which lets one
    // helper serve fields of different types.
    const auto given = [](int value, auto& into) {
        if (value >= 0) {
            into = static_cast<std::remove_reference_t<decltype(into)>>(value);
        }
    };
    given(script_.paint, choice_.paint);
    given(script_.car_class, rules.car_class);
    given(script_.category, rules.category);
    given(script_.drive, rules.drive);
    given(script_.aspiration, rules.aspiration);
    given(script_.max_ps, rules.max_ps);
    if (script_.stock >= 0) {
        rules.stock_only = script_.stock != 0;
    }
    if (script_.mods >= 0) {
        rules.mods = script_.mods != 0;
    }
    given(script_.cpu, cpu_.grid.count);
    if (script_.cpu_place >= 0) {
        cpu_.grid.place = std::min(script_.cpu_place, 31);
    }
    if (script_.skill >= 0) {
        const bool vexlin = cpu_.grid.vexlin_levels;
        static constexpr int kVexlinSkill[] = {0, 0, 1, 1, 2};
        // On the Vexlin scale a script's 3 becomes 1 and its 4 becomes 2, and the min keeps larger
        // numbers inside the table. On the other scale 4 becomes 3 and the rest pass unchanged.
        const int skill = vexlin ? kVexlinSkill[std::min(script_.skill, 4)]
                                 : (script_.skill == 4 ? 3 : script_.skill);
        for (OpponentGrid::Car& row : cpu_.grid.rows) {
            row.skill = skill;
        }
    }
    if (script_.allow_tires >= 0) {
        rules.tires = static_cast<std::uint16_t>(script_.allow_tires);
    }
    if (script_.wear >= 0) {
        rules_.tire_wear = script_.wear != 0;
    }
    if (script_.stock_settings >= 0) {
        rules.stock_settings = script_.stock_settings != 0;
    }
}

}  // namespace trov
