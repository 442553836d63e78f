#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "input/devices/device_list.h"
#include "input/devices/input_player.h"
#include "input/devices/keyboard_mouse.h"
#include "input/source_reader.h"

union SDL_Event;
struct SDL_Gamepad;

namespace trov {

class ForceFeedback;

/// The input devices: SDL's joysticks and gamepads as they come and go, the keyboard and mouse,
/// which of the two players each drives, which kind was used last, and whether pads are read while
/// another window is in front. It reads the players' choices of device and sets the device they
/// get; `player` is 0 or 1 throughout. The force feedback that a device is opened with is handed
/// in, and must let go of the devices before they close. Owned by the `InputManager`; main thread
/// only.
class InputDevices {
public:
    explicit InputDevices(std::array<InputPlayer, 2>& players) : players_(players) {}

    /// Opens the devices that are already connected, and gives the players theirs.
    void open_connected(ForceFeedback& force_feedback);
    /// Devices that come and go, the keyboard's keys, and whether the keyboard was used last.
    void handle_event(const SDL_Event& event, ForceFeedback& force_feedback);
    /// Gives each player a device, as their choices and tags say.
    void assign();

    std::vector<std::string> device_names() const;
    /// The player's device, else "Keyboard" or "No device".
    std::string device_name(int player) const;
    /// Null without a device.
    const InputDevice* device(int player) const { return list.find(players_[player].device); }
    SDL_Gamepad* gamepad(int player) const;
    bool dualsense(int player) const;
    /// "auto", "keyboard" or part of a device's name.
    void set_device_filter(int player, std::string choice);
    bool keyboard_active(int player) const;
    /// The keyboard drives player 1, although switched off, because nothing else would.
    bool keyboard_fallback(int player) const;

    /// What the player's bindings read: the player's device, and the keyboard where allowed.
    SourceReader reader_for(int player, bool keyboard_allowed) const;
    /// What bindings of nobody's read, with `device` (may be null) behind untagged sources.
    SourceReader reader_for_nobody(const InputDevice* device, bool keyboard_allowed) const;

    // Reading pads while another window is in front.
    void set_background(bool on);
    /// For as long as a system dialog is open.
    void hold_background(bool on);
    bool reads_background() const { return background || hold; }

    DeviceList list;
    KeyboardMouse keyboard_mouse;
    /// The keyboard was used more recently than any controller.
    bool keyboard_last = false;
    /// Change it through its setter.
    bool background = false;
    /// Xbox controllers are to be read through XInput rather than raw input. A system that offers
    /// both drivers would pick one before the devices open; none that the game is built for
    /// does, so the choice is only kept.
    bool xinput_driver = false;

private:
    void add_device(std::uint32_t id, ForceFeedback& force_feedback);
    void remove_device(std::uint32_t id, ForceFeedback& force_feedback);
    void note_last_used(const SDL_Event& event);
    void apply_background();

    std::array<InputPlayer, 2>& players_;
    bool hold = false;
};

}  // namespace trov
