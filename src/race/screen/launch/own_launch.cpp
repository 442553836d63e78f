/*
 * Copies a fixed set of launch fields into a plain value and back, and lets a replay overwrite
 * some of them. `of` and `restore` mirror each other, so a field added to one belongs in the other
 * too. `take_replay_launch` writes only what the replay names, so a restore has to come before it
 * if an earlier replay's cars are not to linger.
 */
#include "race/screen/launch/own_launch.h"

#include "race/replay/replay.h"
#include "race/screen/launch/launch.h"

namespace trov::race_screen {

OwnLaunch OwnLaunch::of(const Launch& launch) {
    OwnLaunch own;
    own.event_id = launch.event_id;
    own.opponent_ids = launch.opponent_ids;
    own.opponent_colors = launch.opponent_colors;
    own.opponent_paints = launch.opponent_paints;
    own.opponent_names = launch.opponent_names;
    own.split_screen = launch.split_screen;
    own.second_car = launch.plan.car2;
    own.model = launch.request.model;
    own.wheel = launch.request.wheel;
    own.paint = launch.plan.paint;
    return own;
}

void OwnLaunch::restore(Launch& launch) const {
    launch.event_id = event_id;
    launch.opponent_ids = opponent_ids;
    launch.opponent_colors = opponent_colors;
    launch.opponent_paints = opponent_paints;
    launch.opponent_names = opponent_names;
    launch.split_screen = split_screen;
    launch.plan.car2 = second_car;
    launch.request.model = model;
    launch.request.wheel = wheel;
    launch.plan.paint = paint;
}

// The model goes to `model_override`, which `restore` does not touch, so a replay without a model
// leaves the caller's earlier override standing.
void take_replay_launch(const race::Replay& replay, Launch& launch, std::string& model_override) {
    if (!replay.model.empty()) {
        model_override = replay.model;
    }
    if (!replay.wheel.empty()) {
        launch.request.wheel = replay.wheel;
    }
    if (!replay.second_car.empty()) {
        launch.split_screen = true;
        launch.plan.car2 = replay.second_car;
    }
}

}  // namespace trov::race_screen
