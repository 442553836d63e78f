/*
 * Presents the field's first car as a lap source. Lap counts, times and distance are worked out
 * from the cars at each call, while what the last step brought is read from the news, so those
 * answers change only when the news does.
 */
#pragma once

#include "sim/field/exact/race_news.h"

namespace trov::race {

/// The laps of a field's first car. What it is given must outlive it.
class ExactLaps final : public LapSource {
public:
    ExactLaps(const FieldCars& cars, const RaceNews& news) : cars_(cars), news_(news) {}

    bool lap_completed() const override { return news_.lap_completed; }
    std::int32_t laps_completed() const override { return laps().laps; }
    bool lap_started() const override { return laps().started; }
    double current_lap_time(double now) const override { return laps(now).current_lap; }
    double last_lap_time() const override { return news_.last_lap_time; }
    double best_lap_time() const override { return laps().best_lap; }
    float lap_progress() const override;
    bool wrong_way() const override { return laps().wrong_way; }
    std::vector<LapCrossing> lap_crossings() const override;
    double race_distance() const override { return laps().distance; }

private:
    // Only the current lap's time depends on the caller's moment, so the other getters leave `now`
    // at 0.
    CarLaps laps(double now = 0) const { return cars_.laps_of(0, now); }

    const FieldCars& cars_;
    const RaceNews& news_;
};

}  // namespace trov::race
