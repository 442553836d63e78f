/*
 * Fills the parts of an online lobby from the disc, the saved config and a script, as free
 * functions that work on the objects passed in. The car list has to be loaded first, because the
 * saved car, the CPU grids and a scripted car are all looked up in it. The grids must be attached
 * before the script is applied, since its skill is translated to the scale set on the grid. The
 * script goes last so that its values replace the saved ones.
 */
#include "net/screens/battle/online_setup.h"

#include <algorithm>
#include <cstdlib>
#include <type_traits>

#include "app/app.h"
#include "core/config/online_keys.h"
#include "core/documents/ini.h"
#include "core/log/log.h"
#include "data/database/car_database.h"
#include "disc/disc_facts.h"
#include "disc/vfs.h"
#include "game/career/zv_mode.h"
#include "game/data/zv_data.h"
#include "game/titles/event_titles.h"
#include "menu/career/session_start.h"
#include "menu/career/zv_mode_session.h"
#include "menu/flow/game_options.h"
#include "menu/flow/menu_set.h"
#include "net/screens/lobby/parts/field_editor.h"
#include "net/screens/lobby/parts/race_choice.h"
#include "net/screens/online/cars/car_choice.h"
#include "net/screens/online/online_script.h"
#include "net/screens/online/pages/cpu_lineup.h"
#include "net/screens/online/pages/rule_pages.h"
#include "net/screens/online/rows/lobby_rows.h"
#include "screens/pickers/car/car_picker.h"
#include "screens/pickers/picker_car_lists.h"

