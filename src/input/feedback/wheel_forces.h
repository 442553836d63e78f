#pragma once

#include <memory>
#include <optional>

#include "input/feedback/feedback_config.h"
#include "input/feedback/haptic.h"

namespace trov {

/// The centring spring and the steering force of one wheel. Sends only what has changed.
class WheelForces {
public:
    /// Creates and starts the effects the device supports.
    WheelForces(std::unique_ptr<Haptic> device, double time);

    bool has_effects() const { return spring.id >= 0 || constant.id >= 0; }
    /// `first`: the wheel has been resting since its last `release`.
    void apply(const ForceFeedbackState& state, const ForceFeedbackConfig& config, double time,
               bool first);
    /// Drops both forces to zero; the effects keep running.
    void release();

private:
    struct Channel {
        Haptic::Effect effect;
        int id = -1;
        std::optional<int> sent{};
    };

    void start(Channel& channel, const char* name);
    void restart(double time);
    void send(Channel& channel, int level);
    void check_effect(bool ok, const char* verb);

    std::unique_ptr<Haptic> haptic;
    Channel spring{Haptic::Effect::Spring};
    Channel constant{Haptic::Effect::Constant};
    double last_run = 0.0;
    bool error_logged = false;
    /// The state's `understeer` and `spring_cut`, eased.
    float understeer = 0.0f;
    float spring_cut = 0.0f;
    double eased_at = 0.0;
};

}  // namespace trov
