#pragma once

#include "core/bytes/bytes.h"
#include "race/screen/launch/launch.h"
#include "race/screen/online/online_launch.h"

namespace trov::data {
class CarDatabase;
}

namespace trov::race_screen {

/// An online race's launch: the lobby's course, car, paint, gearbox, laps and fixed aids, with
/// none of the developer preset's replays, warps or second player.
void take_online_launch(Launch& launch, const OnlineLaunch& online_launch);

/// The player's own car as the lobby's description `own_car` builds it here, once the car
/// database is read; the launch keeps its own car when the description names none.
void take_own_online_car(Launch& launch, const Bytes& own_car, const data::CarDatabase& database);

}  // namespace trov::race_screen