namespace trov {
namespace {

// Text without leading digits counts as 0, so a damaged number in the config does not stop the
// loading.
int leading_int(const std::string& text) {
    return std::atoi(text.c_str());
}

int read_int(const IniDocument& ini, const ConfigKey& key, int low, int high) {
    // The default travels with the key, so only the range is given here. A stored "-3" with a
    // range of 0 to 5 gives 0.
    return std::clamp(leading_int(ini.get_or(key)), low, high);
}

/// The first entry that is neither a garage car nor a mod car; the last entry when none is.
int first_catalogue_car(const std::vector<PickerCar>& cars) {
    for (std::size_t i = 0; i < cars.size(); ++i) {
        if (cars[i].garage_index < 0 && !cars[i].mod) {
            return static_cast<int>(i);
        }
    }
    // An empty list gives -1, so callers have to rule that out first, as attach_cpu_grids does.
    return static_cast<int>(cars.size()) - 1;
}

/// A script's skill on the grid's scale: the Vexlin edition's three levels, else four.
int script_skill(int skill, bool vexlin) {
    static constexpr int kVexlinSkill[] = {0, 0, 1, 1, 2};
    // A script's 3 gives 1 on the Vexlin scale and 3 on the other; its 4 gives 2 and 3. The min
    // holds numbers above 4 to the last table entry.
    return vexlin ? kVexlinSkill[std::min(skill, 4)] : (skill == 4 ? 3 : skill);
}

void apply_script_rules(const OnlineScript& script, RulePages& pages) {
    game::CarRules& rules = pages.rules;
    // Negative values mean "not given" and leave the field as the config set it; 0 is a real value
    // and is written. The target's type is taken without its reference so that the cast is to a
    // plain value.
    const auto given = [](int value, auto& into) {
        if (value >= 0) {
            into = static_cast<std::remove_reference_t<decltype(into)>>(value);
        }
    };
    given(script.car_class, rules.car_class);
    given(script.category, rules.category);
    given(script.drive, rules.drive);
    given(script.aspiration, rules.aspiration);
    given(script.max_ps, rules.max_ps);
    // The switches have three states: negative keeps the current setting, 0 turns it off and a
    // positive number turns it on.
    if (script.stock >= 0) {
        rules.stock_only = script.stock != 0;
    }
    if (script.mods >= 0) {
        rules.mods = script.mods != 0;
    }
    if (script.allow_tires >= 0) {
        rules.tires = static_cast<std::uint16_t>(script.allow_tires);
    }
    if (script.wear >= 0) {
        pages.tire_wear = script.wear != 0;
    }
    if (script.stock_settings >= 0) {
        rules.stock_settings = script.stock_settings != 0;
    }
}

void apply_script_cpu(const OnlineScript& script, OpponentGrid& grid) {
    if (script.cpu >= 0) {
        grid.count = script.cpu;
    }
    if (script.cpu_place >= 0) {
        // The place is held to 31 at most, so a script's 40 becomes 31.
        grid.place = std::min(script.cpu_place, 31);
    }
    if (script.skill >= 0) {
        const int skill = script_skill(script.skill, grid.vexlin_levels);
        // The skill goes to every row, not just the first count rows, so cars added later by
        // raising the count have it too.
        for (OpponentGrid::Car& row : grid.rows) {
            row.skill = skill;
        }
    }
}

}  // namespace

// Loads the car database and builds the list to choose from. The app's vfs is dereferenced without
// a test, so callers check it first, as reload_cars does.
void load_online_cars(App& app, data::CarDatabase& db, CarChoice& choice) {
    if (!db.try_load(*app.vfs)) {
        // A damaged disc or mod: the lobby stays, with no car to choose, and says why.
        log_message(LogLevel::warning, "Online: car database: %s", db.player_error().c_str());
        return;
    }
    // This has to run before zv_mode_session is asked. When that still gives null, the sources
    // carry no career and the arcade cars are left out.
    game::ensure_zv_mode_session(menu::flow::vfs_reader(*app.vfs));
    const game::ZvModeSession* career = game::zv_mode_session();
    const CarChoice::Sources sources{db, app.vfs.get(), career ? &career->mode : nullptr};
    choice.build(sources, [&](std::vector<PickerCar>& cars) {
        if (career) {
            add_arcade_cars(app, db, *career->mode.data, cars);
        }
    });
}

// Lists the courses that can be offered, each with its label for lookups and an ASCII name for
// display; a course without a name shows its label. Labels starting with "L_" are skipped, and so
// is a course that is neither a mod's nor has a file on the disc.
std::vector<LobbyCourse> online_courses(const Vfs& vfs, const data::CarDatabase& db) {
    std::vector<LobbyCourse> courses;
    for (const data::Course& course : db.courses) {
        if (course.label.starts_with("L_")) {
            continue;
        }
        if (!db.mod_course(course.label) && course_file_path(vfs, course.label).empty()) {
            continue;
        }
        const std::string& name = course.name.empty() ? course.label : course.name;
        courses.push_back({course.label, game::ascii_form(name)});
    }
    return courses;
}

void read_online_choices(const IniDocument& ini, CarChoice& choice, LobbyRows& rows,
                         RulePages& pages, CarPicker& picker) {
    // The saved car is searched for in choice.cars, so the list must be built by now; a car that
    // is no longer there falls back to index 0.
    choice.car = CarChoice::find(choice.cars, ini.get_or(config::online::car), 0);
    choice.paint = std::max(leading_int(ini.get_or(config::online::paint)), 0);
    rows.manual = ini.get_or(config::online::gearbox) == "mt";
    rows.asm_on = menu::flow::option_value(&ini, "assist_asm") != "off";
    rows.tcs_on = menu::flow::option_value(&ini, "assist_tcs") != "off";
    game::CarRules& rules = pages.rules;
    rules.mods = ini.is_on(config::online::mods);
    rules.stock_only = ini.is_on(config::online::stock_only);
    rules.max_ps = read_int(ini, config::online::max_ps, 0, 2000);
    rules.car_class = read_int(ini, config::online::car_class, 0, 5);
    rules.category = read_int(ini, config::online::category, 0, 2);
    rules.drive = read_int(ini, config::online::drive, 0, 5);
    rules.aspiration = read_int(ini, config::online::aspiration, 0, 2);
    // Clamping before the cast keeps large numbers from wrapping: 70000 becomes 4095, where a bare
    // cast to 16 bits would give 4464.
    rules.tires = static_cast<std::uint16_t>(read_int(ini, config::online::tires, 0, 4095));
    pages.tire_wear = ini.is_on(config::online::tire_wear);
    rules.stock_settings = ini.is_on(config::online::stock_settings);
    picker.set_by_class(ini.get_or(config::online::car_page) == "classes");
    // The filter stays on for any text but "all", so an unknown value shows the shorter list.
    picker.set_filter_on(ini.get_or(config::online::car_page_filter) != "all");
}

void attach_cpu_grids(App& app, CpuLineup& cpu, const CarChoice& choice,
                      const data::CarDatabase& db, PickerArt& art, CarPicker& picker) {
    const game::ZvModeSession* career = game::zv_mode_session();
    const bool vexlin = career && career->mode.data->game_kind == 1;
    // The lookup captures the choice and the database by reference, so both must live as long as
    // it is used.
    const auto lookup = [&choice, &db](const std::string& label) {
        return CarChoice::grid_car(choice.cars, db, label);
    };
    for (OpponentGrid* grid : {&cpu.grid, &cpu.view}) {
        grid->attach(choice.cars, art, picker, lookup);
        grid->count_label = "CPU cars";
        grid->place_label = "Players start";
        grid->player_label = "The players";
        grid->min_count = 0;
        grid->set_vexlin_levels(vexlin);
    }
    // The view is for display only; the config is read into cpu.grid and the fill below works on
    // that one too.
    cpu.view.locked = true;
    cpu.grid.read(app.config, "online_cpu");
    if (choice.cars.empty()) {
        return;
    }
    std::vector<std::string> labels;
    // When the database has no such event the labels stay empty, and the fill has only the
    // fallback car to go by.
    if (const data::Event* event = db.event(OpponentGrid::skill_race(1, false))) {
        labels = event->entries;
    }
    // The count passed on is the one that read has just restored, so the fill must stay after it.
    cpu.grid.fill(app, labels, first_catalogue_car(choice.cars), cpu.grid.count);
}

void apply_online_script(const OnlineScript& script, lobby::Fields& fields, lobby::RaceChoice& race,
                         CarChoice& choice, RulePages& rules, CpuLineup& cpu) {
    if (!script.active) {
        return;
    }
    if (!script.name.empty()) {
        fields.name = script.name;
    }
    if (!script.car.empty()) {
        // Asking for -1 on failure makes an unknown name visible, so it can be logged before the
        // first car is taken instead.
        choice.car = CarChoice::find(choice.cars, script.car, -1);
        if (choice.car < 0) {
            log_message(LogLevel::warning, "Online: no car '%s' on this disc", script.car.c_str());
            choice.car = 0;
        }
    }
    if (!script.course.empty()) {
        // The current course is passed as the fallback, so an unknown name leaves the choice
        // unchanged.
        race.course = race.find_course(script.course, race.course);
    }
    // Here 0 also means "not given", unlike the paint below, where 0 is a valid choice.
    if (script.laps > 0) {
        race.laps = script.laps;
    }
    if (script.paint >= 0) {
        choice.paint = script.paint;
    }
    apply_script_rules(script, rules);
    apply_script_cpu(script, cpu.grid);
}

}  // namespace trov
