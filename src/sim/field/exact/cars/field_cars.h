#pragma once

#include "sim/field/layout/race_plan.h"
#include "sim/field/race_field.h"
#include "sim/race/exact_race.h"

namespace trov::race {

/// A car as the screen reads it.
struct CarView {
    std::string label;
    std::string model;
    sim::VehicleSetup setup;
    CarFacts facts;
    sim::VehicleState state;
    sim::VehicleState prev_state;
    sim::VehicleTelemetry telemetry;
    float wall_impulse = 0;
    float car_impulse = 0;
    float impact = 0;
    double finish = -1;  ///< Seconds.
};

/// Where the car stands, as a grid place.
inline TrackPose pose_of(const CarView& view) {
    return {view.state.position, view.state.orientation};
}

/// A field's race with a view of each car, and which car is whose. An entry is a car's number in
/// the race.
struct FieldCars {
    /// Throws FieldError when the race refuses the plan.
    explicit FieldCars(const RacePlan& plan);

    int count() const { return static_cast<int>(views.size()); }
    bool has(std::int64_t entry) const { return entry >= 0 && entry < count(); }
    /// A car that lists and standings mention: any but the ghost.
    bool listed(int entry) const { return has(entry) && entry != shadow_index; }
    std::int64_t opponent_entry(int opponent) const;
    /// Simulated here, and not a player's.
    bool is_local_opponent(std::int64_t entry) const;
    int field_index(int entry) const;

    float lap_length() const;
    /// Completed laps and the way into this one.
    double distance(const sim::exact::Car& car) const;
    CarLaps laps_of(int entry, double race_time) const;

    void keep_previous_states();
    /// Reads the race's last step into the views.
    void refresh();
    /// From outside the race, in the screen's axes. One that is not finite is dropped.
    void apply_impulse(int entry, float at_x, float at_z, float impulse_x, float impulse_z);

    const std::unique_ptr<sim::exact::ExactRace> race;
    std::vector<CarView> views;
    const int humans;
    const int shadow_index;  ///< The ghost, or -1.
    const int first_opponent;
    const int first_remote;  ///< The number of cars when none is remote.
    const bool wear_on;
    int contacts = 0;  ///< Between cars, in the last step.

private:
    void collect_impulses();
    void read_car(int entry);
};

/// How often the car has crossed the lap line forwards; the start's crossing counts.
inline int laps_begun(const sim::exact::Car& car) {
    return car.laps - car.lap_base;
}

inline int laps_done(const sim::exact::Car& car) {
    return std::max(laps_begun(car), 1) - 1;
}

inline double seconds_of(std::int64_t ms) {
    return static_cast<double>(ms) / 1000;
}

inline double seconds_or_none(std::uint32_t ms) {
    return ms == sim::exact::kNoTime ? -1 : seconds_of(ms);
}

}  // namespace trov::race
