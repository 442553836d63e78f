#pragma once

#include <string>

#include "core/files/read_fn.h"

// Starting the career session, and which save it plays.

namespace trov::game {

class SaveLibrary;

/// Starts the career when none runs; an earlier reader is kept. True when one runs afterwards.
bool ensure_zv_mode_session(const ReadFn& read);

/// The save a new session plays: TROV_ZVMODE_SAVE, the library's current save, its newest
/// readable save, the early versions' save (NTSC-U with saving off), else "zvmode.sav" in the
/// library. `fallback`, when given, says whether it was any but the first two.
std::string current_save_path(bool* fallback = nullptr);

/// The library of the open disc, made on first use for the disc key (and TROV_ZVMODE_SAVE); null
/// without a reader.
SaveLibrary* save_library();

}  // namespace trov::game

namespace trov::game::zv_menu {

/// Starts (or restarts) the career over the reader's disc. False, with the reason, when its
/// career data does not load; `loaded` says whether the save was read.
bool start_session(const ReadFn& read, std::string* error = nullptr, bool* loaded = nullptr);

}  // namespace trov::game::zv_menu
