/*
 * Presents the cars from `first_opponent` on as a list numbered from 0, through the FieldOpponents
 * interface. Nearly everything is read afresh from the field's cars on each call, so answers
 * follow the race without any update step here; only the labels are copied.
 */
#pragma once

#include <string>
#include <vector>

#include "sim/field/exact/cars/field_cars.h"
#include "sim/field/field_opponents.h"

namespace trov::race {

/// The opponents of an exact field, read from the views of its cars and from the race itself. The
/// cars must outlive it.
class ExactOpponents final : public FieldOpponents {
public:
    ExactOpponents(const FieldCars& cars, const RacePlan& plan);

    // Remote cars are included; the players and the ghost come before `first_opponent` and are
    // not.
    std::int32_t count() const override { return cars_.count() - cars_.first_opponent; }
    const std::vector<std::string>& labels() const override { return labels_; }
    const std::string& label(int i) const override { return view(i).label; }
    const std::string& model(int i) const override { return view(i).model; }
    const sim::VehicleState& state(int i) const override { return view(i).state; }
    const sim::VehicleState& prev_state(int i) const override;
    const sim::VehicleSetup& setup(int i) const override { return view(i).setup; }
    const sim::VehicleTelemetry& telemetry(int i) const override;
    const CarFacts* facts(int i) const override { return &view(i).facts; }
    std::optional<sim::EngineCondition> condition(int i) const override;
    std::int32_t laps(int i) const override { return laps_done(car(i)); }
    std::int32_t lap_count(int i) const override;
    float brake(int i) const override { return ee::to_host(car(i).brake_pedal); }
    float car_impulse(int i) const override { return view(i).car_impulse; }
    bool in_pits(int i) const override;

private:
    // The view holds what was last read from the race, while `car` gives the race's current
    // values, which may be newer in the middle of a step.
    const CarView& view(int opponent) const;
    const sim::exact::Car& car(int opponent) const;

    const FieldCars& cars_;
    const std::vector<std::string> labels_;
};

}  // namespace trov::race
