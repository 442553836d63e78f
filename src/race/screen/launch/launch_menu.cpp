/*
 * Makes a concrete race of a menu's request, filling the fields of `Launch` from the request, the
 * database and the options. `resolve_launch` looks up the event and then runs its helpers in a
 * fixed order, because later ones read or replace what earlier ones wrote: the course precedes the
 * arcade cars, a demonstration's draw precedes the player's source, and the list indexes come
 * last. `plan.car` holds a database car, while `player_source` and `second_source` name the exact
 * car with its parts or tyres. Names that lead nowhere fall back to the event's and then to a
 * default.
 */
#include <algorithm>

#include "core/bytes/format_error.h"
#include "core/config/options_keys.h"
#include "core/log/log.h"
#include "core/maths/random.h"
#include "data/database/car_database.h"
#include "data/database/mod_event_race.h"
#include "disc/vfs.h"
#include "game/career/cars/career_garage.h"
#include "game/career/events/career_race.h"
#include "game/demos/demo_paths.h"
#include "game/demos/license_car.h"
#include "game/paints/car_colors.h"
#include "game/ps2save/car_equipment.h"
#include "menu/career/zv_mode_session.h"
#include "race/screen/launch/launch.h"
#include "sim/event/event_start.h"
#include "sim/event/opponent_pool.h"
#include "sim/field/source/arcade_car.h"
#include "sim/record/demo/demo_replay.h"

