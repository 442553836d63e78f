#pragma once

#include "core/files/read_fn.h"
#include "menu/pages/menu_scene.h"

namespace trov::game {

/// The mod courses on the arcade's course page and the mod cars with an arcade class on its car
/// pages.
void patch_arcade_layout(const ReadFn& reader, menu::MenuScene& scene);

}  // namespace trov::game
