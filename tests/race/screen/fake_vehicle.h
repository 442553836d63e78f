/*
 * Backs each answer a test may vary with a public field that the test writes directly, while the
 * other overrides return fixed values. Since state, setup and telemetry go out by reference, a
 * field changed later shows through a reference already held. Stepping drops its inputs and time,
 * so set_engine_condition is the one override that changes a field.
 */
#pragma once

// A player's car that never moves: it answers the state, setup, telemetry and condition that a
// test gives it.

#include <optional>

#include "sim/field/race_vehicle.h"

namespace trov::test {

class FakeVehicle : public race::RaceVehicle {
public:
    const char* backend_name() const override { return "fake"; }
    void step(const sim::ControlInputs& /*inputs*/, double /*dt*/) override {}
    const sim::VehicleState& state() const override { return state_; }
    const sim::VehicleSetup& setup() const override { return setup_; }
    float boost() const override { return 0; }
    float brake_pedal() const override { return 0; }
    const sim::VehicleTelemetry& telemetry() const override { return telemetry_; }
    // Null until a test fills the optional; the pointer then aims into this object and lasts only
    // as long as that value does.
    const race::CarFacts* facts() const override { return facts_ ? &*facts_ : nullptr; }
    std::int32_t gear_hint(bool& braking) const override {
        // Written on every call, so the caller's flag is never left unset.
        braking = false;
        return -1;
    }
    std::int32_t driver_kind() const override { return driver_kind_; }
    void set_pad(const PadState* /*pad*/) override {}
    bool ai_take_over() override { return false; }
    void set_reverse_request(bool /*reverse*/) override {}
    void set_engine_condition(const sim::EngineCondition& condition) override {
        condition_ = condition;
    }
    sim::EngineCondition engine_condition() const override { return condition_; }
    float wall_impulse() const override { return 0; }
    float car_impulse() const override { return 0; }
    float last_impact() const override { return 0; }

    sim::VehicleState state_;
    sim::VehicleSetup setup_;
    sim::VehicleTelemetry telemetry_;
    std::optional<race::CarFacts> facts_;
    sim::EngineCondition condition_;
    std::int32_t driver_kind_ = 0;
};

}  // namespace trov::test
