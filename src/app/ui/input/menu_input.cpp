/*
 * Buttons and the left stick are merged into one set of bits, from which new presses and repeats
 * of held directions are derived.
 */
#include "app/ui/input/menu_input.h"

#include <utility>

namespace trov {
namespace {

constexpr std::array kDirections{PadButton::Up, PadButton::Down, PadButton::Left, PadButton::Right};
constexpr double kRepeatDelay = 0.35;
constexpr double kRepeatPeriod = 0.07;

std::uint16_t stick_direction(std::uint8_t position, PadButton low, PadButton high) {
    if (position < 50) {
        return pad_bit(low);
    }
    return position > 205 ? pad_bit(high) : 0;
}

}  // namespace

void MenuInput::update(const PadState& pad, double dt) {
    std::uint16_t now = pad.buttons |
                        stick_direction(pad.axis(PadAxis::LY), PadButton::Up, PadButton::Down) |
                        stick_direction(pad.axis(PadAxis::LX), PadButton::Left, PadButton::Right);
    // Whatever is down when `swallow_` is set stays hidden until released, because each update
    // keeps only the bits still down.
    swallowed_ = std::exchange(swallow_, false) ? now : swallowed_ & now;
    now &= ~swallowed_;
    pressed = now & ~held;
    held = now;

    for (std::size_t i = 0; i < kDirections.size(); ++i) {
        double& timer = repeat_timers_[i];
        if (!is_held(kDirections[i])) {
            timer = 0;
        } else if (was_pressed(kDirections[i])) {
            // Starting below zero delays the first repeat to 0.35 + 0.07 = 0.42 seconds; later
            // ones follow about every 0.07.
            timer = -kRepeatDelay;
        } else if (timer += dt; timer >= kRepeatPeriod) {
            timer = 0;
            pressed |= pad_bit(kDirections[i]);
        }
    }
}

}  // namespace trov
