// The race screen's side of an online race: its launch, and the own car that the lobby's
// description builds here.

#include "race/screen/race_online.h"

#include "race/screen/race_screen.h"

namespace trov::race_screen {

std::unique_ptr<Screen> make_online_race_screen(const OnlineLaunch& launch) {
    return std::make_unique<RaceScreen>(launch);
}

void take_online_launch(Launch& launch, const OnlineLaunch& online_launch) {
    launch.online_race = true;
    launch.online_scripted = online_launch.scripted;
    DebugPreset& preset = launch.preset;
    preset.course = online_launch.course;
    preset.car = online_launch.car;
    preset.paint = online_launch.paint;
    preset.mt = online_launch.manual;
    preset.laps = online_launch.laps;
    preset.event.clear();
    preset.tt_event.clear();
    preset.replay.clear();
    preset.watch = false;
    preset.save = false;
    preset.p2 = false;
    preset.warp = 0;
    preset.present = true;
    launch.aids_fixed = true;
    launch.fixed_asm = online_launch.asm_on;
    launch.fixed_tcs = online_launch.tcs_on;
}

void take_own_online_car(Launch& launch, const Bytes& own_car, const data::CarDatabase& database) {
    const std::optional<OwnOnlineCar> own =
        resolve_own_car(database, own_car, launch.preset.course);
    if (!own) {
        return;
    }
    launch.preset.car = own->car;
    launch.preset.paint = own->paint;
    launch.player_source = own->source;
    launch.start_condition = own->condition;
    launch.has_condition = own->garage;
    if (own->garage) {
        launch.request.wheel = own->wheel;
        launch.request.part_flag = own->racing_gearbox;
    }
}

}  // namespace trov::race_screen
