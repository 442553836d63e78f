#pragma once

#include <string>

#include "core/files/read_fn.h"
#include "menu/flow/game_request.h"
#include "menu/flow/hooks/zv_mode_hooks.h"

// Where the career joins the disc's menus: the one place that fills the game flow's career hook
// record, the binding of the career to an opened disc, and the instant race that lets a career be
// played through in seconds for testing (TROV_ZVMODE_FAKE_RACE). Main thread only.

namespace trov {
class App;
}

namespace trov::game {

/// Fills the career hooks (every slot whose feature is built) and the Vexlin edition's.
void install_zv_mode_menu();

/// The record that `install_zv_mode_menu` installs.
menu::flow::ZvModeHooks zv_mode_menu_hooks();

/// Binds the career to the flow's disc: keeps the reader and language and starts the session on
/// the current save; with TROV_ZVMODE_FAKE_RACE, every race is answered at once.
void attach(const ReadFn& read, const std::string& language);

/// The result of a race that was never run: the player won, the car drove 3000 m.
menu::flow::GameResult fake_race_result(const menu::flow::GameRequest& request);

/// Posts `fake_race_result` and answers that the game started.
bool fake_race_handler(const menu::flow::GameRequest& request, App& app);

}  // namespace trov::game
