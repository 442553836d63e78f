/*
 * Holds the custom-race half of the screen: loading and saving a race's settings, laying out the
 * rows of its page and acting on the row the player picks. open_custom reads a config section into
 * custom_ and grid_, custom_defaults fills the gaps, and custom_rows turns that state into
 * positioned rows. custom_action takes one of those rows with a step or a cross press and changes
 * the state, opens a picker, or saves, deletes or starts the race. open_section_ ties the page to
 * a saved race and is empty for an unsaved one.
 */
#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "app/ui/text_entry.h"
#include "core/log.h"
#include "course/grid/field_size.h"
#include "game/data/zv_data.h"
#include "game/vexlin/vexlin_races.h"
#include "screens/pickers/picker_car_lists.h"
#include "screens/pickers/picker_sound.h"
#include "screens/quick_race/quick_race_screen.h"
#include "screens/race_setup/course_room.h"
#include "sim/event/grid_order.h"
#include "sim/field/program/program_cache.h"
#include "sim/field/source/car_source.h"

namespace trov {
namespace {

constexpr const char* kDefaultCourse = "crestpark";
constexpr const char* kDefaultCar = "arden_coupe_99";
constexpr int kDefaultOpponents = 5;
constexpr float kGridTop = 26;
constexpr float kGridBottom = 312;
constexpr float kGridView = 286;
constexpr std::size_t kNameBytes = 63;

}  // namespace

void QuickRaceScreen::read_custom(const IniDocument& ini, const std::string& section) {
    custom_.read(ini, section, [this](const std::string& key) { return catalogue_.find_car(key); });
    grid_.read(ini, section);
}

void QuickRaceScreen::write_custom(IniDocument& ini, const std::string& section) const {
    custom_.write(ini, section, custom_.car >= 0 ? car_key(custom_.car) : std::string());
    grid_.write(ini, section);
}

int QuickRaceScreen::grid_car(const std::string& name) const {
    return catalogue_.car_or_base(name);
}

int QuickRaceScreen::course_room_of(App& app, const std::string& course) {
    // Measures a course once: try_emplace adds kMaxCars for a new course, and only then is the
    // real room worked out and stored over it. Later calls return the stored number.
    const auto [entry, added] = course_opponents_.try_emplace(course, OpponentGrid::kMaxCars);
    if (added && app.vfs) {
        entry->second = course_room(course::course_field_size(*app.vfs, course));
    }
    return entry->second;
}

void QuickRaceScreen::set_custom_course(App& app, const std::string& course) {
    custom_.course = course;
    grid_.limit = std::clamp(course_room_of(app, course), 0, OpponentGrid::kMaxCars);
}

void QuickRaceScreen::custom_defaults(App& app) {
    const auto listed = [&](const std::string& id) {
        return std::ranges::any_of(courses_, [&](const LobbyCourse& c) { return c.id == id; });
    };
    if (!listed(custom_.course)) {
        custom_.course = listed(kDefaultCourse) ? kDefaultCourse : courses_.front().id;
    }
    if (custom_.car < 0) {
        custom_.car = std::max(catalogue_.find_car(kDefaultCar), 0);
        custom_.paint = 0;
    }
    // custom_event reads both the course and the car, so the two must be settled before the
    // event's entries are fetched. An unknown event gives an empty list.
    const data::Event* event = catalogue_.database.event(custom_event());
    grid_.fill(app, event ? event->entries : std::vector<std::string>{}, custom_.car,
               kDefaultOpponents);
    set_custom_course(app, custom_.course);
    grid_.player_car = custom_.car;
    grid_.player_paint = custom_.paint;
}

std::string QuickRaceScreen::custom_event() const {
    const bool dirt = catalogue_.dirt_course(custom_.course);
    if (catalogue_.vexlin) {
        if (custom_.car >= 0 && custom_.car < static_cast<int>(catalogue_.cars.size())) {
            std::string code = catalogue_.vexlin_race(
                catalogue_.cars[static_cast<std::size_t>(custom_.car)].id, 0, dirt);
            if (!code.empty()) {
                return code;
            }
        }
        return game::vexlin_car_race(*catalogue_.data, "", "", 0, dirt);
    }
    return Catalogue::arcade_code(dirt ? "D" : "S", 1);
}

void QuickRaceScreen::read_saved(App& app) {
    current_summary_ = custom_races::summary(app.config, custom_races::kCurrent);
    saved_ = app.vfs ? custom_races::saved(app.config, *app.vfs) : std::vector<CustomSummary>{};
}

void QuickRaceScreen::save_race(App& app, const std::string& name) {
    const std::string section = custom_races::section_for(app.config, name);
    write_custom(app.config, section);
    app.config.set(section, "name", name);
    app.save_config();
    // Tying the page to the new section makes custom_rows show the delete row, and a second save
    // offers this name again.
    open_section_ = section;
    open_name_ = name;
    refresh_list(app, section);
    log_message(LogLevel::info, "Quick race: saved \"%s\" (%s)", name.c_str(), section.c_str());
}

void QuickRaceScreen::delete_race(App& app) {
    delete_armed_ = false;
    custom_races::remove(app.config, open_section_);
    app.save_config();
    // Logged before the clears, because the message reads both strings. page_ is left alone, so
    // the settings stay open as an unsaved race and the delete row disappears.
    log_message(LogLevel::info, "Quick race: deleted \"%s\" (%s)", open_name_.c_str(),
                open_section_.c_str());
    open_section_.clear();
    open_name_.clear();
    refresh_list(app, {});
    picker_sound(app, "ok");
}

void QuickRaceScreen::refresh_list(App& app, const std::string& section) {
    read_saved(app);
    build_rows();
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const int custom = rows_[r].custom;
        // A row's custom value is 0 for the current race and k for saved_[k - 1], so 3 means
        // saved_[2]. The current race matches for any section and serves as the fallback; the loop
        // runs on, so a matching saved row further down takes the cursor instead.
        if (custom == 0 ||
            (custom > 0 && saved_[static_cast<std::size_t>(custom - 1)].section == section)) {
            list_cursor_ = static_cast<int>(r);
        }
    }
    scroll_list();
}

