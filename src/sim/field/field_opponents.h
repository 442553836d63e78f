#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/spec/engine_condition.h"
#include "sim/view/car_facts.h"
#include "sim/view/vehicle_setup.h"
#include "sim/view/vehicle_state.h"
#include "sim/view/vehicle_telemetry.h"

namespace trov::race {

/// The opponents of one race, as the race screen reads them; `RaceField::opponents` hands them
/// out. They count from 0, and the cars of remote players are the last of them. Asking for one
/// beyond the last throws std::out_of_range. Between two steps the answers stand still.
class FieldOpponents {
public:
    virtual ~FieldOpponents() = default;

    virtual std::int32_t count() const = 0;
    virtual const std::vector<std::string>& labels() const = 0;
    virtual const std::string& label(int i) const = 0;
    virtual const std::string& model(int i) const = 0;
    virtual const sim::VehicleState& state(int i) const = 0;
    virtual const sim::VehicleState& prev_state(int i) const = 0;
    virtual const sim::VehicleSetup& setup(int i) const = 0;
    virtual const sim::VehicleTelemetry& telemetry(int i) const = 0;
    /// Null when the field does not know the car's facts.
    virtual const CarFacts* facts(int i) const = 0;
    virtual std::optional<sim::EngineCondition> condition(int i) const = 0;
    /// Completed.
    virtual std::int32_t laps(int i) const = 0;
    /// Begun.
    virtual std::int32_t lap_count(int i) const = 0;
    virtual float brake(int i) const = 0;
    virtual float car_impulse(int i) const = 0;
    virtual bool in_pits(int i) const = 0;
};

}  // namespace trov::race
