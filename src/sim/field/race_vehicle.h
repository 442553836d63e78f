#pragma once

#include <optional>

#include "pad/control_inputs.h"
#include "sim/spec/engine_condition.h"
#include "sim/view/car_facts.h"
#include "sim/view/vehicle_setup.h"
#include "sim/view/vehicle_state.h"
#include "sim/view/vehicle_telemetry.h"

namespace trov {
struct PadState;
}

namespace trov::race {

/// The player's own car, through which the race is stepped. It belongs to its `RaceField`.
class RaceVehicle {
public:
    virtual ~RaceVehicle() = default;

    virtual const char* backend_name() const = 0;

    /// Advances the whole field by one tick, whatever `dt` is. `inputs` drive the car unless a pad
    /// has been set for this step.
    virtual void step(const sim::ControlInputs& inputs, double dt) = 0;

    virtual const sim::VehicleState& state() const = 0;
    virtual const sim::VehicleSetup& setup() const = 0;
    virtual float boost() const = 0;
    virtual float brake_pedal() const = 0;
    virtual const sim::VehicleTelemetry& telemetry() const = 0;
    /// Null when the car does not report its facts.
    virtual const CarFacts* facts() const = 0;

    /// The gear for the next corner, and whether it is time to brake for it.
    virtual std::int32_t gear_hint(bool& braking) const = 0;
    /// 0 while the car is its own driver's; else what the AI is doing with it.
    virtual std::int32_t driver_kind() const = 0;

    /// For the next step only, until which the pad must live.
    virtual void set_pad(const PadState* pad) = 0;
    /// Hands the car to the AI.
    virtual bool ai_take_over() = 0;
    virtual void set_reverse_request(bool reverse) = 0;
    virtual void set_engine_condition(const sim::EngineCondition& condition) = 0;
    virtual sim::EngineCondition engine_condition() const = 0;

    // What the car met in the last step.
    virtual float wall_impulse() const = 0;
    virtual float car_impulse() const = 0;
    /// The larger of the two, as a change of speed.
    virtual float last_impact() const = 0;
};

}  // namespace trov::race
