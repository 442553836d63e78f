#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "input/bindings/action_bindings.h"
#include "input/bindings/player_bindings.h"
#include "input/devices/tilt.h"
#include "input/feedback/feedback_config.h"
#include "pad/pad_state.h"

namespace trov {

enum class MouseSteering : std::uint8_t { Off, Steer, Pedals };

/// Values of `InputPlayer::controller` that are not part of a device's name.
constexpr const char* kAutoController = "auto";
constexpr const char* kKeyboardController = "keyboard";

/// The `ffb_age` of a player whose forces are off.
constexpr double kNoFeedbackAge = 1e9;

struct SettingRange {
    float low;
    float high;
};

constexpr SettingRange kSteeringCurveRange{0.1f, 2.5f};
constexpr SettingRange kSteeringDeadzoneRange{0.0f, 0.3f};
constexpr SettingRange kMouseWidthRange{0.1f, 1.0f};

/// One player's input settings, device and pads. The `InputManager` owns both players.
struct InputPlayer {
    // Settings.
    /// "auto", "keyboard", or text to find in a device's name.
    std::string controller = kAutoController;
    /// A device to treat as a wheel whatever it says it is.
    std::string wheel_device;
    /// The keyboard is read beside the device.
    bool keyboard = true;
    /// The rumble style: "auto", "modern" or "zv3".
    std::string rumble = "auto";
    float steering_curve = 1.0f;
    float wheel_steering_curve = 1.0f;
    float steering_deadzone = 0.08f;
    float wheel_steering_deadzone = 0.0f;
    MouseSteering mouse_steering = MouseSteering::Off;
    /// The share of half the window that gives full lock.
    float mouse_steering_width = 0.5f;
    PlayerBindings bindings;
    ActionBindings actions;

    // What follows from the settings and the connected devices.
    /// SDL's instance id, 0 for none.
    std::uint32_t device = 0;
    DeviceKind kind = DeviceKind::Keyboard;
    Profile menu_combined;
    Profile race_combined;
    Profile mouse_profile;
    bool race_reads_menu = false;

    // This frame's input.
    PadState menu_pad;
    PadState race_pad;
    /// Written by the touch controls before each update.
    PadState touch_pad;
    /// One value for each binding of the profile.
    std::vector<float> menu_ramp;
    std::vector<float> race_ramp;
    std::vector<float> mouse_ramp;
    /// -1..1.
    float tilt = 0.0f;
    /// Radians.
    float roll = 0.0f;
    platform::RollFilter roll_filter;
    /// `pad_action_bit`s.
    std::uint8_t actions_held = 0;
    std::uint8_t actions_pressed = 0;
    /// Whether each chord was held last frame. Once emptied, a chord fires only after a release.
    std::array<std::vector<bool>, kPadActionCount> chord_held;
    /// Inputs taken by a chord, which bindings ignore until they are released.
    std::vector<InputSource> chord_inputs;

    // Output.
    PadRumble rumble_request;
    ForceFeedbackState ffb_state;
    /// Seconds since `ffb_state` was set.
    double ffb_age = kNoFeedbackAge;

    const Profile& race_profile() const { return race_reads_menu ? menu_combined : race_combined; }
    bool pressed(PadAction action) const { return (actions_pressed & pad_action_bit(action)) != 0; }
    bool chord_takes(const InputSource& source) const;
    /// Rebuilds the profiles in force after a change of bindings, device or mouse settings.
    void refresh();
    void update_tilt(Vec3 acceleration, double dt);
};

}  // namespace trov
