/*
 * Carries out the commands that the pages return: it switches pages, opens the pickers, saves and
 * deletes custom races and starts races. `page_` tells which page is current, and some commands
 * depend on it. Changes to saved races go into the configuration first, and the list is then
 * rebuilt from there. Both kinds of race end in `launch`, which remembers the choices before it
 * hands the request on.
 */
#include "app/app.h"
#include "core/log/log.h"
#include "menu/flow/game_request.h"
#include "screens/pickers/picker_car_lists.h"
#include "screens/pickers/picker_sound.h"
#include "screens/quick_race/launch/quick_launch.h"
#include "screens/quick_race/quick_race_screen.h"

namespace trov {

void QuickRaceScreen::carry_out(App& app, const PageCommand& command) {
    switch (command.kind) {
    case PageCommand::back:
        go_back(app);
        break;
    case PageCommand::choose:
        choose_row(app);
        break;
    case PageCommand::changed:
        remember(app);
        break;
    case PageCommand::open_cars:
        open_car_picker(app, command);
        break;
    case PageCommand::open_courses:
        open_course_picker(app);
        break;
    case PageCommand::start:
        // The custom page and the setup page send the same command, so the current page decides
        // which race is built.
        if (page_ == custom_page) {
            start_custom(app);
        } else {
            start_race(app);
        }
        break;
    case PageCommand::save:
        save_race(app, command.name);
        break;
    case PageCommand::remove:
        delete_race(app);
        break;
    case PageCommand::none:
        break;
    }
}

void QuickRaceScreen::choose_row(App& app) {
    const ListRow* row = list_.selected();
    if (row == nullptr) {
        return;
    }
    // A `custom` of 0 or more marks a custom race row, and only the other rows use `event` as an
    // index into the events.
    if (row->custom >= 0) {
        open_custom(app);
        return;
    }
    picker_sound(app, "ok");
    setup_.open(catalogue_.events[static_cast<std::size_t>(row->event)]);
    page_ = setup_page;
    remember(app);
}

void QuickRaceScreen::go_back(App& app) {
    // The list is the outermost page: leaving it saves the configuration and takes the screen off
    // the stack.
    if (page_ == list_page) {
        app.save_config();
        app.pop();
        return;
    }
    picker_sound(app, "cancel");
    // Kept because `page_` is overwritten before the old page is tested.
    const int was = page_;
    page_ = list_page;
    if (was == custom_page) {
        remember(app);
        // `close` hands back the section whose row is to be selected in the rebuilt list.
        refresh_list(app, custom_.close());
    } else {
        list_.scroll_to_cursor();
    }
}

void QuickRaceScreen::open_custom(App& app) {
    picker_sound(app, "ok");
    const ListRow* row = list_.selected();
    // 0 opens a new race with no section or name; a higher number picks a saved one.
    const int k = row ? row->custom : 0;
    if (k > 0) {
        const CustomSummary& race = races_.saved_race(k);
        custom_.open(app, race.section, race.name);
    } else {
        custom_.open(app, {}, {});
    }
    page_ = custom_page;
    remember(app);
}

// The order matters: the list is built from the number of races just read, and a row can be
// selected only once the list exists.
void QuickRaceScreen::refresh_list(App& app, const std::string& section) {
    races_.read(app.config, app.vfs.get());
    list_.build(catalogue_, custom_available_, races_.saved().size());
    list_.select_custom(races_.saved(), section);
}

// The race and its name are written under the section found for that name, then saved to disk.
// `refresh_list` comes last because it reads the races back from the configuration.
void QuickRaceScreen::save_race(App& app, const std::string& name) {
    const std::string section = custom_races::section_for(app.config, name);
    custom_.write(app.config, section);
    app.config.set(section, "name", name);
    app.save_config();
    custom_.saved_as(section, name);
    refresh_list(app, section);
    log_message(LogLevel::info, "Quick race: saved \"%s\" (%s)", name.c_str(), section.c_str());
}

void QuickRaceScreen::delete_race(App& app) {
    // The section and name are copied before `saved_as` replaces them with empty ones, as the
    // removal and the log still need them.
    const std::string section = custom_.open_section();
    const std::string name = custom_.open_name();
    custom_races::remove(app.config, section);
    app.save_config();
    log_message(LogLevel::info, "Quick race: deleted \"%s\" (%s)", name.c_str(), section.c_str());
    // `page_` does not change, so the custom page stays open with its race no longer tied to a
    // saved section.
    custom_.saved_as({}, {});
    refresh_list(app, {});
    picker_sound(app, "ok");
}

void QuickRaceScreen::open_car_picker(App& app, const PageCommand& command) {
    // Kept so that the car picked can be given to the right owner: -1 is the event's car, -2 the
    // custom race's and n an opponent's.
    picker_target_ = command.target;
    const bool event_car = command.target == -1;
    // The surface comes from the course the event would run on with the present choices, not from
    // the event alone. It is needed first because the classes are assigned by it before the picker
    // opens.
    const bool dirt =
        event_car ? catalogue_.dirt_course(setup_.event_course(selected_event())) : custom_.dirt();
    assign_car_classes(catalogue_.cars, dirt, [this](std::size_t car) -> const game::CarFacts& {
        return catalogue_.facts(car);
    });
    // Custom races show no notes. For an event, the note is worked out for each car the picker
    // asks about.
    CarPicker::Note note = [](int, int) { return std::string(); };
    if (event_car) {
        note = [this](int car, int) { return catalogue_.car_note(selected_event(), car); };
    }
    car_picker_.open(app, art_, catalogue_.database, catalogue_.cars, command.car, command.paint,
                     note);
    page_ = car_page;
    picker_sound(app, "ok");
}

void QuickRaceScreen::open_course_picker(App& app) {
    course_picker_.title = "Custom race";
    course_picker_.back_label = "{Triangle}: back";
    course_picker_.open(custom_.courses(), custom_.course_index(),
                        [this](const std::string& id) { return catalogue_.course_length(id); });
    page_ = course_page;
    picker_sound(app, "ok");
}

void QuickRaceScreen::start_race(App& app) {
    const QuickEvent* event = selected_event();
    if (event == nullptr) {
        return;
    }
    const menu::flow::GameRequest request =
        quick_launch::event_request(*event, setup_.choice(*event));
    log_message(LogLevel::info, "Quick race: %s (%s) with %s, paint %d, %s", event->name.c_str(),
                request.record_code.c_str(),
                request.car.empty() ? "the test's car" : request.car.c_str(), request.colour,
                setup_.manual() ? "MT" : "AT");
    launch(app, request);
}

void QuickRaceScreen::start_custom(App& app) {
    const quick_launch::CustomChoice choice = custom_.choice(app);
    const menu::flow::GameRequest request = quick_launch::custom_request(choice);
    log_message(LogLevel::info, "Quick race: custom race at %s, %d laps, with %s",
                choice.course.c_str(), choice.laps, request.car.c_str());
    launch(app, request);
}

void QuickRaceScreen::launch(App& app, const menu::flow::GameRequest& request) {
    remember(app);
    last_result_.started();
    quick_launch::launch(app, request);
}

}  // namespace trov
