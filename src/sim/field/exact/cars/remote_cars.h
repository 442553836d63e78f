#pragma once

#include <map>
#include <utility>

#include "sim/field/exact/cars/field_cars.h"
#include "sim/field/online_cars.h"

namespace trov::race {

/// The cars of an online race that other machines drive: what their owners have reported, and
/// what they have met here. It answers the field's online questions, by opponent number; its own
/// steps take a car's entry in the race. The field's cars must outlive it.
class RemoteCars final : public OnlineCars {
public:
    struct Remote {
        bool retired = false;
        bool ghost = false;
        bool finished = false;
        bool posed = false;
        double finish_time = -1;
        double player_contact = kNever;
        double local_contact = kNever;
        sim::VehicleState pose;
        sim::VehicleTelemetry telemetry;
    };

    explicit RemoteCars(FieldCars& cars);

    bool any() const { return !remotes_.empty(); }
    /// Null for an entry that is not a remote car.
    Remote* find(std::int64_t entry);
    const Remote* find(std::int64_t entry) const;

    /// Takes the cars that are out of the race out of its collisions.
    void before_step();
    /// Shows the cars as they were posed, and notes whom they have hit.
    void after_step(double race_time);

    bool remote(int i) const override { return of(i) != nullptr; }
    void set_pose(int i, const RemotePose& pose) override;
    void set_finish(int i, double time) override;
    double observed_finish(int i) const override;
    void set_retired(int i) override;
    bool retired(int i) const override;
    void set_ghost(int i, bool on) override;
    bool ghost(int i) const override;
    std::vector<RemoteHit> take_hits() override { return std::exchange(hits, {}); }
    double last_contact_with(int i) const override;
    double last_contact_between(int local, int i) const override;
    double last_local_contact(int i) const override;
    void apply_opponent_impulse(int i, float at_x, float at_z, float impulse_x,
                                float impulse_z) override;
    void apply_player_impulse(float at_x, float at_z, float impulse_x, float impulse_z) override;

    std::vector<RemoteHit> hits;  ///< Grows until it is taken.

private:
    /// Null for an opponent that is not a remote car.
    Remote* of(int opponent);
    const Remote* of(int opponent) const;
    void note_contact(const sim::exact::PairContact& contact, double race_time);

    FieldCars& cars_;
    std::vector<Remote> remotes_;
    std::map<std::pair<std::int64_t, std::int64_t>, double> contact_times_;
};

}  // namespace trov::race
