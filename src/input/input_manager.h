#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/binding_capture.h"
#include "input/devices/device_list.h"
#include "input/devices/input_player.h"
#include "input/devices/keyboard_mouse.h"
#include "input/feedback/force_feedback.h"
#include "input/feedback/rumble.h"

union SDL_Event;

namespace trov {

/// Owns the input devices and the two players who read them. Give it every SDL event and call
/// `update` once a frame; the pads then hold until the next one. `player` is 0 or 1 throughout.
/// Main thread only, and it must be destroyed before SDL shuts down.
class InputManager {
public:
    using Device = InputDevice;
    using Player = InputPlayer;
    using MouseSteering = trov::MouseSteering;

    /// Opens the devices that are already connected.
    InputManager();

    void load(const IniDocument& doc);
    void save(IniDocument& doc) const;
    void handle_event(const SDL_Event& event);
    void update(double dt);

    /// Player 1's menu pad, or `any_pad` while that player's devices could not work a menu.
    const PadState& menu_pad() const { return menus_use_any_pad ? any_pad : players[0].menu_pad; }

    // Devices.
    std::vector<std::string> device_names() const;
    /// The player's device, else "Keyboard" or "No device".
    std::string device_name(int player) const;
    /// Null without a device.
    const Device* device(int player) const { return devices.find(players[player].device); }
    SDL_Gamepad* gamepad(int player) const;
    bool dualsense(int player) const;
    /// "auto", "keyboard" or part of a device's name.
    void set_device_filter(int player, std::string choice);
    bool keyboard_active(int player) const;
    /// The keyboard drives player 1, although switched off, because nothing else would.
    bool keyboard_fallback(int player) const;

    // Bindings, for the player's current kind of device.
    bool is_custom(int player) const;
    bool is_race_custom(int player) const;
    bool has_custom(int player, bool race) const;
    void use_custom(int player, bool race);
    void reset_bindings(int player);
    void set_race_layout(int player, std::string_view name);
    /// False when a button is offered for a two-way control. `rest` comes with the capture.
    bool bind(int player, const PadTarget& target, const InputSource& source, bool replace,
              float rest = 0.0f);
    bool bind_race(int player, const PadTarget& target, const InputSource& source, bool replace,
                   float rest = 0.0f);
    void clear_target(int player, const PadTarget& target, BindingSet set);
    void clear_race_target(int player, const PadTarget& target, BindingSet set);
    const Profile& race_profile(int player) const { return players[player].race_profile(); }

    // Capture and labels.
    void begin_capture(int player);
    void begin_chord_capture(int player);
    void end_capture() { capture.end(); }
    bool capturing() const { return capture.running(); }
    const Chord& capture_chord() const { return capture.chord(); }
    std::optional<Capture> poll_capture() { return capture.poll_capture(); }
    std::optional<Chord> poll_chord() { return capture.poll_chord(); }
    std::string describe(int player, const InputSource& source) const;
    std::string describe(int player, const Chord& chord) const;

    // Steering. Wheels have a curve and a dead zone of their own.
    bool wheel_steering(int player) const;
    float steering_curve(int player) const;
    float steering_deadzone(int player) const;
    void set_steering_curve(int player, float curve);
    void set_steering_deadzone(int player, float deadzone);
    void set_mouse_steering(int player, MouseSteering mode);
    void set_mouse_steering_width(int player, float width);
    bool any_mouse_steering() const;

    // Rumble and forces both end a quarter of a second after the last call.
    void set_rumble(int player, PadRumble rumble);
    void set_force_feedback(int player, const ForceFeedbackState& state);
    void stop_force_feedback(int player) { players[player].ffb_age = kNoFeedbackAge; }
    /// The gamepad trigger axis that presses the button in races, or -1.
    int pedal_trigger(int player, PadButton button) const;
    /// Some pads ignore rumble after the window was in the background until they are nudged.
    void window_focus_gained();
    bool phone_vibration_available() const { return phone_vibrator.available(); }
    void set_phone_vibration(bool on);

    // Reading pads while another window is in front.
    void set_background(bool on);
    /// For as long as a system dialog is open.
    void hold_background(bool on);
    bool reads_background() const { return background || hold; }

    DeviceList devices;
    /// Declared after the devices, so that it lets go of them before they are closed.
    ForceFeedback force_feedback;
    std::array<Player, 2> players;
    /// Answers to player 1, the keyboard and every gamepad.
    PadState any_pad;
    bool menus_use_any_pad = false;
    /// The keyboard was used more recently than any controller.
    bool keyboard_last = false;
    /// Change these two through their setters.
    bool phone_vibration = false;
    bool background = false;

private:
    void add_device(std::uint32_t id);
    void remove_device(std::uint32_t id);
    void assign_devices();
    void note_last_used(const SDL_Event& event);
    bool bind_in(bool race, int player, const PadTarget& target, const InputSource& source,
                 bool replace, float rest);
    void clear_in(bool race, int player, const PadTarget& target, BindingSet set);

    SourceReader reader_for(int player, bool keyboard_allowed) const;
    SourceReader reader_for_nobody(const Device* device, bool keyboard_allowed) const;
    bool wheel_source(int player, const InputSource& source) const;
    const Device* tagged_steering(int player) const;
    void update_actions(int player);
    void update_tilt(int player, double dt);
    void evaluate(int player, double dt);
    void evaluate_any_device(double dt);
    void choose_menu_pad();

    void resend_rumble();
    void update_feedback(double dt);
    void apply_background();

    KeyboardMouse keyboard_mouse;
    platform::Accelerometer accelerometer;
    BindingCapture capture;
    int capture_player = 0;
    std::vector<float> any_ramp;
    /// The pads that `any_pad` merges and a gamepad's ramps, kept from frame to frame.
    std::vector<PadState> any_pads;
    std::vector<float> gamepad_ramp;
    PhoneVibrator phone_vibrator;
    /// The sum of all updates, in seconds.
    double clock = 0.0;
    bool hold = false;
    /// In SDL ticks; 0 for never.
    std::uint64_t rumble_resend_at = 0;
};

}  // namespace trov
