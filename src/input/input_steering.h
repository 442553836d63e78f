#pragma once

#include <array>

#include "input/devices/input_player.h"

namespace trov {

class InputDevices;
class InputDevice;

/// How the players steer: a wheel's curve and dead zone apart from those of sticks and keys, and
/// the mouse's steering. It keeps the values in the players' settings, rounded to hundredths and
/// held to their ranges; `player` is 0 or 1 throughout. Owned by the `InputManager`; main thread
/// only.
class InputSteering {
public:
    InputSteering(std::array<InputPlayer, 2>& players, const InputDevices& devices)
        : players_(players), devices_(devices) {}

    /// The player steers with a wheel: their own device, its preset or a tagged binding's.
    bool wheel_steering(int player) const;
    float steering_curve(int player) const;
    float steering_deadzone(int player) const;
    void set_steering_curve(int player, float curve);
    void set_steering_deadzone(int player, float deadzone);
    void set_mouse_steering(int player, MouseSteering mode);
    void set_mouse_steering_width(int player, float width);
    bool any_mouse_steering() const;
    /// The wheel that a tagged binding of the player's steering reads; null for none.
    const InputDevice* tagged_steering(int player) const;

private:
    std::array<InputPlayer, 2>& players_;
    const InputDevices& devices_;
};

}  // namespace trov
