#pragma once

#include <utility>

#include "sim/field/exact/exact_laps.h"
#include "sim/field/exact/exact_player.h"
#include "sim/field/exact/race_tape.h"
#include "sim/field/exact/remote_cars.h"
#include "sim/field/exact/step_log.h"

namespace trov::race {

/// The race field over one exact race. The screen knows it only as a `RaceField`; its parts are
/// open to the functions of exact_services.h.
class ExactField final : public RaceField {
public:
    /// Throws FieldError when the race refuses the plan.
    ExactField(const FieldConfig& config, RacePlan race_plan);
    /// A free run hands its recorders on to the next.
    ~ExactField() override;

    /// One tick of the whole race. A tick that fails is logged and stops the race for good.
    void step(const PlayerControls& first);

    RaceVehicle& player() override { return player_; }
    const RaceVehicle& player() const override { return player_; }
    TrackPose player_grid() const override { return player_grid_; }
    std::int32_t player_position() const override;
    double player_finish() const override { return cars.views.front().finish; }

    double race_time() const override;
    double tick_hz() const override { return 60; }
    void set_laps(int) override {}
    const std::vector<Standing>& standings() const override;
    CarLaps car_laps(int who) const override;
    std::int32_t car_message(int who) const override;
    std::int32_t contacts_last_tick() const override { return cars.contacts; }
    const std::vector<CarCrossing>& last_crossings() const override { return news.crossings; }
    std::vector<std::int32_t> take_pit_entries() override;
    std::vector<PodNote> take_pod_notes() override { return std::exchange(news.pod_notes, {}); }

    std::int32_t opponents() const override { return cars.count() - cars.first_opponent; }
    const std::vector<std::string>& labels() const override { return labels_; }
    const std::string& opponent_label(int i) const override { return view(i).label; }
    const std::string& opponent_model(int i) const override { return view(i).model; }
    const sim::VehicleState& opponent_state(int i) const override { return view(i).state; }
    const sim::VehicleState& opponent_prev_state(int i) const override;
    const sim::VehicleSetup& opponent_setup(int i) const override { return view(i).setup; }
    const sim::VehicleTelemetry& opponent_telemetry(int i) const override;
    const CarFacts* opponent_facts(int i) const override { return &view(i).facts; }
    std::optional<sim::EngineCondition> opponent_condition(int i) const override;
    std::int32_t opponent_laps(int i) const override { return laps_done(car(i)); }
    std::int32_t opponent_lap_count(int i) const override;
    float opponent_brake(int i) const override { return ee::to_host(car(i).brake_pedal); }
    float opponent_car_impulse(int i) const override { return view(i).car_impulse; }
    bool opponent_in_pits(int i) const override;

    bool has_second() const override { return cars.humans > 1; }
    void set_second_inputs(const sim::ControlInputs& inputs) override { second_.inputs = inputs; }
    void set_second_reverse(bool reverse) override { second_.reverse = reverse; }
    void set_second_pad(const PadState* pad) override { second_.pad = pad; }
    const sim::VehicleState& second_state() const override { return second_view().state; }
    const sim::VehicleState& second_prev_state() const override { return second_view().prev_state; }
    const sim::VehicleSetup& second_setup() const override { return second_view().setup; }
    const sim::VehicleTelemetry* second_telemetry() const override;
    const CarFacts* second_facts() const override;
    TrackPose second_grid() const override { return second_grid_; }
    float second_boost() const override { return second_view().telemetry.boost; }
    float second_brake() const override;
    float second_wall_impulse() const override { return second_view().wall_impulse; }
    float second_car_impulse() const override { return second_view().car_impulse; }
    float second_impact() const override { return second_view().impact; }
    CarLaps second_laps() const override { return car_laps(kSecond); }
    std::int32_t second_position() const override;
    double second_finish() const override { return second_view().finish; }

    bool opponent_remote(int i) const override { return remote(i) != nullptr; }
    void set_remote_pose(int i, const RemotePose& pose) override;
    void set_remote_finish(int i, double time) override;
    double remote_observed_finish(int i) const override;
    void set_remote_retired(int i) override;
    bool opponent_retired(int i) const override;
    void set_remote_ghost(int i, bool on) override;
    bool opponent_ghost(int i) const override;
    std::vector<RemoteHit> take_remote_hits() override { return std::exchange(remotes.hits, {}); }
    double last_contact_with(int i) const override;
    double last_contact_between(int local, int i) const override;
    double last_local_contact(int i) const override;
    void apply_opponent_impulse(int i, float at_x, float at_z, float impulse_x,
                                float impulse_z) override;
    void apply_player_impulse(float at_x, float at_z, float impulse_x, float impulse_z) override;

    const ExactFieldOptions options;
    const RacePlan plan;
    FieldCars cars;
    RaceTape tape;
    RemoteCars remotes;
    RaceNews news;
    const ExactLaps lap_source{cars, news};
    std::vector<sim::exact::PadFrame> frames;  ///< The last step's, by car.

private:
    const CarView& view(int opponent) const;
    const sim::exact::Car& car(int opponent) const;
    RemoteCars::Remote* remote(int opponent);
    const RemoteCars::Remote* remote(int opponent) const;
    /// A blank one without a second player.
    const CarView& second_view() const;
    Standing standing_of(int entry) const;
    void log_summary(const std::string& event_id) const;

    sim::exact::PadFrame frame_of(const PlayerControls& controls, const ExactHuman& human) const;
    void read_controls(const PlayerControls& first);
    void follow_transmission_choice(bool automatic);
    void feed_logger();
    bool advance_race();

    ExactPlayer player_{*this};
    PlayerControls second_;
    const sim::exact::PadConstants pad_constants_;
    const std::vector<std::string> labels_;
    const TrackPose player_grid_;
    const TrackPose second_grid_;
    StepLog step_log_;
    bool started_ = false;
    bool stopped_ = false;
    mutable std::vector<Standing> standings_;
};

}  // namespace trov::race
