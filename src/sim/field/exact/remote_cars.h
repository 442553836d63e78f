#pragma once

#include <map>

#include "sim/field/exact/field_cars.h"

namespace trov::race {

/// The cars of an online race that other machines drive: what their owners have reported, and
/// what they have met here. The field's cars must outlive it.
class RemoteCars {
public:
    struct Remote {
        bool retired = false;
        bool ghost = false;
        bool finished = false;
        bool posed = false;
        double finish_time = -1;
        double player_contact = RaceField::kNever;
        double local_contact = RaceField::kNever;
        sim::VehicleState pose;
        sim::VehicleTelemetry telemetry;
    };

    explicit RemoteCars(FieldCars& cars);

    bool any() const { return !remotes_.empty(); }
    /// Null for an entry that is not a remote car.
    Remote* find(std::int64_t entry);
    const Remote* find(std::int64_t entry) const;

    void set_pose(std::int64_t entry, const RemotePose& pose);
    double last_contact(std::int64_t local_entry, std::int64_t remote_entry) const;

    /// Takes the cars that are out of the race out of its collisions.
    void before_step();
    /// Shows the cars as they were posed, and notes whom they have hit.
    void after_step(double race_time);

    std::vector<RaceField::RemoteHit> hits;  ///< Grows until it is taken.

private:
    void note_contact(const sim::exact::PairContact& contact, double race_time);

    FieldCars& cars_;
    std::vector<Remote> remotes_;
    std::map<std::pair<std::int64_t, std::int64_t>, double> contact_times_;
};

}  // namespace trov::race
