#pragma once

#include <utility>

#include "sim/field/exact/cars/exact_opponents.h"
#include "sim/field/exact/cars/exact_second.h"
#include "sim/field/exact/cars/remote_cars.h"
#include "sim/field/exact/exact_laps.h"
#include "sim/field/exact/exact_player.h"
#include "sim/field/exact/race_tape.h"
#include "sim/field/exact/step_log.h"

namespace trov::race {

/// The race field over one exact race: the player's car and the race as a whole here; the
/// opponents, the second player's car and the remote cars each answer for themselves. The screen
/// knows it only as a `RaceField`; its parts are open to the functions of exact_services.h.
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

    const FieldOpponents& opponents() const override { return opponents_; }
    SecondCar& second() override { return second_; }
    const SecondCar& second() const override { return second_; }
    OnlineCars& online() override { return remotes; }
    const OnlineCars& online() const override { return remotes; }

    const ExactFieldOptions options;
    const RacePlan plan;
    FieldCars cars;
    RaceTape tape;
    RemoteCars remotes;
    RaceNews news;
    const ExactLaps lap_source{cars, news};
    std::vector<sim::exact::PadFrame> frames;  ///< The last step's, by car.

private:
    Standing standing_of(int entry) const;
    void log_summary(const std::string& event_id) const;

    sim::exact::PadFrame frame_of(const PlayerControls& controls, const ExactHuman& human) const;
    void read_controls(const PlayerControls& first);
    void follow_transmission_choice(bool automatic);
    void feed_logger();
    bool advance_race();

    ExactPlayer player_{*this};
    ExactOpponents opponents_{cars, plan};
    ExactSecond second_{cars, *this};
    const sim::exact::PadConstants pad_constants_;
    const TrackPose player_grid_;
    StepLog step_log_;
    bool started_ = false;
    bool stopped_ = false;
    mutable std::vector<Standing> standings_;
};

}  // namespace trov::race
