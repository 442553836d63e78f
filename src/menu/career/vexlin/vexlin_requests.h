#pragma once

#include "menu/flow/game_request.h"

// Turning the Vexlin edition's menu requests into races of its cars: the picture becomes the
// arcade entry, the event gets its difficulty, and the entry's garage car, ridden, lends the
// request its parts and settings. Main thread only; nothing happens while no Vexlin career runs.

namespace trov::game {

/// Completes a race request of the Vexlin menus, and keeps a copy as the last request.
void vexlin_prepare(menu::flow::GameRequest& request);
/// After the car's settings were changed during a race: true, with the request's cars refreshed,
/// when the race has to be built again.
bool vexlin_refresh_cars(menu::flow::GameRequest& request);

}  // namespace trov::game
