/*
 * Turns a menu's game request into the settings a race launch starts from. resolve_launch() works
 * out the event code, settles the course and then the car, and fills in event, laps and opponents
 * according to the request's mode. The controls and driving aids come last, from the options and
 * then from the request's own values. Names that cannot be resolved fall back to the event's
 * course or first entry, and after that to fixed defaults.
 */
#include <algorithm>

#include "core/log.h"
#include "data/car_database.h"
#include "disc/vfs.h"
#include "race/screen/launch.h"
#include "sim/event/event_start.h"
#include "sim/field/source/arcade_car.h"

namespace trov::race_screen {
namespace {

constexpr const char* kDefaultCourse = "crestpark";
constexpr const char* kDefaultCar = "arden_coupe_99";

bool one_of(const std::string& mode, std::initializer_list<const char*> modes) {
    return std::ranges::any_of(modes, [&](const char* each) { return mode == each; });
}

/// A car name as the database knows it: a car, a variant's car, an arcade car's base, or the
/// same with a leading "_"; empty when none.
std::string resolve_once(const data::CarDatabase& database, const std::string& name) {
    // The order decides when a name fits more than one list: a car's own name wins over a
    // variant's, and a variant's over an arcade label.
    if (database.car(name) != nullptr) {
        return name;
    }
    if (const data::CarVariant* variant = database.variant(name)) {
        return variant->car;
    }
    for (const data::CarVariant& arcade : database.arcade_cars) {
        if (arcade.label == name && database.car(arcade.car) != nullptr) {
            return arcade.car;
        }
    }
    return {};
}

}  // namespace

std::string resolve_car_name(const data::CarDatabase& database, const std::string& name) {
    if (name.empty()) {
        return {};
    }
    const std::string found = resolve_once(database, name);
    // The name as given goes first; "_" is put before it only when that finds nothing, so an exact
    // match is never replaced by the underscored one.
    return found.empty() ? resolve_once(database, "_" + name) : found;
}

std::string effective_event_code(const menu::flow::GameRequest& request) {
    // A four-character course such as "tt05" gives "AT" + "05" + "0001", that is "AT050001";
    // otherwise the request's own code stands.
    if (request.course.size() == 4 && request.course.starts_with("tt")) {
        return "AT" + request.course.substr(2) + "0001";
    }
    return request.code;
}

void Launch::resolve_launch(const data::CarDatabase& database, const Vfs& vfs,
                            const IniDocument& options) {
    const std::string code = effective_event_code(request);
    const std::string& mode = request.action;
    const data::Event* event = database.event(code);
    // The course has to be settled before the car, because the arcade car lookup reads
    // preset.course.
    resolve_menu_course(vfs, event);
    resolve_menu_car(database, event);
    // A course that the list lacks is added under its own name, so that the index lookup below has
    // an entry to find.
    if (std::ranges::find(courses, preset.course, &CourseEntry::name) == courses.end()) {
        courses.push_back({preset.course, preset.course});
    }
    course_index = course_index_of(courses, preset.course);
    car_index = car_index_of(cars, preset.car);
    if (event && one_of(mode, {"single_race", "go_race"})) {
        event_id = code;
    }
    if (!request.opponents.empty()) {
        opponent_ids = request.opponents;
        for (const int colour : request.opponent_colours) {
            opponent_colors.push_back(static_cast<std::uint32_t>(colour));
        }
    }
    if (event && mode == "time_trial") {
        laps = 1;
    }
    if (event && one_of(mode, {"time_trial", "go_license", "go_machine_test"})) {
        event_start = race::event_start(*event);
    }
    if (mode == "go_license") {
        license_event = code;
    }
    if (event &&
        one_of(mode, {"time_trial", "go_license", "go_machine_test", "free_run", "go_free_run"})) {
        time_trial_event = code;
    }
    if (mode == "go_machine_test") {
        machine_test_kind = machine_test_code(code).value_or(1);
        go_timing = true;
    }
    // Comes after the time trial's single lap, so a positive count in the request overrides it; 0
    // or less leaves the laps as they are.
    if (request.laps > 0) {
        laps = request.laps;
    }
    take_menu_controls(options);
    log_message(LogLevel::info, "Race: menu request %s (code %s, course '%s', car '%s') -> %s / %s",
                mode.c_str(), request.code.c_str(), request.course.c_str(), request.car.c_str(),
                preset.course.c_str(), preset.car.c_str());
}

void Launch::resolve_menu_course(const Vfs& vfs, const data::Event* event) {
    std::string course = request.course;
    const bool has_file = !course.empty() && !course_path(vfs, course).empty();
    // With an event, a requested course that has no file gives way to the event's. Without one the
    // name is kept here, and the next check replaces it with the default.
    if (course.empty() || (event && !has_file)) {
        course = event ? event->course : std::string();
    }
    if (course.empty() || course_path(vfs, course).empty()) {
        course = kDefaultCourse;
    }
    preset.course = course;
}

void Launch::resolve_menu_car(const data::CarDatabase& database, const data::Event* event) {
    std::string car = resolve_car_name(database, request.car);
    if (car.empty() && event && !event->entries.empty()) {
        car = resolve_car_name(database, event->entries.front());
    }
    preset.car = car.empty() ? kDefaultCar : car;
    if (!request.parts && !request.car.empty()) {
        // Looked up by the name in the request, not by the resolved preset.car, which may already
        // be the base car. Negative tyres count as 0, and when nothing is found player_source is
        // left as it was.
        if (const auto arcade = race::arcade_car(database, request.car, std::max(request.tyres, 0),
                                                 preset.course)) {
            player_source = race::ExactCarSource{.label = arcade->name, .tire = arcade->tyre_stage};
            log_message(LogLevel::info, "Race: arcade car %s, tyres stage %d (%s)",
                        arcade->name.c_str(), arcade->tyre_stage,
                        request.tyres == 1 ? "drift" : "racing");
        }
    } else if (request.parts) {
        player_source = race::ExactCarSource{
            .label = request.car, .parts = request.parts, .settings = request.setup};
    }
}

void Launch::take_menu_controls(const IniDocument& options) {
    const std::string& mode = request.action;
    const auto option = [&](std::string_view key) {
        return options.get("options", key).value_or("");
    };
    if (mode != "single_race" && mode != "two_player_battle") {
        preset.mt = option("gear_auto") == "off";
    }
    aids_fixed = one_of(mode, {"single_race", "free_run", "two_player_battle"});
    // A missing key reads as an empty string, which is not "off", so the aid is on unless it was
    // switched off.
    fixed_asm = option("assist_asm") != "off";
    fixed_tcs = option("assist_tcs") != "off";
    // The request's level overrides both options: 0 turns both aids on, 1 leaves TCS alone, and 2
    // or more turns both off. A negative level keeps the options.
    if (request.assist_level >= 0) {
        fixed_asm = request.assist_level == 0;
        fixed_tcs = request.assist_level < 2;
    }
    if (request.transmission >= 0) {
        preset.mt = request.transmission == 1;
    }
    preset.paint = std::max(request.colour, 0);
    split_screen = split_screen || mode == "two_player_battle";
}

}  // namespace trov::race_screen