namespace trov::race_screen {
namespace {

// The last resort when neither the request nor the event names something usable; both defaults are
// taken without another lookup.
constexpr const char* kDefaultCourse = "crestpark";
constexpr const char* kDefaultCar = "arden_coupe_99";
/// The camera mode that shows a demonstration from the course's TV posts.
constexpr std::int32_t kReplayCamera = 5;

bool one_of(const std::string& mode, std::initializer_list<const char*> modes) {
    return std::ranges::any_of(modes, [&](const char* each) { return mode == each; });
}

/// A car name as the database knows it: a car, a variant's car, an arcade car's base, or the
/// same with a leading "_"; empty when none.
std::string resolve_once(const data::CarDatabase& database, const std::string& name) {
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

race::ExactCarSource plain_source(const std::string& label, std::int32_t tire = -1) {
    return race::ExactCarSource{.label = label, .tire = tire};
}

// The game request itself is passed here as well as its `second` car, so both players' garage cars
// are described the same way; no tyre stage is set.
race::ExactCarSource garage_source(const menu::flow::RequestedCar& car) {
    return race::ExactCarSource{.label = car.car, .parts = car.parts, .settings = car.setup};
}

}  // namespace

std::string resolve_car_name(const data::CarDatabase& database, const std::string& name) {
    if (name.empty()) {
        return {};
    }
    const std::string found = resolve_once(database, name);
    // The plain name is tried against cars, variants and arcade labels before the underscore is
    // added, so an exact match wins.
    return found.empty() ? resolve_once(database, "_" + name) : found;
}

std::string effective_event_code(const menu::flow::GameRequest& request) {
    // A four-character course such as `tt07` gives `AT070001` and outranks both codes of the
    // request; otherwise the record code is preferred to the plain one.
    if (request.course.size() == 4 && request.course.starts_with("tt")) {
        return "AT" + request.course.substr(2) + "0001";
    }
    return request.record_code.empty() ? request.code : request.record_code;
}

MenuLicence menu_licence(const data::CarDatabase& database, const data::Event* event,
                         text::Language language) {
    if (event == nullptr) {
        return {};
    }
    const game::LicenseCar car = game::license_car(database, *event, language);
    return {.car = car.label, .paint = car.paint};
}

void Launch::resolve_launch(const data::CarDatabase& database, const Vfs& vfs,
                            const IniDocument& options, GameRandom& random) {
    const std::string code = effective_event_code(request);
    const std::string& mode = request.action;
    const data::Event* event = database.event(code);
    const MenuLicence licence = menu_licence(database, event, vfs.language());
    // The course comes first: the arcade lookups in `take_player_source` and `take_battle` are
    // handed `plan.course`.
    resolve_menu_course(vfs, event);
    resolve_menu_car(database, event, licence);
    if (std::ranges::find(courses, plan.course, &CourseEntry::name) == courses.end()) {
        courses.push_back({plan.course, plan.course});
    }
    if (event && one_of(mode, {"single_race", "go_race"})) {
        event_id = code;
    }
    take_menu_opponents(database, event, code, random);
    if (request.laps > 0) {
        laps = request.laps;  // a custom race's own count
    }
    // Comes after the request's own laps, so a time trial of a known event runs one lap whatever
    // the request says.
    if (event && mode == "time_trial") {
        laps = 1;
    }
    if (event && one_of(mode, {"time_trial", "go_license", "go_machine_test"})) {
        event_start = race::event_start(*event);
    }
    if (mode == "go_license") {
        license_event = code;
    }
    // Has to follow `take_menu_opponents`, since the pace car replaces the opponents stored there.
    take_pace_car(event);
    if (one_of(mode, {"time_trial", "go_license", "go_machine_test", "free_run", "go_free_run"})) {
        time_trial_event = code;
    }
    // The licence's paint belongs to its fixed car, so a quick run with a car of its own goes
    // without it. A demonstration may still set another paint just below.
    player_paint = -1;
    if (mode == "go_license" && !(request.quick_run && !request.car.empty())) {
        player_paint = licence.paint;
    }
    take_demonstration(database, event, code, random);
    take_machine_test(code);
    take_condition();
    // Reads `demo_car`, which `take_demonstration` has set by now; `take_demo_car` then replaces
    // the source when a recorded car can be read.
    take_player_source(database, event, licence);
    take_demo_car(database, vfs);
    plan.paint = std::max(request.colour, 0);
    take_menu_controls(options);
    take_battle(database);
    // Looked up last, when no later step changes `plan.course` or `plan.car`.
    course_index = course_index_of(courses, plan.course);
    car_index = car_index_of(cars, plan.car);
    log_message(LogLevel::info, "Race: menu request %s (code %s, course '%s', car '%s') -> %s / %s",
                mode.c_str(), request.code.c_str(), request.course.c_str(), request.car.c_str(),
                plan.course.c_str(), plan.car.c_str());
}

void Launch::resolve_menu_course(const Vfs& vfs, const data::Event* event) {
    std::string course = request.course;
    const bool has_file = !course.empty() && !course_path(vfs, course).empty();
    // A course without a file gives way to the event's course; with no event, the second check
    // sends it to the default.
    if (course.empty() || (event && !has_file)) {
        course = event ? event->course : std::string();
    }
    if (course.empty() || course_path(vfs, course).empty()) {
        course = kDefaultCourse;
    }
    plan.course = course;
}

void Launch::resolve_menu_car(const data::CarDatabase& database, const data::Event* event,
                              const MenuLicence& licence) {
    std::string car = resolve_car_name(database, request.car);
    // The event's car is used only when the request's name resolves to nothing; a licence test
    // then takes its fixed car in place of the first entry.
    if (car.empty() && event && !event->entries.empty()) {
        const std::string& listed =
            request.action == "go_license" ? licence.car : event->entries.front();
        car = resolve_car_name(database, listed);
    }
    plan.car = car.empty() ? kDefaultCar : car;
}

void Launch::take_menu_opponents(const data::CarDatabase& database, const data::Event* event,
                                 const std::string& code, GameRandom& random) {
    // A request that lists its opponents fixes the whole field, so nothing is drawn and the
    // event's count is not consulted.
    if (!request.opponents.empty()) {
        opponent_ids = request.opponents;
        opponent_paints = request.opponent_colours;
        opponent_names = request.opponent_names;
        no_rubber_band = request.no_catch_up;
        wide_grid = request.large_field;
        grid_place = request.grid_position;
        mod_grid = request.mod_event_flag ? ModGrid::listed : ModGrid::none;
        return;
    }
    if (request.action != "single_race" || event == nullptr || online_race) {
        return;
    }
    const std::int32_t count = event_opponent_count(*event, code);
    opponent_colors.clear();
    const data::ModEventRace* mod_race = data::mod_event_race(database, code);
    if (mod_race && mod_race->grid == data::kListedGrid) {
        opponent_ids = race::listed_opponents(database, *event, count, &opponent_colors);
    } else {
        opponent_ids = race::draw_opponents(database, *event, count, random, &opponent_colors);
    }
    if (mod_race) {
        take_mod_grid(*mod_race);
    }
}

void Launch::take_mod_grid(const data::ModEventRace& race) {
    mod_grid = race.grid == data::kListedGrid ? ModGrid::listed : ModGrid::drawn;
    const auto opponents = static_cast<std::int32_t>(opponent_ids.size());
    // Places count from 1 in the record and from 0 here: place 1 becomes 0, and place 9 with 5
    // opponents becomes 5, behind them all. The opponents must therefore be in place before this
    // runs.
    grid_place = race.place >= 1 ? std::min(race.place - 1, opponents) : -1;
}

std::int32_t Launch::event_opponent_count(const data::Event& event, const std::string& code) const {
    // The floor of 1 keeps an event with no cars at 0 opponents rather than -1; an event of 6 cars
    // starts from 5 before the career's rules.
    const std::int32_t own = std::max<std::int32_t>(event.cars, 1) - 1;
    return game::career_opponents(own, request.action, code, request.expert_rules.opponents);
}

void Launch::take_pace_car(const data::Event* event) {
    // Reset before the checks, so a launch without a pace car does not keep an earlier one's flag,
    // which `races_field` reads.
    license_pace_car = false;
    if (request.action != "go_license" || !request.lead_car || event == nullptr ||
        event->entries.size() < 3) {
        return;
    }
    license_pace_car = !online_race;
    if (!license_pace_car) {
        return;
    }
    // The test's third car leads the way, in its own colour when the record gives one.
    opponent_ids = {event->entries[2]};
    // With a colour, paint -1 stands for none and the colour id is stored; without one, paint
    // index 0 is used and any old colours are dropped.
    const std::int32_t colour = race::pool_color_id(*event, 2);
    if (colour != -1) {
        opponent_paints = {-1};
        opponent_colors = {static_cast<std::uint32_t>(colour)};
    } else {
        opponent_paints = {0};
        opponent_colors.clear();
    }
}

void Launch::take_demonstration(const data::CarDatabase& database, const data::Event* event,
                                const std::string& code, GameRandom& random) {
    const std::string& mode = request.action;
    if (event == nullptr || !one_of(mode, {"attract_demo", "go_preview"})) {
        return;
    }
    attract_demo = true;
    career_preview = mode == "go_preview";
    event_id = code;
    demo_time_limit = request.attract_time_limit;
    plan.auto_drive = true;
    plan.hud = false;
    plan.cam = kReplayCamera;
    const bool named = !request.car.empty();
    // One more car is drawn when the request names none, as the first of them becomes the
    // demonstration's own. With a count of 5, 6 are drawn; a named car is put in front of 5
    // instead.
    const std::int32_t count = event_opponent_count(*event, code) + (named ? 0 : 1);
    std::vector<std::uint32_t> colours;
    std::vector<std::string> drawn =
        race::draw_opponents(database, *event, count, random, &colours);
    if (named) {
        drawn.insert(drawn.begin(), request.car);
        colours.insert(colours.begin(), race::kNoColorId);
    }
    if (drawn.empty()) {
        return;
    }
    // The first car drawn is the one the demonstration follows.
    const std::uint32_t own_colour = colours.empty() ? race::kNoColorId : colours.front();
    player_paint = static_cast<std::int32_t>(own_colour);
    demo_own_car = !named && own_colour == race::kNoColorId;
    const std::string resolved = resolve_car_name(database, drawn.front());
    plan.car = resolved.empty() ? kDefaultCar : resolved;
    demo_car = drawn.front();
    opponent_ids.assign(drawn.begin() + 1, drawn.end());
    // The colours may be empty, and the smaller of 1 and their number keeps the start of the range
    // inside the list.
    opponent_colors.assign(colours.begin() + std::min<std::size_t>(1, colours.size()),
                           colours.end());
}

void Launch::take_machine_test(const std::string& code) {
    if (request.action != "go_machine_test") {
        return;
    }
    // The kind goes by the test's code: the disc's event records keep none that can be read.
    machine_test_kind = machine_test_code(code).value_or(1);
    go_timing = true;
}

void Launch::take_condition() {
    has_condition = request.has_condition;
    if (has_condition) {
        start_condition = request.condition;
    }
    condition_carried = false;
    garage_odometer = 0;
    wear = true;
    const game::ZvModeSession* session = game::zv_mode_session();
    const game::GarageCar* ridden = session ? game::ridden_car(session->mode.state) : nullptr;
    if (request.parts && ridden) {
        // A garage car goes on from the distance that the career's current car has covered.
        garage_odometer = static_cast<float>(ridden->condition.distance);
    }
}

void Launch::take_request_car() {
    if (request.parts.has_value()) {
        player_source = garage_source(request);
    }
}

void Launch::take_player_source(const data::CarDatabase& database, const data::Event* event,
                                const MenuLicence& licence) {
    const std::string& mode = request.action;
    const bool garage_car = request.parts.has_value();
    const bool named_quick_run = request.quick_run && !request.car.empty();
    // A garage car comes first. Next, licences, machine tests and theater demonstrations take the
    // event's car, unless a quick run names another.
    if (garage_car) {
        player_source = garage_source(request);
    } else if (event && !event->entries.empty() &&
               (one_of(mode, {"go_license", "go_machine_test"}) || !demo_name.empty()) &&
               !named_quick_run) {
        player_source = plain_source(mode == "go_license" ? licence.car : event->entries.front());
    }
    // A demonstration's car replaces even a garage car.
    if (!demo_car.empty()) {
        player_source = plain_source(demo_car);
    }
    // Runs last, so a request's car that is an arcade car replaces the source chosen above; a
    // garage car or a theater demonstration keeps its own.
    if (demo_name.empty() && !garage_car) {
        take_arcade_car(database);
    }
}

void Launch::take_demo_car(const data::CarDatabase& database, const Vfs& vfs) {
    if (demo_name.empty()) {
        return;
    }
    const auto exists = [&vfs](const std::string& path) { return vfs.exists(path); };
    const std::optional<Bytes> bytes =
        vfs.read(game::demo_replay_path(demo_name, vfs.language(), exists));
    const std::optional<race::DemoReplay> demo =
        bytes ? race::DemoReplay::parse(*bytes) : std::nullopt;
    // A demonstration without a file, a readable replay or a car record leaves the source that
    // `take_player_source` chose.
    if (!demo || demo->car_record.empty()) {
        return;
    }
    // Decoded into a local, so a failure halfway leaves `player_source` as it was.
    game::CarEquipment equipment;
    try {
        game::decode_car_equipments(demo->car_record, database, equipment);
    } catch (const FormatError&) {
        // A demonstration whose car cannot be read drives the event's car instead.
        return;
    }
    if (!equipment.car.empty()) {
        player_source = race::ExactCarSource{
            .label = equipment.car, .parts = equipment.parts, .settings = equipment.settings};
    }
}

void Launch::take_arcade_car(const data::CarDatabase& database) {
    if (request.car.empty()) {
        return;
    }
    const auto arcade =
        race::arcade_car(database, request.car, std::max(request.tyres, 0), plan.course);
    if (!arcade) {
        return;
    }
    player_source = plain_source(arcade->name, arcade->tyre_stage);
    log_message(LogLevel::info, "Race: arcade car %s, tyres stage %d (%s)", arcade->name.c_str(),
                arcade->tyre_stage, request.tyres == 1 ? "drift" : "racing");
}

void Launch::take_menu_controls(const IniDocument& options) {
    const std::string& mode = request.action;
    // A single race and a battle do not take the gearbox from the options. In any mode the
    // request's transmission, when 0 or more, has the last word below.
    if (mode != "single_race" && mode != "two_player_battle") {
        plan.mt = !options.is_on(config::options::gear_auto);
    }
    aids_fixed = one_of(mode, {"single_race", "free_run", "two_player_battle"});
    fixed_asm = options.is_on(config::options::assist_asm);
    fixed_tcs = options.is_on(config::options::assist_tcs);
    // Level 0 turns both aids on, 1 leaves only the TCS flag on, and 2 or more turns both off; a
    // negative level keeps the options.
    if (request.assist_level >= 0) {
        fixed_asm = request.assist_level == 0;
        fixed_tcs = request.assist_level < 2;
    }
    second_aids = request.second.assist_level;
    if (request.transmission >= 0) {
        plan.mt = request.transmission == 1;
    }
}

void Launch::take_battle(const data::CarDatabase& database) {
    if (request.action != "two_player_battle") {
        return;
    }
    split_screen = true;
    const std::string code = effective_event_code(request);
    // A code that the database does not know leaves `event_id` as it was, so the battle does not
    // depend on an event.
    if (database.event(code) != nullptr) {
        event_id = code;
    }
    const menu::flow::RequestedCar& second = request.second;
    if (!second.car.empty()) {
        const std::string resolved = resolve_car_name(database, second.car);
        if (!resolved.empty()) {
            plan.car2 = resolved;
        }
        // Parts mark a garage car, which skips the arcade lookup even if its name would match one.
        if (second.parts) {
            second_source = garage_source(second);
            log_message(LogLevel::info, "Race: player 2 garage car %s", second.car.c_str());
        } else if (const auto arcade = race::arcade_car(database, second.car,
                                                        std::max(second.tyres, 0), plan.course)) {
            second_source = plain_source(arcade->name, arcade->tyre_stage);
            log_message(LogLevel::info, "Race: player 2 arcade car %s, tyres stage %d",
                        arcade->name.c_str(), arcade->tyre_stage);
        }
    }
    second_paint = second.colour;
    // Below zero, the request leaves the gearbox open and `second_manual` keeps its value.
    if (second.transmission >= 0) {
        second_manual = second.transmission == 1;
    }
}

}  // namespace trov::race_screen
