#pragma once

#include "sim/field/exact/cars/field_cars.h"
#include "sim/field/exact/exact_player.h"
#include "sim/field/second_car.h"

namespace trov::race {

/// The second player's car of an exact field: what it wants of the next step, and what the screen
/// reads of it. The cars and the field, whose laps it asks for, must outlive it.
class ExactSecond final : public SecondCar {
public:
    ExactSecond(const FieldCars& cars, const RaceField& field);

    bool present() const override { return cars_.humans > 1; }
    void set_inputs(const sim::ControlInputs& inputs) override { controls.inputs = inputs; }
    void set_reverse(bool reverse) override { controls.reverse = reverse; }
    void set_pad(const PadState* pad) override { controls.pad = pad; }
    const sim::VehicleState& state() const override { return view().state; }
    const sim::VehicleState& prev_state() const override { return view().prev_state; }
    const sim::VehicleSetup& setup() const override { return view().setup; }
    const sim::VehicleTelemetry* telemetry() const override;
    const CarFacts* facts() const override;
    TrackPose grid() const override { return grid_; }
    float boost() const override { return view().telemetry.boost; }
    float brake() const override;
    float wall_impulse() const override { return view().wall_impulse; }
    float car_impulse() const override { return view().car_impulse; }
    float impact() const override { return view().impact; }
    CarLaps laps() const override { return field_.car_laps(RaceField::kSecond); }
    std::int32_t position() const override;
    double finish() const override { return view().finish; }

    /// For the next step; the field spends it once read.
    PlayerControls controls;

private:
    /// A blank one without a second player.
    const CarView& view() const;

    const FieldCars& cars_;
    const RaceField& field_;
    const TrackPose grid_;
};

}  // namespace trov::race
