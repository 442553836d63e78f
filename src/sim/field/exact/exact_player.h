#pragma once

#include "sim/field/race_vehicle.h"

namespace trov::sim::exact {
struct Car;
}

namespace trov::race {

struct CarView;
class ExactField;

/// What a player wants of the next step. A pad, if there is one, overrules the rest.
struct PlayerControls {
    const PadState* pad = nullptr;
    sim::ControlInputs inputs;
    bool reverse = false;

    /// Drops what lasts for one step only.
    void spend();
};

/// The first car of the field that it is a member of.
class ExactPlayer final : public RaceVehicle {
public:
    explicit ExactPlayer(ExactField& field) : field_(field) {}

    const char* backend_name() const override { return "sim::exact::ExactRace"; }
    void step(const sim::ControlInputs& inputs, double dt) override;
    const sim::VehicleState& state() const override;
    const sim::VehicleSetup& setup() const override;
    float boost() const override { return telemetry().boost; }
    float brake_pedal() const override;
    const sim::VehicleTelemetry& telemetry() const override;
    const CarFacts* facts() const override;
    std::int32_t gear_hint(bool& braking) const override;
    std::int32_t driver_kind() const override;
    void set_pad(const PadState* pad) override { controls_.pad = pad; }
    bool ai_take_over() override;
    void set_reverse_request(bool reverse) override { controls_.reverse = reverse; }
    void set_engine_condition(const sim::EngineCondition& condition) override;
    sim::EngineCondition engine_condition() const override;
    float wall_impulse() const override;
    float car_impulse() const override;
    float last_impact() const override;

private:
    const sim::exact::Car& car() const;
    const CarView& view() const;

    ExactField& field_;
    PlayerControls controls_;
};

}  // namespace trov::race