void QuickRaceScreen::open_custom(App& app) {
    picker_sound(app, "ok");
    const int k = list_cursor_ >= 0 ? rows_[static_cast<std::size_t>(list_cursor_)].custom : 0;
    if (k > 0) {
        const CustomSummary& race = saved_[static_cast<std::size_t>(k - 1)];
        open_section_ = race.section;
        open_name_ = race.name;
    } else {
        open_section_.clear();
        open_name_.clear();
    }
    // Settings are read first, then defaults replace an unlisted course or a missing car. Both
    // must come before custom_rows below, whose length depends on the grid limit and
    // open_section_.
    read_custom(app.config, k > 0 ? open_section_ : custom_races::kCurrent);
    custom_defaults(app);
    page_ = custom_page;
    custom_cursor_ = static_cast<int>(custom_rows().size()) - 1;
    remember(app);
}

// Builds the rows afresh from the current state, in cursor order: custom_cursor_ is an index into
// this result, so adding or dropping a row shifts those after it. Grid rows have the scroll offset
// already taken off their y; the others stay put.
std::vector<QuickRaceScreen::CustomRow> QuickRaceScreen::custom_rows() const {
    std::vector<CustomRow> rows;
    for (int kind = CustomRow::course; kind <= CustomRow::grid_order; ++kind) {
        rows.push_back({kind, -1, 8, 108 + 22.0f * static_cast<float>(kind), 232, 22});
    }
    const float s = grid_scroll_;
    const int shown = grid_.shown();
    if (grid_.limit > 0) {
        rows.push_back({CustomRow::grid, 0, 248, 26 - s, 384, 22});
        if (shown > 0) {
            rows.push_back({CustomRow::grid, 1, 248, 48 - s, 384, 22});
            rows.push_back({CustomRow::grid, 2, 248, 70 - s, 384, 22});
            for (int i = 3; i <= shown + 3; ++i) {
                rows.push_back(
                    {CustomRow::grid, i, 248, 92 - s + 37.0f * static_cast<float>(i - 3), 384, 37});
            }
        }
    }
    rows.push_back({CustomRow::save, -1, 8, 316, 112, 24});
    if (!open_section_.empty()) {
        rows.push_back({CustomRow::remove, -1, 126, 316, 114, 24});
    }
    rows.push_back({CustomRow::start, -1, 432, 316, 200, 24});
    return rows;
}

