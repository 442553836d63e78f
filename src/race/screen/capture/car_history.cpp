/*
 * Snapshots the player and the opponents on each recorded tick and answers what state a car had at
 * a fractional time before the latest one. record puts the player at index 0 and opponent n at n +
 * 1, and car_state_at asks by the same index. Without enough history it blends the last two ticks
 * that the race itself holds.
 */
#include "race/screen/capture/car_history.h"

#include <algorithm>

#include "race/clock/interpolate.h"
#include "race/screen/capture/photo_race.h"
#include "sim/field/race_field.h"
#include "sim/field/race_vehicle.h"

namespace trov::race_screen {

void CarHistory::record(const CaptureRace& race) {
    if (!race.player) {
        return;
    }
    const int opponents = race.field ? race.field->opponents().count() : 0;
    const auto cars = static_cast<std::size_t>(std::max(opponents, 0)) + 1;
    if (scratch_.capacity() < cars) {
        // The entries' lists come back as the scratch, so they all take their room at once.
        history_.make_room(cars);
        scratch_.reserve(cars);
    }
    scratch_.clear();
    scratch_.push_back(race.player->state());
    for (int i = 0; i < opponents; ++i) {
        scratch_.push_back(race.field->opponents().state(i));
    }
    history_.push_reusing(recorded_, scratch_);
    ++recorded_;
}

sim::VehicleState car_state_at(const CaptureRace& race, int car, float t) {
    // A single recorded tick leaves nothing to blend between, and an empty answer from the history
    // falls through to the race as well.
    if (race.history && race.history->ticks().count() > 1) {
        if (std::optional<sim::VehicleState> state =
                race.history->ticks().at(static_cast<std::size_t>(std::max(car, 0)), t)) {
            return *state;
        }
    }
    // For t = -0.25 this is 0.75, three quarters of the way from the previous tick to the latest;
    // times further back than one tick stay at the previous.
    const float f = std::clamp(t + 1, 0.0f, 1.0f);
    if (car >= 1 && race.field && car - 1 < race.field->opponents().count()) {
        return race::interpolate(race.field->opponents().prev_state(car - 1),
                                 race.field->opponents().state(car - 1), f);
    }
    if (!race.player) {
        return race.drawn_state;
    }
    return race::interpolate(race.previous_state, race.player->state(), f);
}

}  // namespace trov::race_screen
