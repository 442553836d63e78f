#pragma once

#include <array>
#include <cstdint>

namespace trov {
struct PadState;
}

namespace trov::race_screen {

/// The pad's directions as the editor's rows take them: once when pressed, then again and again
/// while held. Only the d-pad counts, not the left stick as `MenuInput` would have it: the sticks
/// move the camera. Owned by the camera editor; main thread only.
class PadRepeat {
public:
    /// Up, down, left and right: whether each fires in this step of `dt` seconds.
    std::array<bool, 4> fire(const PadState& pad, double dt);

private:
    std::array<double, 4> repeat_{};  ///< Up, down, left, right.
    std::uint16_t last_buttons_ = 0;
};

}  // namespace trov::race_screen
