#pragma once

// Ending and refreshing the career menus from the application's side: a new menu language, save
// folder or disc ends them; a new set of mods makes the next session load the career data again.
// Main thread only.

namespace trov::game {

/// Drops the whole career menu state: session, data, reader, library, queues and animations.
/// Nothing is written: the menus save every change as it happens.
void close_zv_mode();

/// The same, for tests.
void reset_zv_mode_menu_for_tests();

/// The next session loads the career data again; a running session keeps its own.
void reload_zv_mode_data();

}  // namespace trov::game
