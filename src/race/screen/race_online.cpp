// The race screen's side of an online race: its launch, and the own car that the lobby's
// description builds here.

#include "race/screen/race_online.h"

#include "race/screen/race_screen.h"

namespace trov::race_screen {

std::unique_ptr<Screen> make_online_race_screen(const OnlineLaunch& launch) {
    return std::make_unique<RaceScreen>(launch);
}

// Writes the lobby's choices over the preset's plan and empties the plan's events, replay and
// warp, so nothing left there can start another kind of run.
void take_online_launch(Launch& launch, const OnlineLaunch& online_launch) {
    launch.online_race = true;
    launch.online_scripted = online_launch.scripted;
    LaunchPlan& plan = launch.plan;
    plan.course = online_launch.course;
    plan.car = online_launch.car;
    plan.paint = online_launch.paint;
    plan.mt = online_launch.manual;
    plan.laps = online_launch.laps;
    plan.event.clear();
    plan.tt_event.clear();
    plan.replay.clear();
    plan.watch = false;
    plan.save = false;
    plan.p2 = false;
    plan.warp = 0;
    launch.launched_by(LaunchKind::online);
    launch.aids_fixed = true;
    launch.fixed_asm = online_launch.asm_on;
    launch.fixed_tcs = online_launch.tcs_on;
}

// Has to follow take_online_launch, which writes the same plan car and paint and sets the course
// that the car is resolved for.
void take_own_online_car(Launch& launch, const Bytes& own_car, const data::CarDatabase& database) {
    const std::optional<OwnOnlineCar> own = resolve_own_car(database, own_car, launch.plan.course);
    if (!own) {
        return;
    }
    launch.plan.car = own->car;
    launch.plan.paint = own->paint;
    launch.player_source = own->source;
    launch.start_condition = own->condition;
    // The condition is copied for every resolved car, but marked as present just for one from the
    // garage.
    launch.has_condition = own->garage;
    // For a car that is not from the garage, the request keeps the wheel and part flag it already
    // had.
    if (own->garage) {
        launch.request.wheel = own->wheel;
        launch.request.part_flag = own->racing_gearbox;
    }
}

}  // namespace trov::race_screen
