#pragma once

#include <cstdint>

#include "menu/flow/pad_bits.h"

namespace trov::menu::flow {

/// A menu's pad bits of one tick: held, acting after auto-repeat, and newly pressed. Owned by the
/// page controller, which reads the pad once a tick; main thread only.
class PadReading {
public:
    /// The bits of this tick, before any are ignored.
    struct Fresh {
        std::uint16_t pressed = 0;
        std::uint16_t dirs = 0;
    };

    /// Reads this tick's held bits. While the menu does not `listen`, the pressed and repeated
    /// bits it keeps are 0; the ones it hands back are the pad's.
    Fresh read(std::uint16_t pad, bool listen);

    std::uint16_t held() const { return held_; }
    std::uint16_t dirs() const { return dirs_; }
    std::uint16_t pressed() const { return pressed_; }

private:
    std::uint16_t held_ = 0;
    std::uint16_t dirs_ = 0;
    std::uint16_t pressed_ = 0;
    pad::Repeater repeater_;
};

}  // namespace trov::menu::flow
