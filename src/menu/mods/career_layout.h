#pragma once

#include "core/files/read_fn.h"
#include "menu/pages/menu_scene.h"

namespace trov::game {

/// What the mods add to one scene of the career set: the dealer map's lines and British maker
/// picture for European players, the mod cars and makers, the mod courses, events and wheels.
void patch_career_layout(int number, const ReadFn& reader, menu::MenuScene& scene);

}  // namespace trov::game
