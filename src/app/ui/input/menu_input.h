#pragma once

#include <array>
#include <cstdint>

#include "pad/pad_state.h"

namespace trov {

/// A pad as menus want it: new presses only, the left stick as a d-pad, and directions that repeat
/// while held. The masks are in `PadButton` bit order.
struct MenuInput {
    std::uint16_t held = 0;
    std::uint16_t pressed = 0;  ///< newly pressed in this update, and repeats
    std::array<double, 4> repeat_timers{};
    /// Set it to have the buttons held at the next update ignored until they are released.
    bool swallow = false;
    std::uint16_t swallowed = 0;

    void update(const PadState& pad, double dt);

    bool was_pressed(PadButton button) const { return (pressed & pad_bit(button)) != 0; }
    bool is_held(PadButton button) const { return (held & pad_bit(button)) != 0; }
    /// +1 for down, -1 for up.
    int vertical() const { return was_pressed(PadButton::Down) - was_pressed(PadButton::Up); }
    /// +1 for right, -1 for left.
    int horizontal() const { return was_pressed(PadButton::Right) - was_pressed(PadButton::Left); }
};

}  // namespace trov
