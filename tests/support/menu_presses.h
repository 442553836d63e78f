#pragma once

#include <cstdint>

#include "app/ui/input/menu_input.h"

namespace trov::test {

/// A menu reading with the buttons of `pressed` newly pressed and those of `held` held.
inline MenuInput pressing(std::uint16_t pressed, std::uint16_t held = 0) {
    MenuInput input;
    input.pressed = pressed;
    input.held = held;
    return input;
}

}  // namespace trov::test
