/*
 * Tells which actions the pressed buttons ask for; start and select heed both masks, the next view
 * only the pad's.
 */
#include "race/screen/drive_presses.h"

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

}  // namespace trov::race_screen
