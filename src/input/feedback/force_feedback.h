#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>

#include "input/feedback/feedback_config.h"
#include "input/feedback/trigger_forces.h"
#include "input/feedback/wheel_forces.h"

namespace trov {

/// Sends force feedback to gamepads' triggers and to wheels. Devices are named by their SDL
/// instance id and must be forgotten before they are closed. Main thread only.
class ForceFeedback {
public:
    /// How a joystick's force motor is opened.
    std::function<std::unique_ptr<Haptic>(SDL_Joystick*)> open_haptic = open_sdl_haptic;

    ~ForceFeedback();

    /// The force-feedback settings in force.
    const ForceFeedbackConfig& config() const { return config_; }
    /// Takes changed settings into use from the next force sent.
    void set_config(const ForceFeedbackConfig& config) { config_ = config; }

    /// `gamepad` is null for a plain joystick. `time` is in seconds.
    void apply(std::uint32_t id, SDL_Gamepad* gamepad, SDL_Joystick* joystick, PedalTriggers pedals,
               const ForceFeedbackState& state, double time);
    void stop(std::uint32_t id);
    /// Stops every device that is not listed.
    void stop_others(std::span<const std::uint32_t> driven);
    /// Notes the rumble just sent to a pad.
    void rumbling(std::uint32_t id, std::uint8_t large, std::uint8_t small);
    void forget(std::uint32_t id);

    bool drives_wheel(std::uint32_t id) const;
    /// The joystick can play both a spring and a constant force.
    bool has_wheel_forces(SDL_Joystick* joystick) const;

private:
    struct Dev {
        SDL_Gamepad* gamepad = nullptr;
        /// Driven since it was last stopped.
        bool active = false;
        TriggerForces triggers;
        bool haptic_tried = false;
        std::optional<WheelForces> wheel;
    };

    void apply_wheel(Dev& dev, SDL_Joystick* joystick, const ForceFeedbackState& state, double time,
                     bool first);
    static void stop(Dev& dev);

    ForceFeedbackConfig config_;
    std::map<std::uint32_t, Dev> devices;
};

}  // namespace trov
