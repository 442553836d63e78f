/*
 * Holds one custom race while it is edited and turns it into the data a launch takes. A
 * configuration section, a script or a pick changes the race and its lineup, and the defaults then
 * supply a course, a car and opponents. Courses have to be attached before the defaults run,
 * because an unlisted course is replaced from that list. The player's car and paint are kept both
 * in the race and in the lineup, so the two copies have to change together. The fastest-first
 * order is refreshed just before the start choice is built.
 */
#include "screens/quick_race/pages/custom_race_page.h"

#include <algorithm>

#include "app/app.h"
#include "core/documents/ini.h"
#include "core/log/log.h"
#include "course/grid/field_size.h"
#include "game/vexlin/vexlin_races.h"
#include "screens/quick_race/catalogue/catalogue.h"
#include "screens/quick_race/launch/quick_script.h"
#include "screens/race_setup/course_room.h"
#include "sim/event/grid_order.h"
#include "sim/field/program/program_cache.h"
#include "sim/field/source/car_source.h"

namespace trov {
namespace {

constexpr const char* kDefaultCourse = "crestpark";
constexpr const char* kDefaultCar = "arden_coupe_99";
constexpr int kDefaultOpponents = 5;

}  // namespace

void CustomRacePage::attach(std::vector<LobbyCourse> courses, bool power_unit_flag) {
    courses_ = std::move(courses);
    power_unit_flag_ = power_unit_flag;
    // The callback captures this page, so it is valid only while the page stays at the same
    // address.
    grid_.attach(catalogue_.cars, art_, picker_,
                 [this](const std::string& name) { return catalogue_.car_or_base(name); });
    grid_.set_vexlin_levels(catalogue_.vexlin);
}

int CustomRacePage::course_index() const {
    const auto at = std::ranges::find(courses_, race_.course, &LobbyCourse::id);
    // An unlisted course gives index 0, the same as the first course, so the result alone does not
    // prove a match.
    return at == courses_.end() ? 0 : static_cast<int>(at - courses_.begin());
}

bool CustomRacePage::dirt() const {
    return catalogue_.dirt_course(race_.course);
}

void CustomRacePage::read(const IniDocument& ini, const std::string& section) {
    race_.read(ini, section, [this](const std::string& key) { return catalogue_.find_car(key); });
    grid_.read(ini, section);
}

void CustomRacePage::write(IniDocument& ini, const std::string& section) const {
    // The car is saved by its key instead of its index, and reading turns the key back into an
    // index. Without a car the key is empty.
    race_.write(ini, section, race_.car >= 0 ? catalogue_.car_key(race_.car) : std::string());
    grid_.write(ini, section);
}

int CustomRacePage::course_room(App& app, const std::string& course) {
    // The room is worked out once per course and kept in the map. A new entry starts at the full
    // grid, which stands when there is no file system to ask.
    const auto [entry, added] = course_room_.try_emplace(course, OpponentGrid::kMaxCars);
    if (added && app.vfs) {
        // The qualification is needed because this method hides the free function of the same
        // name.
        entry->second = trov::course_room(course::course_field_size(*app.vfs, course));
    }
    return entry->second;
}

void CustomRacePage::set_course(App& app, const std::string& course) {
    race_.course = course;
    // The limit follows the course, so code that changes the course goes through here or calls
    // this afterwards.
    grid_.limit = std::clamp(course_room(app, course), 0, OpponentGrid::kMaxCars);
}

void CustomRacePage::defaults(App& app) {
    const auto listed = [&](const std::string& id) {
        return std::ranges::any_of(courses_, [&](const LobbyCourse& c) { return c.id == id; });
    };
    // Course and car are settled first, because the event code below depends on both: the course
    // decides dirt or not, and the car can decide the race.
    if (!listed(race_.course)) {
        race_.course = listed(kDefaultCourse) ? kDefaultCourse : courses_.front().id;
    }
    if (race_.car < 0) {
        // An unknown default car gives a negative index, which becomes 0, the first car. The paint
        // restarts at 0 along with the new car.
        race_.car = std::max(catalogue_.find_car(kDefaultCar), 0);
        race_.paint = 0;
    }
    const data::Event* event = catalogue_.database.event(event_code());
    // An event missing from the database is no failure: the lineup is then filled from an empty
    // entry list.
    grid_.fill(app, event ? event->entries : std::vector<std::string>{}, race_.car,
               kDefaultOpponents);
    set_course(app, race_.course);
    grid_.player_car = race_.car;
    grid_.player_paint = race_.paint;
}

std::string CustomRacePage::event_code() const {
    const bool on_dirt = dirt();
    if (catalogue_.vexlin) {
        if (race_.car >= 0 && race_.car < static_cast<int>(catalogue_.cars.size())) {
            std::string code = catalogue_.vexlin_race(
                catalogue_.cars[static_cast<std::size_t>(race_.car)].id, 0, on_dirt);
            // An empty code means that no race was found for this car, so the general race below
            // is used instead.
            if (!code.empty()) {
                return code;
            }
        }
        return game::vexlin_car_race(*catalogue_.data, "", "", 0, on_dirt);
    }
    return Catalogue::arcade_code(on_dirt ? "D" : "S", 1);
}

void CustomRacePage::open(App& app, const std::string& section, const std::string& name) {
    open_section_ = section;
    open_name_ = name;
    // Reading comes before the defaults, which keep a listed course and a car that is already set.
    read(app.config, section.empty() ? std::string(custom_races::kCurrent) : section);
    defaults(app);
    // The start button is the last row, and the row count is taken only once the race is complete.
    cursor_ = static_cast<int>(rows().size()) - 1;
}

std::string CustomRacePage::close() {
    delete_armed_ = false;
    open_name_.clear();
    // The exchange returns the old section and leaves the member empty in one step.
    return std::exchange(open_section_, {});
}

void CustomRacePage::saved_as(const std::string& section, const std::string& name) {
    open_section_ = section;
    open_name_ = name;
}

// An empty string, a negative switch or a count of zero leaves the setting as it was, so a script
// needs to name only what it changes.
void CustomRacePage::apply_script(App& app, const QuickScript& run) {
    if (!run.course.empty()) {
        race_.course = run.course;
    }
    if (run.laps > 0) {
        race_.laps = std::min(run.laps, 99);
    }
    if (run.place > 0) {
        // Scripts count places from 1 and the lineup from 0, so place 3 is stored as 2.
        grid_.place = std::min(run.place - 1, OpponentGrid::kMaxCars);
    }
    if (!run.car.empty()) {
        if (const int k = catalogue_.car_or_base(run.car); k >= 0) {
            race_.car = k;
            race_.paint = 0;
        }
    }
    // The paint follows the car because choosing a car resets it to 0; in the reverse order the
    // script's paint would be lost.
    if (run.paint >= 0) {
        race_.paint = run.paint;
    }
    if (run.mt >= 0) {
        race_.manual = run.mt != 0;
    }
    if (run.catch_up >= 0) {
        race_.catch_up = run.catch_up != 0;
    }
    if (run.order >= 0) {
        race_.fastest_first = run.order != 0;
    }
    if (!run.grid.empty()) {
        grid_.count = static_cast<int>(run.grid.size());
        for (std::size_t i = 0; i < run.grid.size(); ++i) {
            grid_.set_place(static_cast<int>(i), run.grid[i]);
        }
    }
    set_course(app, race_.course);
    defaults(app);
}

void CustomRacePage::choose_course(App& app, int index) {
    if (index >= 0 && index < static_cast<int>(courses_.size())) {
        set_course(app, courses_[static_cast<std::size_t>(index)].id);
    }
}

void CustomRacePage::choose_car(int target, int car, int paint) {
    if (target == -2) {
        race_.car = car;
        race_.paint = paint;
        grid_.player_car = car;
        grid_.player_paint = paint;
    } else {
        grid_.set_car(target, car, paint);
    }
}

void CustomRacePage::refresh_grid_order(App& app) {
    const int n = grid_.shown();
    // The key holds what the order was computed from: "0" when the order is off, otherwise "1"
    // followed by the label of each shown car, such as "1/a/b". A change of paint or skill
    // therefore causes no recomputation.
    std::string key = race_.fastest_first ? "1" : "0";
    if (race_.fastest_first) {
        for (int i = 0; i < n; ++i) {
            key += "/" + grid_.rows[static_cast<std::size_t>(i)].label;
        }
    }
    if (key == grid_order_key_) {
        return;
    }
    // The key is stored before the work starts, so a failed attempt is not repeated on later calls
    // until the lineup or the switch changes. An order left empty stands for the lineup's own
    // order.
    grid_order_key_ = key;
    grid_.order.clear();
    if (!race_.fastest_first || !app.vfs) {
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
        // One car without a figure abandons the whole order, since a partial one could not place
        // the others.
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
        // This inverts the result, from the place of each car to the car at each place. Places {2,
        // 0, 1} become the order {1, 2, 0}. The places must be distinct and lie within 0 to n - 1.
        grid_.order[static_cast<std::size_t>(places[static_cast<std::size_t>(i)])] = i;
    }
}

quick_launch::CustomChoice CustomRacePage::choice(App& app) {
    refresh_grid_order(app);
    const int n = grid_.shown();
    // The player's slot cannot lie beyond the end of the lineup, so with 3 opponents a stored
    // place of 5 becomes 3.
    const int p = std::min(n, grid_.place);
    quick_launch::CustomChoice choice{
        .code = event_code(),
        .course = race_.course,
        .laps = race_.laps,
        .car = catalogue_.car_key(race_.car),
        .paint = race_.paint,
        .manual = race_.manual,
        .catch_up = race_.catch_up,
        .fastest_first = race_.fastest_first,
        .opponents = {},
        .player_slot = p,
    };
    const bool on_dirt = dirt();
    for (int i = 0; i < n; ++i) {
        // The step from 3 to 4 leaves out the player's own position. With 5 opponents and the
        // player in slot 2, the positions asked for are 3, 4, 6, 7 and 8, and 5 is skipped.
        const int r = grid_.who(i < p ? i + 3 : i + 4);
        if (r < 0 || r >= OpponentGrid::kMaxCars) {
            continue;
        }
        const OpponentGrid::Car& row = grid_.rows[static_cast<std::size_t>(r)];
        quick_launch::Opponent opponent{row.label, row.paint,
                                        catalogue_.skill_event(row.skill, row.label, on_dirt)};
        // Logging comes before the move below, which may leave the strings empty. The number is
        // the lineup row, not the start position.
        log_message(LogLevel::info, "Quick race: opponent %d: %s, paint %d, %s (%s)", r + 1,
                    opponent.car.c_str(), opponent.paint,
                    OpponentGrid::skill_name(row.skill, catalogue_.vexlin), opponent.race.c_str());
        choice.opponents.push_back(std::move(opponent));
    }
    return choice;
}

}  // namespace trov
