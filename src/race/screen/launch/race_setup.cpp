/*
 * Answers questions that need both the launch's choices and the loaded race data: which model the
 * player drives, how names and texts read, what the paints are drawn from and where the driver
 * sits. Most methods only read; `note_driver_side` stores its answer in `driver_side`. The paint
 * methods get their model through `player_model` or take it from the caller, so that a replay's
 * override reaches them as well.
 */
#include "race/screen/launch/race_setup.h"

#include <algorithm>

#include "core/log/log.h"
#include "game/paints/car_colors.h"
#include "race/menus/results/result_texts.h"
#include "race/scene/car/car_visual.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/race_entries.h"
#include "sim/field/race_field.h"

namespace trov::race_screen {

// Empty when there is neither an override nor a car chosen, which callers have to expect.
std::string RaceSetup::player_model(const Launch& launch) const {
    if (!model_override.empty()) {
        return model_override;
    }
    const CarEntry* car = launch.car();
    return car ? car->model : std::string();
}

std::string RaceSetup::car_display_name(const std::string& label, bool with_suffix) const {
    return race::result_car_name(database, label, with_suffix);
}

std::string RaceSetup::text(const Vfs* vfs, const char* name, const char* fallback,
                            bool game_text) {
    return texts.text(vfs, language, name, fallback, game_text);
}

bool RaceSetup::dirt_course(const Launch& launch) const {
    const CourseEntry* course = launch.course();
    return course && is_dirt_course(database, course->name);
}

// The facts point at this object's database instead of copying it, so they must not outlive the
// RaceSetup.
PaintFacts RaceSetup::paint_facts(const Launch& launch) const {
    PaintFacts facts;
    facts.database = &database;
    facts.player_label = player_setup.label;
    facts.player_model = player_model(launch);
    facts.player_paint = launch.plan.paint;
    facts.demo_own_car = launch.demo_own_car;
    facts.event = database.event(launch.event_id);
    facts.launch_opponents = launch.opponent_ids;
    facts.launch_colors = launch.opponent_colors;
    facts.launch_paints = launch.opponent_paints;
    return facts;
}

PaintedCar RaceSetup::own_painted_car(const Launch& launch) const {
    return {.label = player_setup.label, .model = player_model(launch), .paint = launch.plan.paint};
}

std::vector<PaintedCar> RaceSetup::opponent_painted_cars(const Launch& launch,
                                                         const race::RaceField& field) const {
    std::vector<PaintedCar> cars;
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned number. The shorter side then sets the limit: 5 opponents with 3 paints give 3
    // cars, and the paint index stays in range.
    const auto count =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(field.opponents().count(), 0)),
                              launch.opponent_paints.size());
    for (std::size_t i = 0; i < count; ++i) {
        const int at = static_cast<int>(i);
        cars.push_back({.label = field.opponents().label(at),
                        .model = field.opponents().model(at),
                        .paint = launch.opponent_paints[i]});
    }
    return cars;
}

// `launch.player_paint` is a colour value to be looked up, while the result is its index in the
// table; -1 stands for no fixed paint. Once a paint is set the launch must have a car, as `car()`
// is dereferenced unchecked.
std::optional<std::int32_t> RaceSetup::player_paint(const Launch& launch,
                                                    const race::CarColors& colors,
                                                    const std::string& model) const {
    if (launch.player_paint == -1) {
        return std::nullopt;
    }
    const std::string key = race::paint_key(database, launch.car()->id, model);
    const std::int32_t index =
        colors.index_of(key, static_cast<std::uint32_t>(launch.player_paint));
    if (index < 0) {
        return std::nullopt;
    }
    return index;
}

// Without a visual the side noted earlier stays as it was.
void RaceSetup::note_driver_side(const race::CarVisual* visual, const std::string& wheel) {
    if (!visual) {
        return;
    }
    const race::DriverSeat& seat = visual->driver_seat();
    data::DriverSide side = seat.side < 0   ? data::DriverSide::left
                            : seat.side > 0 ? data::DriverSide::right
                                            : data::DriverSide::unset;
    // The side read from the body is handed to the database as the value to start from; when the
    // player's label has no car there, it stands as it is.
    if (const data::Car* car = database.car(player_setup.label)) {
        side = database.driver_side(*car, side);
    }
    // Stored as a signed number: left is -1, right is 1, and an unset side becomes 0.
    driver_side = side == data::DriverSide::left ? -1 : side == data::DriverSide::right ? 1 : 0;
    const char* where = driver_side < 0   ? "on the left"
                        : driver_side > 0 ? "on the right"
                                          : "in the middle (nothing says)";
    log_message(
        LogLevel::info, "Race: %s%s%s, its driver %s (the body: left %.2f, right %.2f m2%s)",
        player_setup.label.c_str(), wheel.empty() ? "" : " on wheels ", wheel.c_str(), where,
        double{seat.left_area}, double{seat.right_area}, seat.side == 0 ? ", no side" : "");
}

}  // namespace trov::race_screen
