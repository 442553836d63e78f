#pragma once

#include <array>
#include <vector>

#include "input/devices/input_player.h"
#include "input/input_bindings.h"
#include "input/input_devices.h"
#include "input/input_feedback.h"
#include "input/input_steering.h"
#include "input/touch_device.h"

union SDL_Event;

namespace trov {

/// Owns the two players and the parts of the input that they read: the devices, the bindings and
/// their capture, the steering, the rumble and forces, and the touch device the game may run on.
/// Give it every SDL event and call `update` once a frame; the pads then hold until the next one.
/// `player` is 0 or 1 throughout. Main thread only, and it must be destroyed before SDL shuts
/// down.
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

    std::array<Player, 2> players;
    /// Answers to player 1, the keyboard and every gamepad.
    PadState any_pad;
    bool menus_use_any_pad = false;

    InputDevices devices{players};
    InputBindings bindings{players, devices};
    InputSteering steering{players, devices};
    TouchDevice touch{clock};
    /// After the devices, so that its forces let go of them before they are closed.
    InputFeedback feedback{{.players = players,
                            .devices = devices,
                            .steering = steering,
                            .touch = touch,
                            .clock = clock}};

private:
    void update_actions(int player);
    void update_tilt(int player, double dt);
    void evaluate(int player, double dt);
    void evaluate_any_device(double dt);
    void choose_menu_pad();

    std::vector<float> any_ramp;
    /// The pads that `any_pad` merges and a gamepad's ramps, remembered from frame to frame.
    std::vector<PadState> any_pads;
    std::vector<float> gamepad_ramp;
    /// The sum of all updates, in seconds; the forces and the phone's vibrator keep time by it.
    double clock = 0.0;
};

}  // namespace trov
