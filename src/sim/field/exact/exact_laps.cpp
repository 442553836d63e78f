/*
 * Works out how far the first car is round its lap and picks its own line crossings out of the
 * field's news.
 */
#include "sim/field/exact/exact_laps.h"

namespace trov::race {

float ExactLaps::lap_progress() const {
    const float length = cars_.lap_length();
    const float driven = ee::to_host(cars_.race->cars.front().f3e4);
    // A course without length gives 0 instead of a division by zero; 1500 driven of 3000 gives
    // 0.5.
    return length > 0 ? std::clamp(driven / length, 0.0f, 1.0f) : 0;
}

std::vector<LapCrossing> ExactLaps::lap_crossings() const {
    std::vector<LapCrossing> own;
    for (const auto& [car, crossing] : news_.crossings) {
        if (car == RaceField::kPlayer) {
            own.push_back(crossing);
        }
    }
    return own;
}

}  // namespace trov::race
