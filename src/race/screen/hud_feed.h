#pragma once

#include <string>

#include "race/hud/data/hud_data.h"

namespace trov::race_screen {

class Run;
struct RunMode;

/// The HUD's picture of one frame for player one: the car's meters, the laps and times, the place
/// in the field and the other cars on the map.
race::HudData hud_data(const Run& run, const RunMode& mode, const std::string& car_name,
                       const std::string& view_name);

/// The same for player two of a split screen.
race::HudData second_hud_data(const Run& run, const RunMode& mode, const std::string& car_name,
                              const std::string& view_name);

}  // namespace trov::race_screen
