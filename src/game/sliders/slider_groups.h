#pragma once

#include <cstdint>
#include <string_view>

#include "data/tables/table_id.h"
#include "game/state/game_state.h"

namespace trov::data {
class CarDatabase;
}

// The families of setting sliders that a car's parts switch on and off together.

namespace trov::game {

enum class SliderGroup : std::int32_t {
    spring_rate,
    ride_height,
    damper,
    bound_rebound,
    camber,
    toe,
    stabilizer,
    brake_balance,
    lsd_initial,
    lsd_accel,
    lsd_decel,
    gear,
    aero,
    aycc,
    ascc,
    tcsc,
    vcdc,
    always,
};

/// By the slider name's prefix; `always` for a name that has none of them.
SliderGroup group_of_slider(std::string_view name);

/// Whether the fitted parts let the group's sliders move.
bool group_enabled(const data::CarDatabase& database, const data::PartIds& parts,
                   SliderGroup group);
/// The slider's group is on for the car's parts.
bool slider_enabled(const data::CarDatabase& database, const GarageCar& car, std::string_view name);

}  // namespace trov::game
