#pragma once

#include <array>
#include <cstdint>

#include "pad/pad_state.h"

namespace trov {

/// A pad as menus want it: new presses only, the left stick as a d-pad, and directions that repeat
/// while held. The masks are in `PadButton` bit order. `held` and `pressed` are the reading of the
/// last update; a test sets them as a pad would.
class MenuInput {
public:
    std::uint16_t held = 0;
    std::uint16_t pressed = 0;  ///< newly pressed in this update, and repeats

    void update(const PadState& pad, double dt);

    /// The buttons held at the next update are ignored until they are released, so that the press
    /// that closed or opened a page does not act again on what follows it.
    void swallow_press() { swallow_ = true; }
    /// Whether the next update swallows what is held.
    bool swallowing() const { return swallow_; }

    bool was_pressed(PadButton button) const { return (pressed & pad_bit(button)) != 0; }
    bool is_held(PadButton button) const { return (held & pad_bit(button)) != 0; }
    /// +1 for down, -1 for up.
    int vertical() const { return was_pressed(PadButton::Down) - was_pressed(PadButton::Up); }
    /// +1 for right, -1 for left.
    int horizontal() const { return was_pressed(PadButton::Right) - was_pressed(PadButton::Left); }

private:
    std::array<double, 4> repeat_timers_{};
    bool swallow_ = false;
    std::uint16_t swallowed_ = 0;
};

}  // namespace trov
