#pragma once

#include <optional>

#include "menu/flow/game_request.h"

// The demonstration races the menus play when left idle: how long they wait, and which of the
// disc's demos comes next. Demos that ask for a higher level wait until the running career holds
// the fifth licence. Main thread only.

namespace trov::game::zv_menu {

/// Idle frames before a demo starts; 0 without career data.
int attract_idle_frames();

/// The next demo that the career's level allows, after the one shown last; none without one.
std::optional<menu::flow::GameRequest> attract_demo();

}  // namespace trov::game::zv_menu
