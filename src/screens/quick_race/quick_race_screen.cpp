/*
 * Sets the quick race screen up on its first update and then drives it frame by frame. Setup fills
 * one catalogue with cars and events, from which the custom race page and the event list are
 * built. If an essential part is missing it stops with an error text, which the input code and
 * scripted runs check. Choices are read from the config near the end of setup and written back by
 * remember.
 */
#include "screens/quick_race/quick_race_screen.h"

#include <algorithm>

#include "app/app.h"
#include "core/config/race_keys.h"
#include "core/log/log.h"
#include "disc/release/units.h"
#include "disc/vfs.h"
#include "game/career/zv_mode.h"
#include "game/data/zv_data.h"
#include "menu/flow/menu_set.h"
#include "screens/pickers/picker_car_lists.h"

namespace trov {

QuickRaceScreen::QuickRaceScreen(QuickScript quick_script) : script_(std::move(quick_script)) {}

void QuickRaceScreen::init(App& app) {
    // Set before anything can fail, so a failed setup keeps its error and is not repeated on every
    // frame.
    initialised_ = true;
    if (!app.vfs) {
        error_ = "No disc loaded";
        return;
    }
    const Vfs& vfs = *app.vfs;
    data::CarDatabase& database = catalogue_.database;
    if (!database.try_load(vfs)) {
        error_ = database.player_error();
        log_message(LogLevel::warning, "Quick race: car database: %s", error_.c_str());
        return;
    }
    auto data = std::make_shared<game::ZvData>();
    // Unlike a failed car database, a failure here is only logged, and setup goes on with the data
    // object as it is.
    if (!data->load(menu::flow::vfs_reader(vfs))) {
        log_message(LogLevel::warning, "Quick race: VI vedu data: %s", data->error.c_str());
    }
    catalogue_.data = data;
    catalogue_.mode = std::make_unique<game::ZvMode>(catalogue_.data);
    catalogue_.vexlin = data->game_kind == 1;
    load_cars(app);
    try {
        catalogue_.build_events(vfs, app.language());
    } catch (const std::exception& e) {
        log_message(LogLevel::warning, "Quick race: events: %s", e.what());
        // An exception can leave the lists half built, so both are emptied, and the check below
        // turns that into an error for the player.
        catalogue_.categories.clear();
        catalogue_.events.clear();
    }
    if (catalogue_.events.empty()) {
        error_ = "No events found on the disc";
        return;
    }
    if (catalogue_.cars.empty()) {
        error_ = "No cars found on the disc";
        return;
    }
    custom_.attach(catalogue_.custom_courses(vfs), language_units(vfs.language()).horsepower);
    // This follows attach because it needs the courses, and precedes the list, which takes the
    // availability flag and the number of saved races. The remembered event can be selected only
    // once the list is built.
    start_custom_races(app);
    list_.build(catalogue_, custom_available_, races_.saved().size());
    read_remembered(app);
    list_.scroll_to_cursor();
}

void QuickRaceScreen::load_cars(App& app) {
    catalogue_.add_disc_cars(*app.vfs);
    add_arcade_cars(app, catalogue_.database, *catalogue_.data, catalogue_.cars);
    // Gives every car an empty facts slot under the same index, so it has to come after the last
    // car is added.
    catalogue_.car_facts.assign(catalogue_.cars.size(), std::nullopt);
}

void QuickRaceScreen::start_custom_races(App& app) {
    if (!catalogue_.custom_rules_available() || custom_.courses().empty()) {
        return;
    }
    custom_available_ = true;
    // The stored race is read, completed with defaults and written straight back, so the config
    // holds the completed race from the start.
    custom_.read(app.config, custom_races::kCurrent);
    custom_.defaults(app);
    custom_.write(app.config, custom_races::kCurrent);
    races_.read(app.config, app.vfs.get());
}

void QuickRaceScreen::read_remembered(App& app) {
    const IniDocument& ini = app.config;
    car_picker_.set_by_class(ini.get_or(config::quickrace::car_page) == "classes");
    setup_.read_remembered(ini);
    list_.select_event(catalogue_, ini.get_or(config::quickrace::event));
}

void QuickRaceScreen::remember(App& app) {
    IniDocument& ini = app.config;
    const QuickEvent* event = selected_event();
    // Having no selected event stands for the custom race and is stored under that word.
    ini.set(config::quickrace::event, event ? event->id : "custom");
    if (custom_available_) {
        custom_.write(ini, custom_races::kCurrent);
    }
    ini.set(config::quickrace::car_page, car_picker_.by_class() ? "classes" : "makers");
    setup_.remember(ini);
}

void QuickRaceScreen::update(App& app, double /*dt*/) {
    if (!initialised_) {
        init(app);
    }
    last_result_.take(app.menu_input);
    if (script_.active) {
        // The script is copied and switched off before it runs, so it is carried out once and not
        // again on the next update.
        const QuickScript run = script_;
        script_.active = false;
        if (error_.empty()) {
            run_script(app, run);
        } else {
            app.fail_scripted_run(error_);
        }
    }
    if (!custom_.naming()) {
        page_input(app);
    } else {
        carry_out(app, custom_.naming_keyboard(app));
    }
}

}  // namespace trov
