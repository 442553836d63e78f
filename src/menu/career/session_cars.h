#pragma once

#include "game/state/game_state.h"

// What the career pages work on in the running session: the ridden car and the setting pages'
// working copy of it, and the ranking entry whose holder's name is being typed. Each pointer is
// good until the session changes; main thread only.

namespace trov::game::zv_menu {

/// The ranking entry that the presentation on screen names, or null.
RankEntry* named_entry();

/// The ridden car, which the setting pages edit; null without a session or a ridden car.
GarageCar* setting_real();

/// The setting pages' working copy of the ridden car, made from it when the session has none.
GarageCar* setting_work();

}  // namespace trov::game::zv_menu
