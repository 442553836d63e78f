#pragma once

#include "race/hud/data/hud_data.h"

namespace trov::race::test {

/// A HUD snapshot of a car at speed in the middle of a race, on a 1280 by 720 screen.
HudData racing_data();

/// The same snapshot with every field of HudData holding a value that the HUD shows: what the
/// guards draw, so that they reach whatever a field makes the HUD do. It names every field, in
/// HudData's order, so a field added there and not here stops the tests from building.
HudData every_field_shown();

}  // namespace trov::race::test
