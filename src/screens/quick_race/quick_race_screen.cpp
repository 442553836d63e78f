#include "screens/quick_race/quick_race_screen.h"

#include <algorithm>

#include "app/app.h"
#include "core/log.h"
#include "core/strings.h"
#include "disc/units.h"
#include "disc/vfs.h"
#include "game/career/zv_mode.h"
#include "game/data/zv_data.h"
#include "menu/flow/game_request.h"
#include "menu/flow/menu_set.h"
#include "screens/pickers/picker_car_lists.h"
#include "screens/quick_race/last_result.h"

namespace trov {
namespace {

constexpr int kListRows = 19;
constexpr int kScrollLead = 9;
constexpr const char* kSection = "quickrace";

}  // namespace

QuickRaceScreen::QuickRaceScreen(QuickScript quick_script) : script_(std::move(quick_script)) {}

void QuickRaceScreen::init(App& app) {
    initialised_ = true;
    if (!app.vfs) {
        error_ = "No disc loaded";
        return;
    }
    const Vfs& vfs = *app.vfs;
    data::CarDatabase& database = catalogue_.database;
    if (!database.load(vfs)) {
        error_ =
            database.unsupported ? "This disc's car database isn't supported yet" : database.error;
        return;
    }
    auto data = std::make_shared<game::ZvData>();
    if (!data->load(menu::flow::vfs_reader(vfs))) {
        log_message(LogLevel::warning, "Quick race: VI vedu data: %s", data->error.c_str());
    }
    catalogue_.data = data;
    catalogue_.mode = std::make_unique<game::ZvMode>(catalogue_.data);
    catalogue_.vexlin = data->game_kind == 1;
    power_unit_flag_ = language_units(vfs.language()).horsepower;
    load_cars(app);
    try {
        catalogue_.build_events(vfs, app.language());
    } catch (const std::exception& e) {
        log_message(LogLevel::warning, "Quick race: events: %s", e.what());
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
    courses_ = catalogue_.custom_courses(vfs);
    grid_.attach(catalogue_.cars, art_, car_picker_,
                 [this](const std::string& name) { return grid_car(name); });
    grid_.set_vexlin_levels(catalogue_.vexlin);
    start_custom_races(app);
    build_rows();
    read_remembered(app);
    scroll_list();
}

void QuickRaceScreen::load_cars(App& app) {
    catalogue_.add_disc_cars(*app.vfs);
    add_arcade_cars(app, catalogue_.database, *catalogue_.data, catalogue_.cars);
    catalogue_.car_facts.assign(catalogue_.cars.size(), std::nullopt);
}

void QuickRaceScreen::start_custom_races(App& app) {
    if (!catalogue_.custom_rules_available() || courses_.empty()) {
        return;
    }
    custom_available_ = true;
    read_custom(app.config, custom_races::kCurrent);
    custom_defaults(app);
    write_custom(app.config, custom_races::kCurrent);
    read_saved(app);
}

void QuickRaceScreen::read_remembered(App& app) {
    const IniDocument& ini = app.config;
    car_picker_.set_by_class(ini.get_or(kSection, "car_page") == "classes");
    if (const auto car = ini.get(kSection, "car")) {
        car_ = catalogue_.find_car(*car);
    }
    paint_ = std::max(leading_int(ini.get_or(kSection, "paint", "0")), 0);
    manual_ = ini.get_or(kSection, "gearbox") == "mt";
    level_ =
        std::clamp(leading_int(ini.get_or(kSection, "level", "1")), 0, catalogue_.vexlin ? 2 : 3);
    course_ = ini.get_or(kSection, "course");
    select_event(ini.get_or(kSection, "event"));
}

void QuickRaceScreen::scroll_list() {
    const int n = static_cast<int>(rows_.size());
    list_scroll_ = list_cursor_ < kScrollLead
                       ? 0
                       : std::min(list_cursor_ - kScrollLead, std::max(n - kListRows, 0));
}

void QuickRaceScreen::build_rows() {
    rows_.clear();
    if (custom_available_) {
        rows_.push_back({-1, -1, -1});
        rows_.push_back({-1, -1, 0});
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            rows_.push_back({-1, -1, static_cast<int>(i) + 1});
        }
    }
    for (std::size_t c = 0; c < catalogue_.categories.size(); ++c) {
        const auto group = static_cast<std::int64_t>(c);
        rows_.push_back({group, -1, -1});
        for (const int event : catalogue_.categories[c].events) {
            rows_.push_back({group, event, -1});
        }
    }
}

void QuickRaceScreen::remember(App& app) {
    IniDocument& ini = app.config;
    const QuickEvent* event = selected_event();
    ini.set(kSection, "event", event ? event->id : "custom");
    if (custom_available_) {
        write_custom(ini, custom_races::kCurrent);
    }
    ini.set(kSection, "car_page", car_picker_.by_class() ? "classes" : "makers");
    if (own_car_ && car_ >= 0) {
        ini.set(kSection, "car", car_key(car_));
        ini.set(kSection, "paint", std::to_string(paint_));
    }
    ini.set(kSection, "gearbox", manual_ ? "mt" : "at");
    ini.set(kSection, "level", std::to_string(level_));
    if (!course_.empty()) {
        ini.set(kSection, "course", course_);
    }
}

void QuickRaceScreen::update(App& app, double /*dt*/) {
    if (!initialised_) {
        init(app);
    }
    if (awaiting_result_) {
        awaiting_result_ = false;
        app.menu_input.swallow = true;
        last_result_ = took_result(menu::flow::take_game_result());
    }
    if (script_.active) {
        const QuickScript run = script_;
        script_.active = false;
        if (error_.empty()) {
            run_script(app, run);
        }
    }
    if (!naming_) {
        page_input(app);
    } else if (keyboard_.is_open()) {
        const auto actions = std::exchange(keyboard_pointer_.actions, {});
        const EditResult result = keyboard_.update(app.menu_input, actions, name_text_);
        if (result != EditResult::editing) {
            end_naming(app, result == EditResult::accept);
        }
    }
}

void QuickRaceScreen::run_script(App& app, const QuickScript& run) {
    if (custom_available_ && (run.page == "custom" || !run.race.empty() || !run.grid.empty())) {
        run_custom_script(app, run);
    } else {
        run_event_script(app, run);
    }
}

void QuickRaceScreen::run_custom_script(App& app, const QuickScript& run) {
    refresh_list(app, {});
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const int custom = rows_[r].custom;
        if (custom > 0 && saved_[static_cast<std::size_t>(custom - 1)].name == run.race) {
            list_cursor_ = static_cast<int>(r);
        }
    }
    open_custom(app);
    if (!run.course.empty()) {
        custom_.course = run.course;
    }
    if (run.laps > 0) {
        custom_.laps = std::min(run.laps, 99);
    }
    if (run.place > 0) {
        grid_.place = std::min(run.place - 1, OpponentGrid::kMaxCars);
    }
    if (!run.car.empty()) {
        if (const int k = grid_car(run.car); k >= 0) {
            custom_.car = k;
            custom_.paint = 0;
        }
    }
    if (run.paint >= 0) {
        custom_.paint = run.paint;
    }
    if (run.mt >= 0) {
        custom_.manual = run.mt != 0;
    }
    if (run.catch_up >= 0) {
        custom_.catch_up = run.catch_up != 0;
    }
    if (run.order >= 0) {
        custom_.fastest_first = run.order != 0;
    }
    if (!run.grid.empty()) {
        grid_.count = static_cast<int>(run.grid.size());
        for (std::size_t i = 0; i < run.grid.size(); ++i) {
            grid_.set_place(static_cast<int>(i), run.grid[i]);
        }
    }
    set_custom_course(app, custom_.course);
    custom_defaults(app);
    if (!run.save.empty()) {
        save_race(app, run.save);
    }
    if (run.start) {
        start_custom(app);
    }
}

