#pragma once

#include <cstdint>

namespace trov::menu::flow::pad {

/// The keys of the frames in which a menu ran none of its 1/60 s steps. A frame shorter than a
/// step runs none, and a key pressed and let go within it would never reach the menu; its bits
/// wait for the first step of a later frame instead. A plain value, owned by the stepped menu.
class UnsteppedKeys {
public:
    /// What the first step of a frame sees: this frame's keys and those that are waiting.
    std::uint16_t first_step(std::uint16_t keys) const { return keys | waiting_; }

    /// After a frame's steps: its keys wait when none of them ran.
    void after_frame(std::uint16_t keys, int steps) {
        waiting_ = steps == 0 ? static_cast<std::uint16_t>(keys | waiting_) : 0;
    }

    void clear() { waiting_ = 0; }

private:
    std::uint16_t waiting_ = 0;
};

}  // namespace trov::menu::flow::pad
