#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/state/game_state.h"

namespace trov::data {
class CarDatabase;
}

// Which positions a setting slider of the career's setting pages can take, read from the records
// of the parts fitted to a car. `car` is the garage car whose parts decide; `work` the copy whose
// settings are shown.

namespace trov::game {

struct SliderRange {
    std::int32_t min = 0;
    std::int32_t end = 1;  ///< one past the last position; below min + 2 the slider cannot move
    std::int32_t value = 0;
    /// The gear ratios may move only inside this part of the range, when it is not empty.
    std::int32_t band_min = 0;
    std::int32_t band_end = 0;

    bool operator==(const SliderRange&) const = default;
};

/// The bands of the forward gears 1 to `count`; element 0 is unused.
struct GearRanges {
    std::int32_t count = 0;
    std::array<std::int32_t, 8> low{};
    std::array<std::int32_t, 8> high{};
};

/// The range of every slider but the gear ratios and the tyres; none for an unknown name.
std::optional<SliderRange> part_slider_range(const data::CarDatabase& database,
                                             const data::PartIds& parts,
                                             const sim::CarSettings& settings,
                                             std::string_view name);

/// How far each gear may move: a third of the way toward each neighbour, the first up to 9/8 of
/// its ratio and the top down to 7/8, around the ratios that the gear slider makes.
GearRanges gear_ranges(const data::CarDatabase& database, const GarageCar& car,
                       const GarageCar& work);

/// The bands around a set of ratios, reverse first, for a gear count.
GearRanges gear_bands(const std::array<std::int32_t, 8>& ratios, std::int32_t count);

/// `part_slider_range`, and the gear ratios' bands for "slider_gear_ratio_<n>".
std::optional<SliderRange> gear_or_part_range(const data::CarDatabase& database,
                                              const GarageCar& car, const GarageCar& work,
                                              std::string_view name);

/// The TCS slider counts its positions the other way round from the stored level: N + 1 - level.
std::int32_t tcs_levels(const data::CarDatabase& database, const data::PartIds& parts);

/// The forward gears of the fitted gearbox, at most 7.
std::int32_t gear_count(const data::CarDatabase& database, const data::PartIds& parts);

}  // namespace trov::game
