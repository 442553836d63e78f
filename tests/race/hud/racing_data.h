#pragma once

#include "race/hud/data/hud_data.h"

namespace trov::race::test {

/// A HUD snapshot of a car at speed in the middle of a race, on a 1280 by 720 screen.
HudData racing_data();

}  // namespace trov::race::test
