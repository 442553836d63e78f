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
    std::int32_t opponents() const override { return static_cast<std::int32_t>(labels_.size()); }
    const std::vector<std::string>& labels() const override { return labels_; }
    const std::string& opponent_label(int i) const override {
        return labels_.at(static_cast<std::size_t>(i));
    }
    const std::string& opponent_model(int i) const override {
        return labels_.at(static_cast<std::size_t>(i));
    }
    const sim::VehicleState& opponent_state(int i) const override {
        return states_.at(static_cast<std::size_t>(i));
    }
    const sim::VehicleState& opponent_prev_state(int i) const override {
        return states_.at(static_cast<std::size_t>(i));
    }
    const sim::VehicleSetup& opponent_setup(int /*i*/) const override { return setup_; }
    const sim::VehicleTelemetry& opponent_telemetry(int /*i*/) const override { return telemetry_; }
    const CarFacts* opponent_facts(int /*i*/) const override { return nullptr; }
    std::optional<sim::EngineCondition> opponent_condition(int /*i*/) const override {
        return std::nullopt;
    }
    std::int32_t opponent_laps(int /*i*/) const override { return {}; }
    std::int32_t opponent_lap_count(int /*i*/) const override { return {}; }
    float opponent_brake(int /*i*/) const override { return {}; }
    float opponent_car_impulse(int /*i*/) const override { return {}; }
    bool opponent_in_pits(int /*i*/) const override { return false; }
    bool has_second() const override { return has_second_; }
    void set_second_inputs(const sim::ControlInputs& /*inputs*/) override {}
    void set_second_reverse(bool /*reverse*/) override {}
    void set_second_pad(const PadState* /*pad*/) override {}
    const sim::VehicleState& second_state() const override { return second_state_; }
    const sim::VehicleState& second_prev_state() const override { return second_state_; }
    const sim::VehicleSetup& second_setup() const override { return setup_; }
    const sim::VehicleTelemetry* second_telemetry() const override { return nullptr; }
    const CarFacts* second_facts() const override { return nullptr; }
    TrackPose second_grid() const override { return {}; }
    float second_boost() const override { return {}; }
    float second_brake() const override { return {}; }
    float second_wall_impulse() const override { return {}; }
    float second_car_impulse() const override { return {}; }
    float second_impact() const override { return {}; }
    CarLaps second_laps() const override { return {}; }
    std::int32_t second_position() const override { return {}; }
    double second_finish() const override { return {}; }
    bool opponent_remote(int /*i*/) const override { return false; }
    void set_remote_pose(int /*i*/, const RemotePose& /*pose*/) override {}
    void set_remote_finish(int /*i*/, double /*time*/) override {}
    double remote_observed_finish(int /*i*/) const override { return {}; }
    void set_remote_retired(int /*i*/) override {}
    bool opponent_retired(int /*i*/) const override { return false; }
    void set_remote_ghost(int /*i*/, bool /*on*/) override {}
    bool opponent_ghost(int /*i*/) const override { return false; }
    std::vector<RemoteHit> take_remote_hits() override { return {}; }
    double last_contact_with(int /*i*/) const override { return {}; }
    double last_contact_between(int /*local*/, int /*remote*/) const override { return {}; }
    double last_local_contact(int /*i*/) const override { return {}; }
    void apply_opponent_impulse(int /*i*/, float /*at_x*/, float /*at_z*/, float /*impulse_x*/,
                                float /*impulse_z*/) override {}
    void apply_player_impulse(float /*at_x*/, float /*at_z*/, float /*impulse_x*/,
                              float /*impulse_z*/) override {}

    std::vector<std::string> labels_;
    std::vector<sim::VehicleState> states_;
    std::vector<Standing> standings_;
    std::vector<CarCrossing> crossings_;
    std::vector<PodNote> pod_notes_;
    sim::VehicleSetup setup_;
    sim::VehicleTelemetry telemetry_;
    sim::VehicleState second_state_;
    bool has_second_ = false;
};

}  // namespace trov::test
