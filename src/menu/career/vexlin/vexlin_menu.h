#pragma once

#include <string>

#include "menu/flow/hooks/vexlin_hooks.h"

// The answers the Vexlin edition's menus ask of its rules. Each slot gives a neutral answer while
// no Vexlin career runs, so the record can stay installed under the main game. Main thread only.

namespace trov::game {

/// The record of the edition's answers, one callback per slot.
menu::flow::VexlinHooks vexlin_menu_hooks();
/// Builds the record and installs it as the game flow's.
void install_vexlin_menu();

/// The movie of a status: 1 the opening, 2 the ending, by the disc's release.
std::string movie_row(int n);

}  // namespace trov::game
