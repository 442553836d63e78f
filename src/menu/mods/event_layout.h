#pragma once

#include "core/files/read_fn.h"
#include "menu/files/mbl_file.h"
#include "menu/pages/menu_scene.h"

namespace trov::game {

/// Gives the event plan's pages, league items and the custom league their layouts in one scene
/// of the career set, with the events' titles, descriptions and pictures.
void patch_event_layout(const ReadFn& reader, menu::MenuScene& scene, const menu::MblFile& flow);

}  // namespace trov::game
