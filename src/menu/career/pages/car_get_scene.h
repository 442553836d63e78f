#pragma once

#include "menu/models/menu_career.h"

// The prize-car roulette as the page's 3D widget draws it: the candidate cars on their ring, the
// one in front and its highlight, and the roulette's camera. Main thread only.

namespace trov::game {

/// Fills `scene` from the car-get presentation on screen; false (and an empty scene) without one.
bool car_get_scene(menu::models::CarGetScene& scene);

}  // namespace trov::game