float QuickRaceScreen::grid_content() const {
    if (grid_.limit <= 0) {
        return 0;
    }
    const int shown = grid_.shown();
    // Must match the heights in custom_rows: three 22-high rows make 66, then come shown + 1 rows
    // of 37. With 5 shown that is 66 + 222 = 288, which exceeds the view of 286 and lets the grid
    // scroll by 2.
    return shown == 0 ? 22.0f : 66.0f + 37.0f * static_cast<float>(shown + 1);
}

void QuickRaceScreen::clamp_grid_scroll() {
    grid_scroll_ = std::clamp(grid_scroll_, 0.0f, std::max(grid_content() - kGridView, 0.0f));
}

void QuickRaceScreen::custom_action(App& app, const CustomRow& row, int step, bool cross) {
    const int dir = step < 0 ? -1 : 1;
    const bool stepped = step != 0;
    switch (row.kind) {
    case CustomRow::course:
        if (cross && !stepped) {
            const auto at = std::ranges::find(courses_, custom_.course, &LobbyCourse::id);
            course_picker_.title = "Custom race";
            course_picker_.back_label = "{Triangle}: back";
            course_picker_.open(
                courses_, at == courses_.end() ? 0 : static_cast<int>(at - courses_.begin()),
                [this](const std::string& id) { return catalogue_.course_length(id); });
            page_ = course_page;
            picker_sound(app, "ok");
            return;
        }
        {
            const auto at = std::ranges::find(courses_, custom_.course, &LobbyCourse::id);
            const int i = at == courses_.end() ? 0 : static_cast<int>(at - courses_.begin());
            const int n = static_cast<int>(courses_.size());
            // Adding n before the modulo keeps the index from going negative: with 8 courses,
            // stepping back from 0 gives (0 - 1 + 8) % 8 = 7. A jump of 10 counts as one here,
            // because dir holds only the sign.
            set_custom_course(app, courses_[static_cast<std::size_t>((i + dir + n) % n)].id);
        }
        break;
    case CustomRow::laps:
        // Keeps laps within 1 to 99 and wraps at both ends: 99 with step 1 gives 198 % 99 + 1 = 1,
        // and 1 with step -10 gives 89 + 1 = 90. A plain cross press has step 0 and leaves the
        // count as it was.
        custom_.laps = (custom_.laps + step + 98) % 99 + 1;
        break;
    case CustomRow::transmission:
        custom_.manual = !custom_.manual;
        break;
    case CustomRow::catch_up:
        custom_.catch_up = !custom_.catch_up;
        break;
    case CustomRow::grid_order:
        custom_.fastest_first = !custom_.fastest_first;
        break;
    case CustomRow::grid: {
        const int target = grid_.action(row.arg, step, cross);
        // The grid answers with what needs a car picker: kPlayer for the player's own car, or an
        // index into grid_.rows. Other results fall through to the sound and remember below.
        if (target == OpponentGrid::kPlayer) {
            open_car_page(app, -2, custom_.car, custom_.paint);
            return;
        }
        if (target >= 0) {
            const OpponentGrid::Car& car = grid_.rows[static_cast<std::size_t>(target)];
            open_car_page(app, target, car.index, car.paint);
            return;
        }
        break;
    }
    case CustomRow::save:
        if (cross) {
            start_naming(app);
        }
        return;
    case CustomRow::remove:
        if (!cross) {
            return;
        }
        // Deleting takes two presses: the first arms, the second deletes. Moving the cursor or
        // leaving the page clears delete_armed_ again.
        if (!delete_armed_) {
            delete_armed_ = true;
            picker_sound(app, "cursor");
        } else {
            delete_race(app);
        }
        return;
    case CustomRow::start:
        if (cross) {
            start_custom(app);
        }
        return;
    default:
        return;
    }
    picker_sound(app, "cursor");
    remember(app);
}

