#pragma once

#include <cstdint>
#include <optional>

#include "input/feedback/effects.h"
#include "pad/pad_state.h"

struct SDL_Gamepad;

namespace trov {

/// The gamepad axes that the pedals are bound to: 4 left trigger, 5 right trigger, -1 neither.
struct PedalTriggers {
    int brake = -1;
    int throttle = -1;
};

/// The trigger effects of one gamepad: adaptive on a DualSense, rumble on others.
class TriggerForces {
public:
    void apply(SDL_Gamepad* gamepad, PedalTriggers pedals, const ForceFeedbackState& state,
               const ForceFeedbackConfig& config, double time, bool first);
    void release(SDL_Gamepad* gamepad);
    /// Notes the rumble just sent to the pad, which trigger reports have to repeat.
    void rumbling(PadRumble levels);

private:
    struct Effects {
        ffb::TriggerEffect left;
        ffb::TriggerEffect right;

        bool operator==(const Effects&) const = default;
    };

    void apply_impulses(SDL_Gamepad* gamepad, PedalTriggers pedals, const ForceFeedbackState& state,
                        double time);
    void apply_adaptive(SDL_Gamepad* gamepad, PedalTriggers pedals, ForceFeedbackState state,
                        const ForceFeedbackConfig& config, double time);
    void send_triggers(SDL_Gamepad* gamepad, const Effects& effects) const;

    std::optional<Effects> sent;
    bool trigger_rumble = false;
    PadRumble rumble;
    std::uint64_t rumble_ms = 0;
    ffb::ThrottleFeel feel;
    double feel_time = 0.0;
};

}  // namespace trov