void QuickRaceScreen::run_event_script(App& app, const QuickScript& run) {
    if (!run.event.empty()) {
        select_event(run.event);
    }
    if (!run.car.empty()) {
        if (const int k = catalogue_.car_or_base(run.car); k >= 0) {
            car_ = k;
        }
    }
    if (run.level >= 0) {
        level_ = std::min(run.level, catalogue_.vexlin ? 2 : 3);
    }
    if (!run.course.empty()) {
        course_ = run.course;
    }
    if (run.mt >= 0) {
        manual_ = run.mt != 0;
    }
    if (run.page.empty() && !run.start) {
        return;
    }
    const QuickEvent* event = selected_event();
    if (event == nullptr ||
        (!run.event.empty() && event->id != run.event && event->code != run.event)) {
        // The cursor would otherwise stand on a row that names no event.
        log_message(LogLevel::warning, "Quick race: no event %s", run.event.c_str());
        return;
    }
    default_car();
    if (!run.car.empty()) {
        own_car_ = true;
    }
    if (run.paint >= 0) {
        paint_ = run.paint;
    }
    page_ = setup_page;
    setup_cursor_ = static_cast<int>(setup_rows().size()) - 1;
    if (run.page == "cars") {
        setup_action(app, car_row, 0, true);
    }
    if (run.start) {
        start_race(app);
    }
}

}  // namespace trov
