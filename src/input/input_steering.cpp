/*
 * Steering has two sets of curve and dead zone, and `wheel_steering` decides which one applies.
 * Getters and setters both ask it at the time of the call, so a change of device or binding can
 * switch the set that they work on. The race evaluation reads the values through the getters.
 */
#include "input/input_steering.h"

#include <algorithm>
#include <cmath>

#include "input/input_devices.h"
#include "input/settings/setting_values.h"

namespace trov {
namespace {

float in_hundredths(float value, SettingRange range) {
    return std::clamp(std::round(value * 100.0f) / 100.0f, range.low, range.high);
}

}  // namespace

const InputDevice* InputSteering::tagged_steering(int player) const {
    for (const Binding& binding : players_[player].race_profile().bindings) {
        const InputSource& source = binding.source;
        if (binding.target.is_on(PadAxis::LX) && source.is_axis() && !source.device.empty()) {
            const InputDevice* tagged =
                devices_.list.find_tagged(source.device, players_[player].device);
            // A tag that finds no device, or one that is not a wheel, does not end the search; a
            // later steering binding may still name a wheel.
            if (tagged && tagged->wheel) {
                return tagged;
            }
        }
    }
    return nullptr;
}

bool InputSteering::wheel_steering(int player) const {
    const InputDevice* own = devices_.device(player);
    // The wheel preset counts even with no device connected, so its settings can be changed
    // without the wheel.
    return players_[player].kind == DeviceKind::Wheel || (own && own->wheel) ||
           tagged_steering(player);
}

float InputSteering::steering_curve(int player) const {
    const InputPlayer& p = players_[player];
    return wheel_steering(player) ? p.wheel_steering_curve : p.steering_curve;
}

float InputSteering::steering_deadzone(int player) const {
    const InputPlayer& p = players_[player];
    return wheel_steering(player) ? p.wheel_steering_deadzone : p.steering_deadzone;
}

// Writes the value that `steering_curve` returns for the player at this moment and leaves the
// other one alone.
void InputSteering::set_steering_curve(int player, float curve) {
    InputPlayer& p = players_[player];
    (wheel_steering(player) ? p.wheel_steering_curve : p.steering_curve) =
        in_hundredths(curve, kSteeringCurveRange);
}

void InputSteering::set_steering_deadzone(int player, float deadzone) {
    InputPlayer& p = players_[player];
    (wheel_steering(player) ? p.wheel_steering_deadzone : p.steering_deadzone) =
        in_hundredths(deadzone, kSteeringDeadzoneRange);
}

void InputSteering::set_mouse_steering(int player, MouseSteering mode) {
    players_[player].mouse_steering = mode;
    // Must follow the assignment, so that the refresh sees the new mode.
    players_[player].refresh();
}

void InputSteering::set_mouse_steering_width(int player, float width) {
    players_[player].mouse_steering_width = in_hundredths(width, kMouseWidthRange);
    players_[player].refresh();
}

bool InputSteering::any_mouse_steering() const {
    return std::ranges::any_of(
        players_, [](const InputPlayer& p) { return p.mouse_steering != MouseSteering::Off; });
}

}  // namespace trov
