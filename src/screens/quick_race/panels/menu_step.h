#pragma once

#include "app/ui/input/menu_input.h"
#include "pad/pad_state.h"

namespace trov {

/// The step that the pad gives a value of a quick race page: ten for R1 or L1, else one for
/// Right or Left (with the menu's key repeat), else none.
inline int menu_step(const MenuInput& input) {
    if (input.was_pressed(PadButton::R1)) {
        return 10;
    }
    if (input.was_pressed(PadButton::L1)) {
        return -10;
    }
    return input.horizontal();
}

}  // namespace trov
