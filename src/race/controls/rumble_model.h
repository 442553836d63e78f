#pragma once

#include <cstdint>

#include "input/feedback/feedback_config.h"
#include "pad/control_inputs.h"
#include "sim/view/vehicle_state.h"
#include "sim/view/vehicle_telemetry.h"

namespace trov::race {

/// How hard one player's two pad motors should run. Update it every tick.
class RumbleModel {
public:
    struct Events {
        /// A wheel on the ground is on a kerb.
        bool kerb = false;
        bool offroad = false;
        float impact = 0.0f;
    };

    /// `telemetry` may be null, which keeps the motors still.
    void update(const sim::VehicleState& state, const sim::VehicleTelemetry* telemetry,
                const Events& events, const sim::ControlInputs& inputs, double seconds);
    /// A word for `PadRumble::unpack`, from the game's own vibration or from this model.
    std::uint16_t rumble(bool games_own, bool dualsense) const;
    void reset() { *this = {}; }

private:
    void update_impact(float impact, float seconds);
    bool kerb_pulse(float speed) const;

    /// The game only ever runs the large motor.
    std::uint8_t game_large = 0;
    float strong = 0.0f;
    float weak = 0.0f;
    float impact_timer = 0.0f;
    float impact_level = 0.0f;
    double clock = 0.0;
};

/// What a wheel or the pad's triggers should convey of the car this frame.
ForceFeedbackState feedback(const sim::VehicleState& state, const sim::VehicleTelemetry& telemetry,
                            const sim::ControlInputs& inputs, float wall_impulse,
                            float car_impulse);

}  // namespace trov::race
