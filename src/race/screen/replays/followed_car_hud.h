#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "race/hud/data/hud_data.h"

namespace trov::data {
class CarDatabase;
}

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
    std::string_view name;    ///< The followed opponent's display name.
    float top_speed_kmh = 0;  ///< The followed opponent's, 0 when unknown.
    double trip_m = 0;        ///< How far the followed opponent has driven this run.
};

/// The display names of the cars a replay may follow, made as the field is built, so that the
/// replay following another car (at a cut, which follows the music) allocates nothing for it.
/// Main thread only.
class FollowedCarName {
public:
    /// Names the cars of these labels, in place of those named before.
    void prepare(const data::CarDatabase& database, std::span<const std::string> labels);
    /// The name of the car that `label` names, as the results show it without a suffix; made now
    /// when `prepare` was not given the label.
    const std::string& of(const data::CarDatabase& database, const std::string& label);

private:
    struct Named {
        std::string label;
        std::string name;
    };
    std::vector<Named> names_;
};

/// Rewrites the player's HUD for the followed opponent: its laps, place, meters, lamps, tyres,
/// odometer and the others on the map. For the player's own car only the last lap and the finish
/// are taken from the field.
void followed_car_hud(race::HudData& hud, const FollowedCar& followed);

}  // namespace trov::race_screen
