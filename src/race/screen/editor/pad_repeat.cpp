/*
 * Turns held d-pad bits into presses by comparing each step's buttons with the last step's and
 * running one timer per direction.
 */
#include "race/screen/editor/pad_repeat.h"

#include "app/ui/input/menu_input.h"
#include "pad/pad_state.h"

namespace trov::race_screen {
namespace {

constexpr PadButton kDirectionButtons[] = {PadButton::Up, PadButton::Down, PadButton::Left,
                                           PadButton::Right};
// The timer starts this far below zero, so the first repeat comes 0.35 + 0.07 = 0.42 seconds after
// the press and later ones about 0.07 apart.
constexpr double kFirstRepeat = -0.35;
constexpr double kRepeatEvery = 0.07;

}  // namespace

std::array<bool, 4> PadRepeat::fire(const PadState& pad, double dt) {
    std::array<bool, 4> fired{};
    for (std::size_t i = 0; i < fired.size(); ++i) {
        const std::uint16_t bit = pad_bit(kDirectionButtons[i]);
        const bool held = (pad.buttons & bit) != 0;
        const bool was = (last_buttons_ & bit) != 0;
        if (!held) {
            repeat_[i] = 0;
        } else if (!was) {
            fired[i] = true;
            repeat_[i] = kFirstRepeat;
        } else {
            repeat_[i] += dt;
            if (repeat_[i] >= kRepeatEvery) {
                fired[i] = true;
                // Time past the limit is dropped, so a long step fires once.
                repeat_[i] = 0;
            }
        }
    }
    last_buttons_ = pad.buttons;
    return fired;
}

}  // namespace trov::race_screen
