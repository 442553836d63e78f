/*
 * Answers questions about the selected list row: which event it is, which race code and course it
 * leads to, which car it starts with and what text to show about cars and skill levels. Several
 * answers start from selected_event, which turns list_cursor_ into a catalogue event or null, and
 * the callers here handle null themselves. event_code and event_course choose by event kind: a
 * single race depends on the player's settings, while other kinds use the event's own code and the
 * course in its record.
 */
#include <algorithm>

#include "data/car_database.h"
#include "game/career/zv_mode.h"
#include "game/data/zv_data.h"
#include "game/vexlin/vexlin_progress.h"
#include "screens/pickers/picker_car_lists.h"
#include "screens/quick_race/quick_race_screen.h"

namespace trov {
namespace {

constexpr const char* kDefaultCar = "arden_coupe_99";
constexpr std::size_t kDriverRecordSize = 500;

// Values outside 1 to 100, 0 included, read as "100%".
std::string percent(std::uint8_t value) {
    return std::to_string(value >= 1 && value <= 100 ? value : 100) + "%";
}

}  // namespace

const QuickEvent* QuickRaceScreen::selected_event() const {
    if (list_cursor_ < 0 || list_cursor_ >= static_cast<int>(rows_.size())) {
        return nullptr;
    }
    const int event = rows_[static_cast<std::size_t>(list_cursor_)].event;
    return event < 0 ? nullptr : &catalogue_.events[static_cast<std::size_t>(event)];
}

void QuickRaceScreen::select_event(const std::string& id) {
    // The first row that is not a heading is taken to begin with, so an unknown id still leaves a
    // usable cursor; -1 remains only when there is no such row. The second loop overrides it on a
    // match by id or code, the last match winning.
    list_cursor_ = -1;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        if (!rows_[r].heading()) {
            list_cursor_ = static_cast<int>(r);
            break;
        }
    }
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const int event = rows_[r].event;
        if (event < 0) {
            continue;
        }
        const QuickEvent& each = catalogue_.events[static_cast<std::size_t>(event)];
        if (each.id == id || each.code == id) {
            list_cursor_ = static_cast<int>(r);
        }
    }
}

std::string QuickRaceScreen::car_key(int car) const {
    const PickerCar& picker = catalogue_.cars[static_cast<std::size_t>(car)];
    return picker.arcade_label.empty() ? picker.id : picker.arcade_label;
}

std::string QuickRaceScreen::event_code() const {
    const QuickEvent* event = selected_event();
    if (event == nullptr) {
        return {};
    }
    if (event->kind != QuickEvent::single_race) {
        return event->code;
    }
    if (!catalogue_.vexlin) {
        return Catalogue::arcade_code(event->car_class, level_);
    }
    const bool dirt = event->car_class == "D";
    // With the player's own car, that car's race is tried first; if it has none, or the car is not
    // the player's, the event's own race code below is used.
    if (own_car_ && car_ >= 0 && car_ < static_cast<int>(catalogue_.cars.size())) {
        const std::string race = catalogue_.vexlin_race(
            catalogue_.cars[static_cast<std::size_t>(car_)].id, level_, dirt);
        if (!race.empty()) {
            return race;
        }
    }
    return game::vexlin_race_code(event->code, level_);
}

std::vector<std::string> QuickRaceScreen::arcade_courses() const {
    const QuickEvent* event = selected_event();
    return catalogue_.arcade_courses(event ? event->car_class : std::string());
}

std::string QuickRaceScreen::event_course() const {
    const QuickEvent* event = selected_event();
    if (event == nullptr) {
        return {};
    }
    if (event->kind != QuickEvent::single_race) {
        const data::Event* record = catalogue_.database.event(event->code);
        return record ? record->course : std::string();
    }
    const std::vector<std::string> courses = arcade_courses();
    // The remembered course counts only while the event offers it; otherwise the first offered
    // course stands in, without changing course_.
    if (std::ranges::find(courses, course_) != courses.end()) {
        return course_;
    }
    return courses.empty() ? std::string() : courses.front();
}

void QuickRaceScreen::default_car() {
    const QuickEvent* event = selected_event();
    if (event == nullptr) {
        return;
    }
    // Set even when a car is already chosen, because it depends on the selected event and
    // setup_rows uses it to show the paint row.
    own_car_ = event->car.empty();
    if (car_ >= 0) {
        return;
    }
    const data::Event* record = catalogue_.database.event(event_code());
    if (record && !record->entries.empty()) {
        std::string name = record->entries.front();
        if (event->kind == QuickEvent::license_test && !event->car.empty()) {
            name = event->car;
        }
        car_ = catalogue_.find_car(catalogue_.base_car(name));
    }
    // Covers both a missing record and a name the catalogue lacks; if the default is missing too,
    // car 0 is used.
    if (car_ < 0) {
        car_ = std::max(catalogue_.find_car(kDefaultCar), 0);
    }
    paint_ = 0;
}

std::string QuickRaceScreen::skill_event(int skill, const std::string& car) const {
    const bool dirt = catalogue_.dirt_course(custom_.course);
    if (catalogue_.vexlin) {
        return catalogue_.vexlin_race(car, skill, dirt);
    }
    std::string code = OpponentGrid::skill_race(skill, dirt);
    return catalogue_.database.event(code) ? code : std::string();
}

std::string QuickRaceScreen::car_note(int car) const {
    const QuickEvent* event = selected_event();
    if (car < 0 || !catalogue_.mode || car >= static_cast<int>(catalogue_.cars.size()) ||
        event == nullptr || event->kind != QuickEvent::series_race) {
        return {};
    }
    const auto garage =
        catalogue_.mode->make_car(catalogue_.cars[static_cast<std::size_t>(car)].id);
    if (!garage) {
        return {};
    }
    const game::EntryCheck check = catalogue_.mode->check_entry(event->code, *garage);
    std::vector<std::string> reasons;
    if (check.car_list) {
        reasons.emplace_back("not on the event's list");
    }
    if (check.drivetrain) {
        reasons.emplace_back("drivetrain");
    }
    if (check.aspiration) {
        reasons.emplace_back("aspiration");
    }
    if (check.tuning) {
        reasons.emplace_back("car class");
    }
    // An empty note means no objection. The note informs and does not block the choice: two failed
    // checks read "drivetrain, aspiration" between the brackets.
    if (reasons.empty()) {
        return {};
    }
    std::string note = "VI Vedu would refuse it (";
    for (std::size_t i = 0; i < reasons.size(); ++i) {
        note += (i ? ", " : "") + reasons[i];
    }
    return note + ") - allowed here";
}

std::string QuickRaceScreen::skill_facts(int skill, const std::string& label) const {
    const data::Event* record = catalogue_.database.event(skill_event(skill, label));
    // The size test must precede race_config: a record shorter than 500 bytes gives no text
    // instead of being parsed.
    if (record == nullptr || record->record.size() < kDriverRecordSize) {
        return {};
    }
    const auto drivers = sim::exact::driver_overrides(sim::exact::race_config(record->record));
    return "Throttle " + percent(drivers[0]) + ", brake " + percent(drivers[4]) +
           ", corner speed " + percent(drivers[8]);
}

CarFactsOf QuickRaceScreen::facts_function() {
    // The lambda holds this, so it must not outlive the screen. The written return type passes the
    // facts by reference; a deduced one would copy them.
    return [this](std::size_t car) -> const game::CarFacts& { return catalogue_.facts(car); };
}

}  // namespace trov