std::string QuickRaceScreen::default_race_name() const {
    const OpponentGrid::Car& first = grid_.rows[0];
    std::string name = first.index >= 0
                           ? catalogue_.cars[static_cast<std::size_t>(first.index)].name
                           : first.label;
    const int shown = grid_.shown();
    if (shown > 1) {
        name += " +" + std::to_string(shown - 1);
    }
    name += " at " + catalogue_.course_name(custom_.course);
    return name.substr(0, kNameBytes);
}

void QuickRaceScreen::start_naming(App& app) {
    picker_sound(app, "ok");
    naming_ = true;
    name_text_ = open_name_.empty() ? default_race_name() : open_name_;
    const bool game_keyboard = use_game_keyboard(app, false);
    start_text_input(app.window, game_keyboard);
    if (game_keyboard) {
        keyboard_.open("Save race as", "Save");
    }
}

void QuickRaceScreen::open_car_page(App& app, int target, int car_index, int car_paint) {
    // car_picker_input reads this to decide where the choice goes: -2 is the player's car in a
    // custom race, -1 the setup page and 0 or more a row of grid_.rows.
    picker_target_ = target;
    assign_car_classes(catalogue_.cars, catalogue_.dirt_course(custom_.course), facts_function());
    car_picker_.open(app, art_, catalogue_.database, catalogue_.cars, car_index, car_paint,
                     [](int, int) { return std::string(); });
    page_ = car_page;
    picker_sound(app, "ok");
}

void QuickRaceScreen::refresh_grid_order(App& app) {
    const int n = grid_.shown();
    // page_input calls this on each pass over the custom page, so a key of the setting and, when
    // sorting is on, the shown labels skips the work while neither has changed.
    std::string key = custom_.fastest_first ? "1" : "0";
    if (custom_.fastest_first) {
        for (int i = 0; i < n; ++i) {
            key += "/" + grid_.rows[static_cast<std::size_t>(i)].label;
        }
    }
    if (key == grid_order_key_) {
        return;
    }
    // The key is stored before the work, so a failure below is not tried again until the lineup or
    // setting changes; the order stays empty in the meantime.
    grid_order_key_ = key;
    grid_.order.clear();
    if (!custom_.fastest_first || !app.vfs) {
        return;
    }
    const auto program = race::exact_program_data(*app.vfs);
    if (!program) {
        return;
    }
    std::vector<std::int32_t> figures;
    for (int i = 0; i < n; ++i) {
        race::ExactCarSource source;
        source.label = grid_.rows[static_cast<std::size_t>(i)].label;
        const auto equipment = race::exact_equipment(catalogue_.database, source, nullptr);
        if (!equipment) {
            return;
        }
        try {
            figures.push_back(race::exact_grid_figure(catalogue_.database, *program, *equipment,
                                                      power_unit_flag_));
        } catch (const std::exception&) {
            return;  // the lineup keeps its own order
        }
    }
    const std::vector<std::int32_t> places = race::zv_grid_places(figures);
    grid_.order.assign(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        // Inverts the result: places[i] is the position of row i, while order[p] is the row at
        // position p. Places {2, 0, 1} become order {1, 2, 0}. places must hold each position from
        // 0 to n - 1 once.
        grid_.order[static_cast<std::size_t>(places[static_cast<std::size_t>(i)])] = i;
    }
}

}  // namespace trov
