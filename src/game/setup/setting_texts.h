#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/sliders/slider_groups.h"
#include "game/state/game_state.h"

namespace trov::data {
class CarDatabase;
}

// What the career's setting pages show of a car's setup: the value texts beside the sliders, the
// lock pictures over slider groups the parts do not allow, and which page items can be chosen.

namespace trov::game {

/// The text of a setting widget ("spring_rate_f", "gear_ratio_3", ...): "----" when its slider
/// cannot be used; none for a widget that shows no setting.
std::optional<std::string> setting_text(const data::CarDatabase& database, const GarageCar& car,
                                        const GarageCar& work, std::string_view key);

/// Whether a lock widget ("disable_camber", ...) is shown: its group is off for the car.
bool setting_locked(const data::CarDatabase& database, const GarageCar& car,
                    std::string_view widget);

/// Whether item `index` of a setting page can be chosen; true for pages and items not listed.
bool setting_page_item_enabled(const data::CarDatabase& database, const GarageCar& car,
                               std::string_view page, int index);

/// The value with `decimals` digits after the point: (5, 1) "0.5", (-12, 1) "-1.2".
std::string fixed_point(std::int64_t value, int decimals);

}  // namespace trov::game
