#pragma once

#include "core/files/read_fn.h"
#include "menu/files/mbl_file.h"

namespace trov::game {

/// Puts the career's mod patches into the menu patch record, replacing what was there. Call once
/// at start-up, before any menu set loads.
void install_mod_menu_patches();

/// The flow patch: for the career set, the mod cars, events and wheels; other sets stay as they
/// are.
void patch_career_flow(const std::string& set, const ReadFn& reader, menu::MblFile& flow);

}  // namespace trov::game
