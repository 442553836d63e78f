#pragma once

#include "sim/field/exact/cars/field_cars.h"

namespace trov::race {

/// What a step meant for the race: lines crossed, finishes, pit entries and the pod race's stops.
class RaceNews {
public:
    RaceNews();

    void before_step(const sim::exact::ExactRace& race);
    /// It also gives a car that has finished its time.
    void after_step(FieldCars& cars);

    // Of the last step.
    std::vector<RaceField::CarCrossing> crossings;
    bool lap_completed = false;  ///< By the player.

    double last_lap_time = -1;

    // These grow until they are taken.
    std::vector<std::int32_t> pit_entries;
    std::vector<RaceField::PodNote> pod_notes;

private:
    struct Before {
        int laps_begun = 0;
        bool finished = false;
        std::uint32_t lap_start = 0;
    };

    void note_crossing(const FieldCars& cars, int entry);
    void note_stops(const FieldCars& cars);

    sim::exact::RunningOrder order_{};
    std::array<Before, sim::exact::kMaxCars> before_{};
};

}  // namespace trov::race
