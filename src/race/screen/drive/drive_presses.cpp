/*
 * Answers questions about one frame's new presses by masking button bits. Start and Select count
 * from either source, the view change from the race pad alone.
 */
#include "race/screen/drive/drive_presses.h"

#include "pad/pad_state.h"

namespace trov::race_screen {

bool DrivePresses::start() const {
    return ((pad | menu) & pad_bit(PadButton::Start)) != 0;
}

bool DrivePresses::select() const {
    return ((pad | menu) & pad_bit(PadButton::Select)) != 0;
}

bool DrivePresses::next_view() const {
    return (pad & pad_bit(PadButton::R1)) != 0;
}

bool menu_confirms(std::uint16_t menu_pressed) {
    return (menu_pressed & (pad_bit(PadButton::Circle) | pad_bit(PadButton::Cross))) != 0;
}

}  // namespace trov::race_screen
