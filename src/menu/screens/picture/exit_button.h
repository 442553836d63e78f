#pragma once

#include "core/maths/ui_rect.h"

namespace trov::menu::screens {

/// Where the title page's exit button goes on a canvas `width` by `height` whose menus fill the
/// centred 4:3 area. In a bar of 60 units or more left of the menus it sits in that bar; on a
/// narrower one it overlaps the menus' lower left corner. `window_left` is the canvas x of the
/// window's left edge (0 or below), which widens a narrow bar.
UiRect exit_button_rect(float width, float height, float window_left);

}  // namespace trov::menu::screens
