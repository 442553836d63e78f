#pragma once

#include <array>
#include <cstdint>

#include "input/devices/input_player.h"
#include "input/feedback/force_feedback.h"
#include "pad/pad_state.h"

namespace trov {

class InputDevices;
class InputSteering;
class TouchDevice;

/// The players' rumble and forces, sent to their devices, to a wheel that a tagged binding steers
/// with and, for player 1, to the phone's vibrator. Rumble and forces both end a quarter of a
/// second after the last call; `player` is 0 or 1 throughout. It reads the input's clock, the sum
/// of its updates. Owned by the `InputManager`, after the devices, so that its forces let go of
/// them before they are closed; main thread only.
class InputFeedback {
public:
    /// What the feedback reads of the other parts of the input.
    struct Parts {
        std::array<InputPlayer, 2>& players;
        const InputDevices& devices;
        const InputSteering& steering;
        TouchDevice& touch;
        const double& clock;
    };

    explicit InputFeedback(Parts parts) : parts_(parts) {}

    void set_rumble(int player, PadRumble rumble);
    void set_force_feedback(int player, const ForceFeedbackState& state);
    void stop_force_feedback(int player) { parts_.players[player].ffb_age = kNoFeedbackAge; }
    /// The gamepad trigger axis that presses the button in races, or -1.
    int pedal_trigger(int player, PadButton button) const;
    /// Some pads ignore rumble after the window was in the background until they are nudged.
    void window_focus_gained();
    /// Once a frame, after the clock: the nudge that is due, and the forces of the frame.
    void update(double dt);

    ForceFeedback force_feedback;

private:
    void resend_rumble();
    void drive_forces(double dt);

    Parts parts_;
    /// In SDL ticks; 0 for never.
    std::uint64_t rumble_resend_at = 0;
};

}  // namespace trov
