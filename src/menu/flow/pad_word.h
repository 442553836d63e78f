#pragma once

#include <cstdint>

namespace trov {
struct PadState;
}

namespace trov::menu::flow::pad {

/// The menu pad word of one player's pad, as the race menus and the disc's menus both read it:
/// the d-pad or the left stick past a quarter of its travel for the directions, Cross or Circle to
/// confirm, Triangle or Square to go back, then Start, Select and the four shoulder buttons.
std::uint16_t menu_keys(const PadState& pad);

}  // namespace trov::menu::flow::pad
