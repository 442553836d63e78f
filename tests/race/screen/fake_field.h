#pragma once

// A race field that holds only what a test puts in it: opponents by label and state, standings,
// a second car and the pod notes of the next tick. Every other answer is the empty one.

#include <stdexcept>
#include <utility>

#include "sim/field/race_field.h"

namespace trov::test {

using race::CarFacts;
using race::CarLaps;
using race::RemotePose;
using race::TrackPose;

/// Opponents by label and state; they all share one setup and one telemetry.
class FakeOpponents : public race::FieldOpponents {
public:
    std::int32_t count() const override { return static_cast<std::int32_t>(labels_.size()); }
    const std::vector<std::string>& labels() const override { return labels_; }
    const std::string& label(int i) const override {
        return labels_.at(static_cast<std::size_t>(i));
    }
    const std::string& model(int i) const override {
        return labels_.at(static_cast<std::size_t>(i));
    }
    const sim::VehicleState& state(int i) const override {
        return states_.at(static_cast<std::size_t>(i));
    }
    const sim::VehicleState& prev_state(int i) const override {
        return states_.at(static_cast<std::size_t>(i));
    }
    const sim::VehicleSetup& setup(int /*i*/) const override { return setup_; }
    const sim::VehicleTelemetry& telemetry(int /*i*/) const override { return telemetry_; }
    const CarFacts* facts(int /*i*/) const override { return nullptr; }
    std::optional<sim::EngineCondition> condition(int /*i*/) const override { return std::nullopt; }
    std::int32_t laps(int /*i*/) const override { return {}; }
    std::int32_t lap_count(int /*i*/) const override { return {}; }
    float brake(int /*i*/) const override { return {}; }
    float car_impulse(int /*i*/) const override { return {}; }
    bool in_pits(int /*i*/) const override { return false; }

    std::vector<std::string> labels_;
    std::vector<sim::VehicleState> states_;
    sim::VehicleSetup setup_;
    sim::VehicleTelemetry telemetry_;
};

/// A second car that is there if the test says so, with the state it is given.
class FakeSecond : public race::SecondCar {
public:
    bool present() const override { return present_; }
    void set_inputs(const sim::ControlInputs& /*inputs*/) override {}
    void set_reverse(bool /*reverse*/) override {}
    void set_pad(const PadState* /*pad*/) override {}
    const sim::VehicleState& state() const override { return state_; }
    const sim::VehicleState& prev_state() const override { return state_; }
    const sim::VehicleSetup& setup() const override { return setup_; }
    const sim::VehicleTelemetry* telemetry() const override { return nullptr; }
    const CarFacts* facts() const override { return nullptr; }
    TrackPose grid() const override { return {}; }
    float boost() const override { return {}; }
    float brake() const override { return {}; }
    float wall_impulse() const override { return {}; }
    float car_impulse() const override { return {}; }
    float impact() const override { return {}; }
    CarLaps laps() const override { return {}; }
    std::int32_t position() const override { return {}; }
    double finish() const override { return {}; }

    bool present_ = false;
    sim::VehicleState state_;
    sim::VehicleSetup setup_;
};

/// No remote cars.
class FakeOnline : public race::OnlineCars {
public:
    bool remote(int /*i*/) const override { return false; }
    void set_pose(int /*i*/, const RemotePose& /*pose*/) override {}
    void set_finish(int /*i*/, double /*time*/) override {}
    double observed_finish(int /*i*/) const override { return {}; }
    void set_retired(int /*i*/) override {}
    bool retired(int /*i*/) const override { return false; }
    void set_ghost(int /*i*/, bool /*on*/) override {}
    bool ghost(int /*i*/) const override { return false; }
    std::vector<RemoteHit> take_hits() override { return {}; }
    double last_contact_with(int /*i*/) const override { return {}; }
    double last_contact_between(int /*local*/, int /*remote*/) const override { return {}; }
    double last_local_contact(int /*i*/) const override { return {}; }
    void apply_opponent_impulse(int /*i*/, float /*at_x*/, float /*at_z*/, float /*impulse_x*/,
                                float /*impulse_z*/) override {}
    void apply_player_impulse(float /*at_x*/, float /*at_z*/, float /*impulse_x*/,
                              float /*impulse_z*/) override {}
};

class FakeField : public race::RaceField {
public:
    race::RaceVehicle& player() override { throw std::logic_error("no player"); }
    const race::RaceVehicle& player() const override { throw std::logic_error("no player"); }
    TrackPose player_grid() const override { return {}; }
    std::int32_t player_position() const override { return {}; }
    double player_finish() const override { return {}; }
    double race_time() const override { return {}; }
    double tick_hz() const override { return {}; }
    void set_laps(int /*laps*/) override {}
    const std::vector<Standing>& standings() const override { return standings_; }
    CarLaps car_laps(int /*who*/) const override { return {}; }
    std::int32_t car_message(int /*who*/) const override { return {}; }
    std::int32_t contacts_last_tick() const override { return {}; }
    const std::vector<CarCrossing>& last_crossings() const override { return crossings_; }
    std::vector<std::int32_t> take_pit_entries() override { return {}; }
    std::vector<PodNote> take_pod_notes() override { return std::exchange(pod_notes_, {}); }
    const race::FieldOpponents& opponents() const override { return cars; }
    race::SecondCar& second() override { return second_car; }
    const race::SecondCar& second() const override { return second_car; }
    race::OnlineCars& online() override { return remotes; }
    const race::OnlineCars& online() const override { return remotes; }

    FakeOpponents cars;
    FakeSecond second_car;
    FakeOnline remotes;
    std::vector<Standing> standings_;
    std::vector<CarCrossing> crossings_;
    std::vector<PodNote> pod_notes_;
};

}  // namespace trov::test
