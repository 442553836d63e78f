/*
 * Finds the newly pressed bits by comparing with the last tick, and keeps auto-repeat stepping
 * even while the menu ignores input.
 */
#include "menu/flow/controller/pad_reading.h"

namespace trov::menu::flow {

PadReading::Fresh PadReading::read(std::uint16_t pad, bool listen) {
    const std::uint16_t pressed = pad & ~held_;
    const std::uint16_t dirs = repeater_.step(pad, pressed);
    held_ = pad;
    pressed_ = listen ? pressed : 0;
    dirs_ = listen ? dirs : 0;
    return {pressed, dirs};
}

}  // namespace trov::menu::flow
