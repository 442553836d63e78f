#pragma once

#include <cstdint>

#include "pad/control_inputs.h"
#include "sim/field/car_laps.h"
#include "sim/view/car_facts.h"
#include "sim/view/track_pose.h"
#include "sim/view/vehicle_setup.h"
#include "sim/view/vehicle_state.h"
#include "sim/view/vehicle_telemetry.h"

namespace trov {
struct PadState;
}

namespace trov::race {

/// The second player's car of a split screen; `RaceField::second` hands it out. Its state and
/// setup exist only if it is `present`; the other answers are then 0, -1 for a time, or empty.
class SecondCar {
public:
    virtual ~SecondCar() = default;

    virtual bool present() const = 0;
    virtual void set_inputs(const sim::ControlInputs& inputs) = 0;
    virtual void set_reverse(bool reverse) = 0;
    /// For the next step only, until which the pad must live.
    virtual void set_pad(const PadState* pad) = 0;
    virtual const sim::VehicleState& state() const = 0;
    virtual const sim::VehicleState& prev_state() const = 0;
    virtual const sim::VehicleSetup& setup() const = 0;
    virtual const sim::VehicleTelemetry* telemetry() const = 0;
    /// Null without player two, or when the field does not know its facts.
    virtual const CarFacts* facts() const = 0;
    virtual TrackPose grid() const = 0;
    virtual float boost() const = 0;
    virtual float brake() const = 0;
    virtual float wall_impulse() const = 0;
    virtual float car_impulse() const = 0;
    virtual float impact() const = 0;
    virtual CarLaps laps() const = 0;
    virtual std::int32_t position() const = 0;
    virtual double finish() const = 0;
};

}  // namespace trov::race
