/*
 * Makes a concrete race of the developer preset and answers questions about the launch.
 * `resolve_preset` rewrites `plan` in steps: a time trial may set the course, licence, timing and
 * car, then the preset car is reduced to its base car, and the list indexes, the event and its
 * opponents follow. The exact car asked for survives in `player_source`, while `plan.car` holds
 * the base. `list_entries` has to run first, since the steps search and extend its lists.
 */
#include "race/screen/launch/launch.h"

#include <algorithm>

#include "core/log/log.h"
#include "core/text/strings.h"
#include "data/database/car_database.h"
#include "race/screen/replays/recording/run_recording.h"
#include "sim/event/license.h"
#include "sim/event/opponent_pool.h"
#include "sim/field/source/arcade_car.h"

namespace trov::race_screen {
namespace {

// A time below zero counts as no time, so a single one of zero or more makes the event a licence
// test.
bool has_medal_times(const data::Event& event) {
    const race::LicenseTimes times = race::license_times(event);
    return times.gold >= 0 || times.silver >= 0 || times.bronze >= 0;
}

// Only the name and tyres change, so parts or settings already in the source stay.
void name_source(std::optional<race::ExactCarSource>& source, const std::string& label,
                 std::int32_t tire) {
    if (!source) {
        source.emplace();
    }
    source->label = label;
    source->tire = tire;
}

}  // namespace

std::optional<std::int32_t> machine_test_code(const std::string& code) {
    // M400 gives 1, M1000 gives 2 and MMAX gives 3; `take_time_trial` reads an empty answer as no
    // machine test.
    if (code == "M400" || code == "MMAX" || code == "M1000") {
        return code == "M1000" ? 2 : code == "MMAX" ? 3 : 1;
    }
    return std::nullopt;
}

void Launch::list_entries(const data::CarDatabase& database, const Vfs& vfs) {
    courses = list_courses(database, vfs);
    cars = list_cars(database, vfs);
}

const CourseEntry* Launch::course() const {
    // A negative index wraps to a huge unsigned value, so the one comparison below rejects it
    // along with an index past the end.
    const auto at = static_cast<std::size_t>(course_index);
    return at < courses.size() ? &courses[at] : nullptr;
}

const CarEntry* Launch::car() const {
    const auto at = static_cast<std::size_t>(car_index);
    return at < cars.size() ? &cars[at] : nullptr;
}

std::string Launch::player_wheel() const {
    return from_menu || online_race ? request.wheel : std::string();
}

// A pace car fills `opponent_ids` too, yet it belongs to a licence test, so it does not count as a
// field here.
bool Launch::races_field() const {
    return split_screen || !event_id.empty() || (!opponent_ids.empty() && !license_pace_car) ||
           online_race;
}

bool Launch::menu_free_run() const {
    return from_menu && (request.action == "free_run" || request.action == "go_free_run");
}

std::string drive_title(const Launch& launch) {
    // The kind a replay of the run would be filed under: a launch that races a field is an
    // arcade race, one that drives alone a time trial.
    const race::ReplayKind kind = replay_kind_of({.online = launch.online_race,
                                                  .two_player = launch.split_screen,
                                                  .licence = !launch.license_event.empty(),
                                                  .from_menu = launch.from_menu,
                                                  .has_opponents = launch.races_field(),
                                                  .mode = launch.request.action});
    return to_upper(race::replay_kind_name(kind));
}

void Launch::resolve_preset(const data::CarDatabase& database, GameRandom& random,
                            text::Language language) {
    // The order matters: the time trial can replace `plan.course` and name the player's car, both
    // of which `take_preset_car` reads, and the indexes are looked up once both names are settled.
    take_time_trial(database, language);
    take_preset_car(database);
    course_index = course_index_of(courses, plan.course);
    car_index = car_index_of(cars, plan.car);
    if (!plan.event.empty()) {
        event_id = plan.event;
        draw_event_opponents(database, random);
    }
    if (const data::Event* event = database.event(plan.tt_event)) {
        event_start = race::event_start(*event);
    }
    split_screen = split_screen || plan.p2;
    if (plan.laps > 0) {
        laps = plan.laps;
    }
}

void Launch::take_time_trial(const data::CarDatabase& database, text::Language language) {
    if (plan.tt_event.empty()) {
        return;
    }
    const data::Event* event = database.event(plan.tt_event);
    if (event == nullptr) {
        return;
    }
    plan.course = event->course;
    time_trial_event = plan.tt_event;
    const bool licence = has_medal_times(*event);
    if (licence) {
        license_event = plan.tt_event;
    }
    if (const auto kind = machine_test_code(plan.tt_event)) {
        // The disc's event records keep no kind of their own that can be read.
        machine_test_kind = *kind;
        go_timing = true;
    }
    // A car named by the preset wins over the event's. When the event's name is neither a car nor
    // a variant, `player_source` holds it but `plan.car` stays empty.
    if (plan.car.empty() && !event->entries.empty()) {
        std::string car = event->entries.front();
        if (licence) {
            const MenuLicence fixed = menu_licence(database, event, language);
            car = fixed.car;
            player_paint = fixed.paint;
        }
        name_source(player_source, car, -1);
        if (database.car(car) != nullptr) {
            plan.car = car;
        } else if (const data::CarVariant* variant = database.variant(car)) {
            plan.car = variant->car;
        }
    }
    // An event's course can be absent from the list; adding it lets `course_index_of` find it.
    if (std::ranges::find(courses, event->course, &CourseEntry::name) == courses.end()) {
        courses.push_back({event->course, event->course});
    }
}

void Launch::take_preset_car(const data::CarDatabase& database) {
    // A source set by `take_time_trial` already names the exact car, so it is left alone.
    if (from_menu || online_race || plan.car.empty() || player_source) {
        return;
    }
    const bool listed = std::ranges::any_of(
        cars, [&](const CarEntry& car) { return car.id == plan.car || car.model == plan.car; });
    if (listed) {
        return;
    }
    if (const auto arcade = race::arcade_car(database, plan.car, 0, plan.course)) {
        name_source(player_source, arcade->name, arcade->tyre_stage);
        // Logged before `plan.car` is overwritten, so that the message shows the name that was
        // asked for.
        log_message(LogLevel::info, "Race: preset car %s: base car %s, tyres stage %d",
                    plan.car.c_str(), arcade->base.c_str(), arcade->tyre_stage);
        plan.car = arcade->base;
    } else if (const data::CarVariant* variant = database.variant(plan.car)) {
        name_source(player_source, variant->label, -1);
        log_message(LogLevel::info, "Race: preset car %s: base car %s", plan.car.c_str(),
                    variant->car.c_str());
        plan.car = variant->car;
    } else {
        log_message(LogLevel::warning, "Race: preset car %s is not a car of this disc",
                    plan.car.c_str());
    }
}

void Launch::draw_event_opponents(const data::CarDatabase& database, GameRandom& random) {
    if (from_menu || online_race || plan.p2 || !opponent_ids.empty()) {
        return;
    }
    const data::Event* event = database.event(event_id);
    if (event == nullptr || event->entries.empty()) {
        return;
    }
    const int count = event->cars - 1;
    // With 6 cars and 4 entries, 4 is below 5 and five opponents are drawn; with 5 entries or more
    // the list stays empty here.
    if (static_cast<int>(event->entries.size()) < count) {
        opponent_ids = race::draw_opponents(database, *event, count, random, &opponent_colors);
    }
}

}  // namespace trov::race_screen
