#pragma once

#include <string>
#include <vector>

#include "race/hud/data/hud_data.h"

namespace trov::race {
class RaceField;
}

namespace trov::race_screen {

/// The car a replay follows, as the HUD shows it in place of the player's.
struct FollowedCar {
    const race::RaceField* field = nullptr;
    std::int32_t car = -1;  ///< In field numbering: -1 the player.
    float fraction = 0;     ///< Of the tick between the last two states.
    /// The player's lap times, whose last is the last lap shown for any car.
    const std::vector<double>* lap_times = nullptr;
    std::string name;         ///< The followed opponent's display name.
    float top_speed_kmh = 0;  ///< The followed opponent's, 0 when unknown.
    double trip_m = 0;        ///< How far the followed opponent has driven this run.
};

/// Rewrites the player's HUD for the followed opponent: its laps, place, meters, lamps, tyres,
/// odometer and the others on the map. For the player's own car only the last lap and the finish
/// are taken from the field.
void followed_car_hud(race::HudData& hud, const FollowedCar& followed);

}  // namespace trov::race_screen
